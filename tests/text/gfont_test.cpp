// Glyph fonts: the slot of each character, measuring and drawing, the cache,
// and files whose counts, sizes and offsets lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pack.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "support/scoped_temp_folder.h"
#include "text/fnt_file.h"
#include "text/gfont.h"
#include "text/gfont_manager.h"

namespace {

// Single bytes 0x20 to 0x7F take slots 0 to 95 and 0xA0 to 0xDF take 96 to 159. Pairs follow in
// rows of 189, one slot for each trail value from 0x40 to 0xFC: 0x81 0x40 opens the first row at
// 189, 0x9F 0xFC ends the 31st at 189 + 30 x 189 + 188 = 6047, and lead 0xE0 goes on at 6048
// without a gap.
TEST(GFontGlyphIndex, SlotsOfSingleAndDoubleByteCharacters) {
    struct Row {
        const char* name;
        std::string text;
        int32_t index;
        // The bytes taken up; 1 even without a slot, so a walk through the text still moves on.
        size_t length;
    } rows[] = {
        {"space", " ", 0, 1},
        {"tilde", "~", 94, 1},
        {"delete", "\x7F", 95, 1},
        {"half-width katakana start", "\xA0", 96, 1},
        {"half-width katakana end", "\xDF", 159, 1},
        {"first pair", "\x81\x40", 189, 2},
        {"last pair below 0xA0", "\x9F\xFC", 6047, 2},
        {"first pair from 0xE0", "\xE0\x40", 6048, 2},
        {"a control byte has no slot", "\x0A", -1, 1},
        {"NUL has no slot", std::string(1, '\0'), -1, 1},
        {"0x80 is no lead byte", "\x80\x40", -1, 1},
        {"0xFD is no lead byte", "\xFD\x40", -1, 1},
        {"a lead byte at the end stands alone", "\x82", -1, 1},
        {"a lead byte before a control byte", "\x82\x0A", -1, 1},
        {"a trail byte '@' belongs to its lead", "\x81@", 189, 2},
    };
    for (const Row& row : rows) {
        size_t length = 0;
        EXPECT_EQ(GFontGlyphIndex(row.text, length), row.index) << row.name;
        EXPECT_EQ(length, row.length) << row.name;
    }
}

// A font of two glyphs at their slots: "あ" (0x82A0) and "。" (0x8142), each 4
// wide, 2 high, level 200 with alpha 100, and a space without pixels.
std::vector<uint8_t> SmallFont() {
    size_t unused = 0;
    const int32_t a = GFontGlyphIndex("\x82\xA0", unused);
    const int32_t maru = GFontGlyphIndex("\x81\x42", unused);
    // The index is the slot, so the vector must reach the higher one: 0x82 0xA0 is 189 + 189 + 96
    // = 474, which makes 475 records; 0x81 0x42 sits at 191.
    std::vector<FntGlyphSource> glyphs(static_cast<size_t>(a) + 1);
    const std::vector<uint16_t> pixels(8, static_cast<uint16_t>(200 | (100 << 8)));
    // The first number is the row where the ink starts: rows 3 and 4 here, rows 5 and 6 for the
    // full stop.
    glyphs[static_cast<size_t>(a)] = {FntGlyph{3, 4, 2, 0}, pixels};
    glyphs[static_cast<size_t>(maru)] = {FntGlyph{5, 4, 2, 0}, pixels};
    glyphs[0] = {FntGlyph{0, 2, 0, 0}, {}};
    return WriteFnt(7, glyphs);
}

TEST(CGFont, MeasuresTheInkedExtentWithSpacing) {
    CGFont font;
    ASSERT_TRUE(font.OpenBytes(SmallFont()));
    EXPECT_EQ(font.GetValue(), 7);
    int32_t left, top, width, height;
    font.Measure("\x82\xA0 \x81\x42", 2, left, top, width, height);
    EXPECT_EQ(left, 0);
    // The space's record has top 0 but no height, so it does not pull the top up from 3.
    EXPECT_EQ(top, 3);
    EXPECT_EQ(width, 6 + 4 + 6);
    EXPECT_EQ(height, 5 + 2 - 3);
    // A negative spacing shrinks the advance and widens the result by it.
    font.Measure("\x82\xA0\x82\xA0", -1, left, top, width, height);
    // The second glyph starts at 3 and still inks 4 columns, so the extent is 7, one more than the
    // two advances of 3.
    EXPECT_EQ(width, 3 + 3 + 1);
}

TEST(CGFont, CentresGlyphsInTheirAdvanceButKeepsTheFullStopsLeft) {
    CGFont font;
    ASSERT_TRUE(font.OpenBytes(SmallFont()));
    CMemorySurface target;
    ASSERT_TRUE(target.Create(24, 10, SurfaceKind::Texture));
    target.Clear(0);
    target.SetPixel(3, 3, 0xFF000000);  // opaque black under the first glyph
    // "あ" at 0..6 drawn from 1; the space advances 4 and writes nothing;
    // "。" at 10..16 drawn from 10.
    font.Draw(target, "\x82\xA0 \x81\x42", 0, 0, 0xFF8000, 2);
    auto inked = [&](int32_t x, int32_t y) { return target.GetPixel(x, y) != 0; };
    EXPECT_FALSE(inked(0, 3));
    EXPECT_TRUE(inked(1, 3));
    EXPECT_TRUE(inked(4, 4));
    EXPECT_FALSE(inked(5, 3));
    for (int32_t x = 6; x < 10; ++x) EXPECT_FALSE(inked(x, 3)) << x;
    EXPECT_TRUE(inked(10, 5));
    EXPECT_TRUE(inked(13, 6));
    EXPECT_FALSE(inked(14, 5));
    // Colour = level x channel / 255; alpha the larger of the two.
    EXPECT_EQ(target.GetPixel(1, 3), (100u << 24) | (200u << 16) | ((200u * 0x80 / 255) << 8));
    EXPECT_EQ(target.GetPixel(3, 3) >> 24, 255u);
    // The colour replaces what was there and is not blended by the glyph's alpha: over black, 200
    // x 100 / 255 would have left a red of 78.
    EXPECT_EQ(target.GetPixel(3, 3) & 0xFFFFFF, (200u << 16) | ((200u * 0x80 / 255) << 8));
}

TEST(CGFont, DrawingNearTheEdgesStaysInsideTheTarget) {
    CGFont font;
    ASSERT_TRUE(font.OpenBytes(SmallFont()));
    CMemorySurface target;
    ASSERT_TRUE(target.Create(3, 4, SurfaceKind::Texture));
    target.Clear(0);
    // Rows 3 and 4 of the glyphs land on rows 1 and 2; the second glyph's
    // columns 2 to 5 are cut at 2.
    font.Draw(target, "\x82\xA0\x82\xA0", -2, -2, 0xFFFFFF, 0);
    EXPECT_NE(target.GetPixel(0, 1), 0u);
    EXPECT_NE(target.GetPixel(2, 2), 0u);
    EXPECT_EQ(target.GetPixel(0, 3), 0u);
}

// A bad head or count makes the open fail; a bad glyph record lets the file open, and measuring
// and drawing must then cope with it.
TEST(CGFont, RefusesOrTamesFilesWhoseNumbersLie) {
    std::vector<uint8_t> good = SmallFont();
    // Works on a fresh copy of the good font, so each row carries a single lie. The bytes go in
    // low first.
    auto withInt = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    const size_t firstRecord = 12;
    size_t unused = 0;
    // The 16-byte records follow the 12-byte head, so slot 474 starts at 12 + 16 x 474 = 7596; its
    // width is at +4, its height at +8 and its pixel offset at +12.
    const size_t aRecord = firstRecord + 16 * static_cast<size_t>(GFontGlyphIndex("\x82\xA0", unused));
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        bool opens;
    } rows[] = {
        {"not FNT", std::vector<uint8_t>{'F', 'N', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"shorter than the head", std::vector<uint8_t>{'F', 'N', 'T'}, false},
        {"count beyond the records", withInt(8, 0x7FFFFFFF), false},
        {"negative count", withInt(8, -1), false},
        {"pixels beyond the end", withInt(aRecord + 12, 0x7FFFFFF0), true},
        {"negative offset", withInt(aRecord + 12, -8), true},
        {"huge width", withInt(aRecord + 4, 0x40000000), true},
        {"negative height", withInt(aRecord + 8, -5), true},
    };
    for (Row& row : rows) {
        CGFont font;
        EXPECT_EQ(font.OpenBytes(row.bytes), row.opens) << row.name;
        CMemorySurface target;
        ASSERT_TRUE(target.Create(8, 8, SurfaceKind::Texture));
        int32_t l, t, w, h;
        // The results are not compared, and refused fonts take this path too: the calls only have
        // to return. A width of 0x40000000 by 2 rows, for one, is past a signed 32-bit product.
        font.Measure("\x82\xA0", 0, l, t, w, h);
        font.Draw(target, "\x82\xA0\x01\x1F", 0, 0, 0xFFFFFF, 0);
    }
}

TEST(CGFontManager, SharesAFontByNameUntilItsLastRelease) {
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = SmallFont();
    folder.WriteFile("Small.fnt", std::string(bytes.begin(), bytes.end()));
    folder.WriteFile("Bad.fnt", "FNX");
    CPack pack;
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    g_pPack = &pack;
    g_pGFontManager = new CGFontManager();
    {
        std::shared_ptr<CGFont> first = GetGFont("Small.fnt");
        std::shared_ptr<CGFont> second = GetGFont("Small.fnt");
        ASSERT_TRUE(first);
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(g_pGFontManager->Count(), 1u);
        first.reset();
        // The second handle still holds the font, so dropping the first must not remove the entry.
        EXPECT_EQ(g_pGFontManager->Count(), 1u);
        EXPECT_FALSE(GetGFont("Bad.fnt"));
        EXPECT_FALSE(GetGFont("Missing.fnt"));
        CGFont stranger;
        EXPECT_FALSE(g_pGFontManager->Release(&stranger));
        EXPECT_FALSE(g_pGFontManager->Release(nullptr));
    }
    // The last handle went at the closing brace, while the manager still existed. A count of 0
    // also shows that the bad and the missing file left no entry.
    EXPECT_EQ(g_pGFontManager->Count(), 0u);
    delete g_pGFontManager;
    g_pGFontManager = nullptr;
    g_pPack = nullptr;
}

}  // namespace
