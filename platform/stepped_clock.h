#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace platform {

// The clock of a run that must repeat exactly: time moves only when the
// program sleeps, by just what it asked for, and nothing waits for real. The
// frame pacer sleeps until one millisecond before each period ends, so every
// logic frame steps the clock by its period, 16, 17, 17 ms, and the run goes
// as fast as the machine can compute it.
class SteppedClock final : public Clock {
public:
    uint32_t Milliseconds() override { return now_; }
    void Sleep(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_ = 0;
};

}  // namespace platform
