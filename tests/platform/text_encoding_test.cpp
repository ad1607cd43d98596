#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace {

using platform::Cp932ByteKind;

struct RoundTrip {
    const char* name;
    std::string cp932;
    std::string utf8;
};

// The rows that tell code page 932 from plain Shift-JIS: the wave dash and
// backslash rows, the NEC specials and the IBM extensions.
TEST(TextEncoding, Cp932RoundTrips) {
    const RoundTrip rows[] = {
        {"ascii", "Save\\Config.dat", "Save\\Config.dat"},
        {"hiragana", "\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84"},            // あい
        {"trail 0x5C", "\x95\x5C", "\xE8\xA1\xA8"},                              // 表
        {"fullwidth backslash 0x815F", "\x81\x5F", "\xEF\xBC\xBC"},              // ＼
        {"wave dash 0x8160", "\x81\x60", "\xEF\xBD\x9E"},                        // ～
        {"NEC special 0x8740", "\x87\x40", "\xE2\x91\xA0"},                      // ①
        {"IBM extension 0xFA40", "\xFA\x40", "\xE2\x85\xB0"},                    // ⅰ
        {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},                         // ｱ
        {"mixed", "a\x95\x5C\\b", "a\xE8\xA1\xA8\\b"},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::Cp932ToUtf8(row.cp932), row.utf8) << row.name;
        EXPECT_EQ(platform::Utf8ToCp932(row.utf8), row.cp932) << row.name;
    }
}

TEST(TextEncoding, BadInputBecomesQuestionMarks) {
    const struct {
        const char* name;
        std::string input;
        bool fromCp932;
        std::string expected;
    } rows[] = {
        {"lone lead byte at the end", "ab\x82", true, "ab?"},
        {"lead byte before an invalid trail", "\x82\x20x", true, "? x"},
        {"unassigned pair", "\x85\x40z", true, "?z"},
        {"stray continuation byte", "a\x80z", false, "a?z"},
        {"cut-off sequence", "a\xE3\x81", false, "a?"},
        {"no code page 932 form", "a\xF0\x9F\x98\x80z", false, "a?z"},  // an emoji
    };
    for (const auto& row : rows) {
        const std::string out =
            row.fromCp932 ? platform::Cp932ToUtf8(row.input) : platform::Utf8ToCp932(row.input);
        EXPECT_EQ(out, row.expected) << row.name;
    }
}

// Typed and pasted text loses what code page 932 cannot hold instead of
// gaining question marks the person never typed; an input method's cursor,
// counted in characters, lands on the byte after its character.
TEST(TextEncoding, TypedTextDropsWhatCodePage932Lacks) {
    const struct {
        const char* name;
        std::string utf8;
        std::string cp932;
    } rows[] = {
        {"kana and ascii", "a\xE3\x81\x82" "b", "a\x82\xA0" "b"},
        {"an emoji between", "a\xF0\x9F\x98\x80z", "az"},
        {"hangul and an emoji only", "\xED\x95\x9C\xF0\x9F\x98\x80", ""},
        {"stray and cut bytes", "a\x80z\xE3\x81", "az"},
        {"wave dash", "\xEF\xBD\x9E", "\x81\x60"},
    };
    for (const auto& row : rows) EXPECT_EQ(platform::Utf8ToCp932Dropping(row.utf8), row.cp932) << row.name;

    const std::string composing = "a\xE3\x81\x82\xF0\x9F\x98\x80\xE3\x81\x84";  // a あ 😀 い
    const int32_t expected[] = {0, 1, 3, 3, 5, 5};
    for (int32_t cursor = 0; cursor < 6; ++cursor) {
        EXPECT_EQ(platform::Cp932OffsetOfUtf8Position(composing, cursor), expected[cursor]) << cursor;
    }
}

TEST(TextEncoding, ByteKindsFollowTheStringFromItsStart) {
    const std::string text = "a\x95\x5C\\\x81";  // a 表 \ and a lone lead byte
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 0), Cp932ByteKind::Single);
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 1), Cp932ByteKind::Lead);
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 2), Cp932ByteKind::Trail);
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 3), Cp932ByteKind::Single);
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 4), Cp932ByteKind::Lead);
    EXPECT_EQ(platform::Cp932ByteKindAt(text, 5), Cp932ByteKind::Single);
    // A lead byte value in trail position is a trail byte: 0x95 0x95 0x5C.
    EXPECT_EQ(platform::Cp932ByteKindAt("\x95\x95\x5C", 1), Cp932ByteKind::Trail);
    EXPECT_EQ(platform::Cp932ByteKindAt("\x95\x95\x5C", 2), Cp932ByteKind::Single);
    // Walking by character length steps over the trail byte 0x5C.
    const size_t lengths[] = {1, 2, 0, 1, 1};
    for (size_t i = 0; i < text.size(); ++i) {
        if (lengths[i] == 0) continue;
        EXPECT_EQ(platform::Cp932CharLength(text, i), lengths[i]) << i;
    }
    EXPECT_EQ(platform::Cp932CharLength("\x81\x20", 0), 1u) << "no valid trail byte";
    EXPECT_TRUE(platform::IsCp932LeadByte(0x81));
    EXPECT_TRUE(platform::IsCp932LeadByte(0xFC));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xA0));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xB1));
}

TEST(TextEncoding, EqualsIgnoringAsciiCase) {
    EXPECT_TRUE(platform::EqualsIgnoringAsciiCase("Config.PAC", "config.pac"));
    EXPECT_TRUE(platform::EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase("Config.pac", "Config.pa"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase("a[", "A{")) << "only letters fold";
}

}  // namespace
