#pragma once
#include <string_view>

namespace platform {

enum class InstanceLockResult { Created, AlreadyExists, Failed };

// Names held across processes, standing in for named mutexes: the first
// process to create a name holds it until it releases it or ends (however it
// ends); a second creation anywhere, this process included, finds it taken.
// A name is any byte string; it never becomes a file path.
class InstanceLocks {
public:
    virtual ~InstanceLocks() = default;
    virtual InstanceLockResult Create(std::string_view name) = 0;
    // Gives up a name this process created; other names are left alone.
    virtual void Release(std::string_view name) = 0;
};

InstanceLocks& GetInstanceLocks();
void SetInstanceLocks(InstanceLocks* locks);

}  // namespace platform
