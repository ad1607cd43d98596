/*
 * Checks the tables that turn USB keyboard usages into scan codes, virtual keys and names. The
 * first two tests pin single keys and the absence of clashes among letters and digits; the last
 * goes from name to usage and back over the range 0 to 255.
 */
#include <gtest/gtest.h>

#include "platform/scan_codes.h"

namespace {

// Usages are the USB HID keyboard page; the expected codes are the
// DirectInput ones the settings file stores.
TEST(ScanCodes, KeysReportTheCodeOfTheirPosition) {
    struct Row {
        const char* name;
        int32_t usage;
        uint8_t scanCode;
        uint32_t virtualKey;
    };
    // Extended keys have the code of their plain partner plus 0x80: keypad 8 is 0x48 and the up
    // arrow 0xC8, left Alt is 0x38 and right Alt 0xB8. Virtual keys do not keep such pairs apart:
    // both Enter keys give 0x0D. A usage without a key gives 0 for both codes, negative numbers
    // included.
    const Row rows[] = {
        {"A", 0x04, 0x1E, 'A'},
        {"W", 0x1A, 0x11, 'W'},
        {"1", 0x1E, 0x02, '1'},
        {"Enter", 0x28, 0x1C, 0x0D},
        {"Escape", 0x29, 0x01, 0x1B},
        {"Space", 0x2C, 0x39, 0x20},
        {"F10", 0x43, 0x44, 0x79},
        {"F12", 0x45, 0x58, 0x7B},
        {"Up arrow (extended)", 0x52, 0xC8, 0x26},
        {"Page Down", 0x4E, 0xD1, 0x22},
        {"keypad 8", 0x60, 0x48, 0x68},
        {"keypad Enter", 0x58, 0x9C, 0x0D},
        {"keypad /", 0x54, 0xB5, 0x6F},
        {"left Alt", 0xE2, 0x38, 0x12},
        {"right Alt", 0xE6, 0xB8, 0x12},
        {"right Ctrl", 0xE4, 0x9D, 0x11},
        {"JIS ^ sits where = is", 0x2E, 0x0D, 0xBB},
        {"JIS @ sits where [ is", 0x2F, 0x1A, 0xDB},
        {"JIS : sits where ' is", 0x34, 0x28, 0xDE},
        {"JIS ] on the ISO hash key", 0x32, 0x2B, 0xDC},
        {"JIS yen", 0x89, 0x7D, 0xDC},
        {"JIS ro", 0x87, 0x73, 0xE2},
        {"JIS henkan", 0x8A, 0x79, 0x1C},
        {"JIS muhenkan", 0x8B, 0x7B, 0x1D},
        {"JIS kana", 0x88, 0x70, 0x15},
        {"JIS hankaku/zenkaku on the grave key", 0x35, 0x29, 0xC0},
        {"no key", 0x00, 0x00, 0},
        {"out of range", 0x1234, 0x00, 0},
        {"negative", -5, 0x00, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(platform::ScanCodeFromUsbUsage(r.usage), r.scanCode) << r.name;
        EXPECT_EQ(platform::VirtualKeyFromUsbUsage(r.usage), r.virtualKey) << r.name;
    }
}

TEST(ScanCodes, NoTwoLettersOrDigitsShareACode) {
    bool seen[256] = {};
    // Letters run from 0x04 to 0x1D and digits from 0x1E to 0x27, 36 keys in one unbroken range.
    for (int32_t usage = 0x04; usage <= 0x27; ++usage) {
        const uint8_t code = platform::ScanCodeFromUsbUsage(usage);
        // Zero means no key, so it is ruled out before the code is used to mark a key as seen.
        ASSERT_NE(code, 0) << "usage " << usage;
        EXPECT_FALSE(seen[code]) << "usage " << usage;
        seen[code] = true;
    }
}

// Schedules of scripted input name keys; every name finds its key again,
// whatever the case of its letters, and no two keys share one.
TEST(ScanCodes, KeyNamesFindTheirKeys) {
    struct Row {
        const char* name;
        int32_t usage;
    };
    // A name has to match in full: a trailing space or an extra letter gives 0, as do an empty
    // name and the unlisted Return.
    const Row rows[] = {
        {"A", 0x04}, {"z", 0x1D}, {"0", 0x27}, {"enter", 0x28}, {"ESCAPE", 0x29}, {"Space", 0x2C},
        {"F1", 0x3A}, {"f15", 0x6A}, {"Up", 0x52}, {"PageDown", 0x4E}, {"Keypad0", 0x62}, {"KeypadEnter", 0x58},
        {"LeftCtrl", 0xE0}, {"RightAlt", 0xE6}, {"Kana", 0x88}, {"Yen", 0x89},
        {"", 0}, {"Return", 0}, {"F16", 0}, {"A ", 0}, {"LeftCtrlX", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(platform::UsbUsageFromName(r.name), r.usage) << r.name;

    for (int32_t usage = 0; usage < 256; ++usage) {
        const std::string_view name = platform::UsbUsageName(usage);
        // Usages without a name are skipped; only named ones must lead back to themselves, which
        // also shows that no name is used twice.
        if (name.empty()) continue;
        EXPECT_EQ(platform::UsbUsageFromName(name), usage) << name;
        // A name without a scan code could be scheduled and yet never show in the keyboard's
        // state.
        EXPECT_NE(platform::ScanCodeFromUsbUsage(usage), 0) << name;
    }
    // The second usages of the ISO hash, kana and hankaku keys stay unnamed.
    EXPECT_TRUE(platform::UsbUsageName(0x32).empty());
    EXPECT_TRUE(platform::UsbUsageName(0x94).empty());
}

}  // namespace
