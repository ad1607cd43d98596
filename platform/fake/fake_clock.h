#pragma once
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// A clock that moves only when told to. Sleep advances it by the requested
// time and records the request, so pacing decisions can be read as a trace.
class FakeClock final : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : now_(start) {}

    uint32_t Milliseconds() override { return now_; }
    void Sleep(uint32_t ms) override {
        sleeps_.push_back(ms);
        now_ += ms;
    }

    void Advance(uint32_t ms) { now_ += ms; }
    void Set(uint32_t now) { now_ = now; }
    const std::vector<uint32_t>& Sleeps() const { return sleeps_; }
    void ClearSleeps() { sleeps_.clear(); }

private:
    uint32_t now_;
    std::vector<uint32_t> sleeps_;
};

// Installs a fake clock for the lifetime of the guard.
using ScopedFakeClock = ScopedFake<FakeClock, &SetClock>;

}  // namespace platform
