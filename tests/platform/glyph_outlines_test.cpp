/*
 * Renders single characters with installed fonts and checks the measures and coverage levels that
 * come back. Characters are named in UTF-8 for reading and turned into code page 932 codes for the
 * renderer. Exact shapes depend on the font found, so most checks are ranges or comparisons
 * between two renderings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/glyph_outlines.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"

namespace {

using platform::GlyphCoverage;
using platform::GlyphFontRequest;

std::unique_ptr<platform::GlyphFont> Open(const std::string& utf8Face, int32_t height, int32_t width,
                                          int32_t weight = platform::kWeightNormal) {
    GlyphFontRequest request;
    request.face = platform::Utf8ToCp932(utf8Face);
    request.height = height;
    request.width = width;
    request.weight = weight;
    return platform::SystemGlyphOutlines().CreateFont(request);
}

int32_t InkSum(const GlyphCoverage& c) {
    int32_t sum = 0;
    for (uint8_t v : c.levels) sum += v;
    return sum;
}

// Packs a two-byte character with its first byte high: あ is 82 A0 and gives 0x82A0. The casts to
// uint8_t come before the shift, because a signed char above 0x7F would spread its sign over the
// upper bits.
uint32_t Code(const std::string& utf8) {
    const std::string cp932 = platform::Utf8ToCp932(utf8);
    return cp932.size() == 2 ? (static_cast<uint8_t>(cp932[0]) << 8) | static_cast<uint8_t>(cp932[1])
                             : static_cast<uint8_t>(cp932[0]);
}

TEST(GlyphOutlines, NoFontIsMadeUntilARendererIsInstalled) {
    EXPECT_EQ(platform::GetGlyphOutlines().CreateFont(GlyphFontRequest{"x", 24, 12, 400}), nullptr);
}

TEST(SystemGlyphOutlines, WindowsJapaneseFacesDrawKanjiInTheCell) {
    // The list ends with a face that does not exist: it too must yield a usable font, so an
    // unknown name is substituted and not refused.
    for (const char* face : {"ＭＳ ゴシック", "MS Mincho", "メイリオ", "IPAゴシック", "NoSuchFace"}) {
        SCOPED_TRACE(face);
        auto font = Open(face, 24, 12);
        ASSERT_NE(font, nullptr) << "fonts-ipafont-gothic should be installed";
        const platform::GlyphFontMetrics m = font->Metrics();
        // The requested height covers ascent and descent together, not the character alone.
        EXPECT_EQ(m.ascent + m.descent, 24);
        EXPECT_GT(m.ascent, m.descent);
        GlyphCoverage kanji;
        ASSERT_TRUE(font->Render(Code("漢"), kanji));
        // A full-width character nearly fills the cell, above the baseline
        // and inside the ascent; the levels stay within 0 to 64.
        EXPECT_GE(kanji.blackBoxWidth, 16);
        EXPECT_LE(kanji.blackBoxWidth, 26);
        EXPECT_GE(kanji.blackBoxHeight, 16);
        EXPECT_LE(kanji.originY, m.ascent + 1);
        // Rows are padded to a multiple of four bytes, so a box 22 pixels wide needs a pitch of at
        // least 24. The size of the levels counts the padding.
        EXPECT_EQ(kanji.pitch % 4, 0);
        EXPECT_GE(kanji.pitch, kanji.blackBoxWidth);
        EXPECT_EQ(kanji.levels.size(), static_cast<size_t>(kanji.pitch * kanji.blackBoxHeight));
        EXPECT_LE(*std::max_element(kanji.levels.begin(), kanji.levels.end()), 64);
        // The top level has to be reached as well as respected; a stroke covers some pixel fully.
        EXPECT_EQ(*std::max_element(kanji.levels.begin(), kanji.levels.end()), 64);
    }
}

TEST(SystemGlyphOutlines, WidthIsTheHalfWidthAdvance) {
    for (int32_t width : {8, 12, 20}) {
        auto font = Open("ＭＳ ゴシック", 24, width);
        ASSERT_NE(font, nullptr);
        GlyphCoverage digit, kana;
        ASSERT_TRUE(font->Render('0', digit));
        // The requested width is that of a half-width character, so a full-width one advances by
        // twice as much, give or take a pixel of rounding.
        EXPECT_EQ(digit.advance, width);
        ASSERT_TRUE(font->Render(Code("あ"), kana));
        EXPECT_NEAR(kana.advance, 2 * width, 1);
    }
}

TEST(SystemGlyphOutlines, SpacesAndUnknownCodesHaveNoPixels) {
    auto font = Open("ＭＳ ゴシック", 24, 12);
    ASSERT_NE(font, nullptr);
    GlyphCoverage c;
    // False means that there is nothing to draw, which holds for both spaces as well as for a code
    // without a character.
    EXPECT_FALSE(font->Render(' ', c));
    EXPECT_FALSE(font->Render(Code("　"), c));
    EXPECT_FALSE(font->Render(0x8540, c));  // no character has this code
    // Half-width katakana are single bytes.
    EXPECT_TRUE(font->Render(0xB1, c));
}

TEST(SystemGlyphOutlines, HeavyWeightInksMoreThanNormal) {
    auto normal = Open("ＭＳ ゴシック", 32, 16);
    auto heavy = Open("ＭＳ ゴシック", 32, 16, platform::kWeightHeavy);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(heavy, nullptr);
    GlyphCoverage a, b;
    ASSERT_TRUE(normal->Render(Code("永"), a));
    ASSERT_TRUE(heavy->Render(Code("永"), b));
    // Asks for over a tenth more ink: a sum of 10000 must grow beyond 11000. Multiplying before
    // dividing keeps the integer division from losing the margin.
    EXPECT_GT(InkSum(b), InkSum(a) * 11 / 10);
}

}  // namespace
