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
    // The calendar of such a run starts at a fixed moment and follows the
    // stepped time, so a save's date is the same in every repeat.
    CalendarTime Now() override { return CalendarAfter(kStart, now_ / 1000u); }

    // The first moment of every stepped run.
    static constexpr CalendarTime kStart{2000, 1, 1, 12, 0, 0};
    // `start` moved on by `seconds` (whole days through the Gregorian calendar).
    static CalendarTime CalendarAfter(CalendarTime start, uint32_t seconds);

private:
    uint32_t now_ = 0;
};

}  // namespace platform
