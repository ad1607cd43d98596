/*
 * Checks that the millisecond counter advances with Sleep, on the system clock and on a fake that
 * stands in for it within a scope.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/fake/fake_clock.h"

namespace {

TEST(SystemClock, SleepAdvancesTheMillisecondCounter) {
    auto& clock = platform::GetClock();
    const uint32_t before = clock.Milliseconds();
    clock.Sleep(5);
    // Unsigned subtraction stays right across the 2^32 wrap.
    EXPECT_GE(static_cast<uint32_t>(clock.Milliseconds() - before), 5u);
}

TEST(FakeClock, ReplacesTheSystemClockWhileInstalled) {
    {
        platform::ScopedFakeClock fake(0xFFFFFFF0u);
        // The fake's counter wraps at 2^32: 0xFFFFFFF0 + 0x20 leaves 0x10.
        platform::GetClock().Sleep(0x20);
        EXPECT_EQ(platform::GetClock().Milliseconds(), 0x10u);
        EXPECT_EQ(fake->Sleeps(), std::vector<uint32_t>{0x20});
    }
    EXPECT_NE(platform::GetClock().Milliseconds(), 0x10u);
}

}  // namespace
