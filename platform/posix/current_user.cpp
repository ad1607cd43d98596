#include "platform/posix/current_user.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

// `variable` when set and not empty, else the field of the account entry.
std::string FromEnvironmentOrAccount(const char* variable, char* passwd::*field) {
    if (const char* value = getenv(variable); value && *value) return value;
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->*field) {
        return found->*field;
    }
    return {};
}

}  // namespace

std::string CurrentUserName() {
    return FromEnvironmentOrAccount("USER", &passwd::pw_name);
}

std::string CurrentUserHome() {
    return FromEnvironmentOrAccount("HOME", &passwd::pw_dir);
}

}  // namespace platform
