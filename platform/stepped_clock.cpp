/*
 * Moves a calendar moment on by splitting the sum into whole days, which the chrono calendar
 * carries across months and leap years, and a rest that becomes the time of day.
 */
#include "platform/stepped_clock.h"

#include <chrono>

namespace platform {

CalendarTime SteppedClock::CalendarAfter(CalendarTime start, uint32_t seconds) {
    using namespace std::chrono;
    const int64_t startSeconds = int64_t{start.hour} * 3600 + int64_t{start.minute} * 60 + start.second;
    // 64 bits, as `seconds` may fill all 32. From 12:00:00, 43200 more makes 86400: one day, rest
    // 0.
    const int64_t total = startSeconds + seconds;
    const sys_days startDay{year{start.year} / month{static_cast<unsigned>(start.month)} /
                            day{static_cast<unsigned>(start.day)}};
    const year_month_day date{startDay + days{total / 86400}};
    CalendarTime t{};
    t.year = static_cast<int32_t>(date.year());
    t.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    const int64_t rest = total % 86400;
    t.hour = static_cast<int32_t>(rest / 3600);
    t.minute = static_cast<int32_t>(rest / 60 % 60);
    t.second = static_cast<int32_t>(rest % 60);
    return t;
}

}  // namespace platform
