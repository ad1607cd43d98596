#include <errno.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/instance_lock.h"

namespace platform {
namespace {

// Each name is an abstract Unix socket address: it lives in the kernel, not
// in the file system, and the kernel frees it when the last descriptor closes,
// so a crashed process never leaves a stale lock behind. The name's bytes are
// written out in hex (a long name by a 64-bit hash and its length instead),
// so no byte of game data is ever interpreted.
std::string AddressFor(std::string_view name) {
    static constexpr char kHex[] = "0123456789abcdef";
    constexpr size_t kMaxAddress = sizeof(sockaddr_un::sun_path) - 1;  // after the leading NUL
    std::string address = "vemra-lock:";
    if (address.size() + name.size() * 2 <= kMaxAddress) {
        for (unsigned char c : name) {
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
        return address;
    }
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char tail[48];
    std::snprintf(tail, sizeof tail, "#%016llx-%zu", static_cast<unsigned long long>(hash), name.size());
    return address + tail;
}

class SocketInstanceLocks final : public InstanceLocks {
public:
    InstanceLockResult Create(std::string_view name) override {
        const std::string address = AddressFor(name);
        std::lock_guard lock(mutex_);
        if (held_.count(address)) return InstanceLockResult::AlreadyExists;
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return InstanceLockResult::Failed;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        addr.sun_path[0] = '\0';
        address.copy(addr.sun_path + 1, address.size());
        const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + address.size());
        if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0) {
            const int error = errno;
            close(fd);
            if (error == EADDRINUSE) return InstanceLockResult::AlreadyExists;
            std::fprintf(stderr, "[instance lock] bind failed: errno %d\n", error);
            return InstanceLockResult::Failed;
        }
        held_[address] = fd;
        return InstanceLockResult::Created;
    }

    void Release(std::string_view name) override {
        std::lock_guard lock(mutex_);
        auto it = held_.find(AddressFor(name));
        if (it == held_.end()) return;
        close(it->second);
        held_.erase(it);
    }

private:
    std::mutex mutex_;
    std::map<std::string, int> held_;
};

SocketInstanceLocks g_socketLocks;
InstanceLocks* g_locks = &g_socketLocks;

}  // namespace

InstanceLocks& GetInstanceLocks() { return *g_locks; }
void SetInstanceLocks(InstanceLocks* locks) { g_locks = locks ? locks : &g_socketLocks; }

}  // namespace platform
