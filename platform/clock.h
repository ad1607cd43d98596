#pragma once
#include <cstdint>

namespace platform {

// The engine's time source: a millisecond counter that wraps at 2^32 like the
// multimedia timer the frame pacer was designed around, and a sleep. Timer
// resolution requests have no counterpart here; the host sleeps are already
// millisecond-accurate.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// The clock every engine part uses. Tests install a fake; passing nullptr
// restores the system clock.
Clock& GetClock();
void SetClock(Clock* clock);

}  // namespace platform
