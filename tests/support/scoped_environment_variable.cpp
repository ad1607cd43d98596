/*
 * The constructor stores the current value before overwriting it, and the destructor passes that
 * record to the same helper, so an originally unset variable ends unset.
 */
#include "support/scoped_environment_variable.h"

#include <cstdlib>

namespace {

void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
    // Copied at once, because setenv may invalidate the returned pointer.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Put(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { Put(name_, old_); }
