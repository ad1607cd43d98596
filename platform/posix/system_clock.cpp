/*
 * Supplies the system's time, as a millisecond counter, a sleep and the local date, behind a clock
 * that SetClock can replace.
 */
#include <time.h>

#include "platform/clock.h"

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    uint32_t Milliseconds() override {
        timespec ts{};
        // The monotonic clock does not jump when the date is set. In 32 bits the count wraps after
        // about 49.7 days.
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Truncation to 32 bits is the wrap the pacer expects.
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                     static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
    }

    void Sleep(uint32_t ms) override {
        timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        // When a signal interrupts it, nanosleep stores the time left in req, so the loop sleeps
        // only the remainder.
        while (nanosleep(&req, &req) != 0) {
        }
    }
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

}  // namespace

CalendarTime Clock::SystemCalendarTime() {
    const time_t now = time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Clock& GetClock() { return *g_clock; }
// Null brings the system clock back. The pointer is only borrowed, so a replacement must outlive
// its use.
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_systemClock; }

}  // namespace platform
