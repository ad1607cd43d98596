/*
 * Checks a clock whose time advances by the milliseconds passed to Sleep, and the calendar
 * arithmetic behind it. The arithmetic is tested directly through a static function, so long spans
 * need no sleeping; the clock itself is then tested by giving two instances the same sleeps.
 */
#include "platform/stepped_clock.h"

#include <gtest/gtest.h>

namespace {

using platform::CalendarTime;
using platform::SteppedClock;

bool Same(const CalendarTime& a, const CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// The calendar of a repeating run: across the day, the month, the year and
// a leap day, as far as 32 bits of milliseconds reach.
TEST(SteppedClockCalendar, FollowsTheSteppedTimeThroughTheCalendar) {
    struct Case {
        CalendarTime start;
        uint32_t seconds;
        CalendarTime expected;
    } cases[] = {
        {{2000, 1, 1, 12, 0, 0}, 0, {2000, 1, 1, 12, 0, 0}},
        {{2000, 1, 1, 12, 0, 0}, 61, {2000, 1, 1, 12, 1, 1}},
        {{2000, 1, 1, 23, 59, 59}, 1, {2000, 1, 2, 0, 0, 0}},
        {{2000, 1, 31, 23, 59, 59}, 1, {2000, 2, 1, 0, 0, 0}},
        {{2000, 2, 28, 23, 59, 59}, 1, {2000, 2, 29, 0, 0, 0}},  // 2000 is a leap year
        {{2100, 2, 28, 23, 59, 59}, 1, {2100, 3, 1, 0, 0, 0}},   // 2100 is not
        {{1999, 12, 31, 23, 59, 59}, 1, {2000, 1, 1, 0, 0, 0}},
        {{2000, 1, 1, 12, 0, 0}, 4294967u, {2000, 2, 20, 5, 2, 47}},  // the 32-bit millisecond wrap
    };
    // In the last row 4294967 s is 49 days, 17 h, 2 min and 47 s: noon on 1 January becomes noon
    // on 19 February, then 05:02:47 on the 20th.
    for (const Case& c : cases) {
        const CalendarTime t = SteppedClock::CalendarAfter(c.start, c.seconds);
        EXPECT_TRUE(Same(t, c.expected)) << c.start.year << "-" << c.start.month << "-" << c.start.day << " + "
                                         << c.seconds << " s gave " << t.year << "-" << t.month << "-" << t.day
                                         << " " << t.hour << ":" << t.minute << ":" << t.second;
    }
}

TEST(SteppedClockCalendar, TwoRunsSleepingAlikeReadTheSameMoment) {
    SteppedClock a, b;
    // The sleeps add up to 60050 ms; the calendar shows whole seconds, so a noon start reads
    // 12:01:00 and the last 50 ms stay hidden.
    for (uint32_t ms : {16u, 17u, 17u, 1000u, 59000u}) {
        a.Sleep(ms);
        b.Sleep(ms);
    }
    EXPECT_TRUE(Same(a.Now(), b.Now()));
    EXPECT_TRUE(Same(a.Now(), CalendarTime{2000, 1, 1, 12, 1, 0}));
}

}  // namespace
