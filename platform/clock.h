#pragma once
#include <cstdint>

namespace platform {

// A moment of the calendar as the player's clock reads it (local time).
struct CalendarTime {
    int32_t year = 0;
    int32_t month = 0;  // 1 to 12
    int32_t day = 0;    // 1 to 31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// The engine's time source: a millisecond counter that wraps at 2^32 like the
// multimedia timer the frame pacer was designed around, and a sleep. Timer
// resolution requests have no counterpart here; the host sleeps are already
// millisecond-accurate.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // The date and time of day the player's desktop shows, for saves' dates
    // and the script's date command.
    virtual CalendarTime Now() { return SystemCalendarTime(); }

    static CalendarTime SystemCalendarTime();
};

// The clock every engine part uses. Tests install a fake; passing nullptr
// restores the system clock.
Clock& GetClock();
void SetClock(Clock* clock);

}  // namespace platform
