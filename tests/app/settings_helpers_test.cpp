/*
 * Writes settings into the global table and checks the volume derived from each: eight times the
 * setting, held at the int32_t limit where the product would not fit.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/settings_helpers.h"
#include "core/user_settings.h"

namespace {

TEST(SoundVolumeTest, EightTimesTheSettingWithinThirtyTwoBits) {
    struct Row {
        const char* name;
        int32_t setting, volume;
    };
    const Row rows[] = {
        {"silent", 0, 0},
        {"loudest", 32, 256},
        {"between", 5, 40},
        {"below the range", -3, -24},
        {"largest count", INT32_MAX, INT32_MAX},
        {"smallest count", INT32_MIN, INT32_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::MasterVolume] = row.setting;
        EXPECT_EQ(SoundVolume(SettingId::MasterVolume), row.volume);
    }
    // Later tests share this table, and the last row left INT32_MIN in it.
    g_settings[SettingId::MasterVolume] = 0;
}

}  // namespace
