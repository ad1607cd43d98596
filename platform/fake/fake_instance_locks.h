#pragma once
#include <set>
#include <string>

#include "platform/instance_lock.h"
#include "platform/fake/scoped_fake.h"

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

using ScopedFakeInstanceLocks = ScopedFake<FakeInstanceLocks, &SetInstanceLocks>;

}  // namespace platform
