#include "platform/stepped_clock.h"

namespace platform {
namespace {

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian), the
// well-known era arithmetic; only dates of this millennium are asked.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, CalendarTime& t) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    t.year = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
    t.month = static_cast<int32_t>(m);
    t.day = static_cast<int32_t>(d);
}

}  // namespace

CalendarTime SteppedClock::CalendarAfter(CalendarTime start, uint32_t seconds) {
    const int64_t startSeconds = int64_t{start.hour} * 3600 + int64_t{start.minute} * 60 + start.second;
    const int64_t total = startSeconds + seconds;
    CalendarTime t{};
    CivilFromDays(DaysFromCivil(start.year, start.month, start.day) + total / 86400, t);
    const int64_t rest = total % 86400;
    t.hour = static_cast<int32_t>(rest / 3600);
    t.minute = static_cast<int32_t>(rest / 60 % 60);
    t.second = static_cast<int32_t>(rest % 60);
    return t;
}

}  // namespace platform
