#pragma once
#include <set>
#include <string>

#include "platform/instance_lock.h"

namespace platform {

// Names held by this process and, for the test to fill, by "other processes".
class FakeInstanceLocks final : public InstanceLocks {
public:
    InstanceLockResult Create(std::string_view name) override {
        const std::string n(name);
        if (fail) return InstanceLockResult::Failed;
        if (heldElsewhere.count(n) || held.count(n)) return InstanceLockResult::AlreadyExists;
        held.insert(n);
        return InstanceLockResult::Created;
    }
    void Release(std::string_view name) override { held.erase(std::string(name)); }

    std::set<std::string> held, heldElsewhere;
    bool fail = false;
};

class ScopedFakeInstanceLocks {
public:
    ScopedFakeInstanceLocks() { SetInstanceLocks(&locks_); }
    ~ScopedFakeInstanceLocks() { SetInstanceLocks(nullptr); }
    FakeInstanceLocks& operator*() { return locks_; }
    FakeInstanceLocks* operator->() { return &locks_; }

private:
    FakeInstanceLocks locks_;
};

}  // namespace platform
