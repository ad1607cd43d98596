/*
 * Checks how a raw axis value from -32768 to 32767 is scaled to a given range around a dead zone
 * measured in ten-thousandths.
 */
#include <gtest/gtest.h>

#include "platform/joystick_device.h"

namespace {

TEST(ScaleJoystickAxis, DeadZoneAndRange) {
    struct Row {
        const char* name;
        int32_t raw, expected;
    };
    // The zone of 2500 takes a quarter of the travel, up to 8191. The rest is stretched over the
    // range: (20479 - 8191) / (32767 - 8191) is one half, giving 500.
    const Row rows[] = {
        {"rest", 0, 0},
        {"full left", -32768, -1000},
        {"full right", 32767, 1000},
        {"inside the dead zone", -8000, 0},
        {"dead zone edge", 8191, 0},
        {"half way out of the zone", 20479, 500},
        {"half way out on the left", -20480, -500},
        {"out of range is clamped", 99999, 1000},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(platform::ScaleJoystickAxis(r.raw, -1000, 1000, 2500), r.expected) << r.name;
    }
}

TEST(ScaleJoystickAxis, NoDeadZoneIsLinearAndAFullZoneIsAlwaysCentred) {
    EXPECT_EQ(platform::ScaleJoystickAxis(16384, -1000, 1000, 0), 500);
    EXPECT_EQ(platform::ScaleJoystickAxis(32767, -1000, 1000, 10000), 0);
    EXPECT_EQ(platform::ScaleJoystickAxis(32767, 0, 65535, 0), 65535);
}

}  // namespace
