/*
 * Checks the table from scan code to CP932 key name and its reverse lookup, FindKeyName. An empty
 * string marks a code without a name, and the lookup answers 0 when no key matches.
 */
#include "core/key_name_table.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

TEST(KeyNameTable, NamesTheAssignableKeysOnly) {
    const KeyNameTable& table = KeyNameTable::Get();
    int named = 0;
    for (int32_t code = 0; code < KeyNameTable::kSize; ++code) named += table[code].empty() ? 0 : 1;
    EXPECT_EQ(named, 78);
    // Escape, Enter, Tab, Backspace, Space, arrows, shifts and the codes from 0xEE on stay empty.
    for (int32_t code : {0x00, 0x01, 0x1C, 0x0F, 0x0E, 0x39, 0xC8, 0xCB, 0xCD, 0xD0, 0x2A, 0x36, 0x1D, 0xEE, 0xFF}) {
        EXPECT_TRUE(table[code].empty()) << code;
    }
    // Codes just outside 0 to 255 read as unnamed instead of reaching past the table.
    EXPECT_TRUE(table[-1].empty());
    EXPECT_TRUE(table[256].empty());
}

TEST(KeyNameTable, NamesAreFullWidthCp932) {
    struct Row {
        int32_t code;
        const char* utf8;
    };
    const Row rows[] = {
        {0x02, "１"}, {0x0C, "－"}, {0x1E, "Ａ"}, {0x2B, "バックスラッシュ"}, {0x37, "＊（テンキー）"},
        {0x44, "Ｆ１０"}, {0x58, "Ｆ１２"}, {0x7D, "￥"}, {0x8D, "＝（テンキー）"}, {0xB5, "／（テンキー）"},
    };
    for (const Row& row : rows) {
        // The table holds CP932 bytes, so each name is converted before it meets the UTF-8
        // literal.
        EXPECT_EQ(platform::Cp932ToUtf8(KeyNameTable::Get()[row.code]), row.utf8) << row.code;
    }
}

TEST(FindKeyName, FindsExactNamesAndOtherwiseNoKey) {
    struct Row {
        const char* name;
        std::string cp932;
        int32_t expected;
    };
    // The whole name has to match, so F1 gives 0x3B and is not confused with F10. The empty string
    // matches code 0, the first unnamed entry, which equals the answer for no key.
    const Row rows[] = {
        {"F9", platform::Utf8ToCp932("Ｆ９"), 0x43},
        {"F1 is not F10", platform::Utf8ToCp932("Ｆ１"), 0x3B},
        {"keypad 7", platform::Utf8ToCp932("７（テンキー）"), 0x47},
        {"letter F is not F1", platform::Utf8ToCp932("Ｆ"), 0x21},
        {"part of a name", platform::Utf8ToCp932("（テンキー）"), 0},
        {"ASCII spelling", "A", 0},
        {"empty finds the first unnamed key", "", 0},
    };
    for (const Row& row : rows) EXPECT_EQ(FindKeyName(row.cp932), row.expected) << row.name;
}

}  // namespace
