// The glyph pipeline on small coverage bitmaps through the fake glyph door:
// bold, outline and shadow masks, the gradient, the composite into the block
// surface, blank glyphs and the trimming of overlapping neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_globals.h"
#include "app/skip_level.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "text/char.h"
#include "text/glyph_cache.h"
#include "text/glyph_raster.h"
#include "text/text_globals.h"
#include "text/text_kind.h"

namespace {

GlyphCoverageMap Map(int32_t w, int32_t h, std::vector<uint8_t> levels) { return {w, h, std::move(levels)}; }

TEST(EmboldenGlyph, SmearsRightwardsAndSaturates) {
    const GlyphCoverageMap in = Map(3, 1, {40, 30, 0});
    struct Row {
        int32_t bold;
        std::vector<uint8_t> out;
    } rows[] = {
        {0, {40, 30, 0}},
        {1, {40, 64, 30, 0}},          // 40 + 30 saturates at 64
        {2, {40, 64, 64, 30, 0}},      // three neighbours
        {3, {40, 30, 0}},              // not a setting: unchanged
    };
    for (const Row& row : rows) {
        const GlyphCoverageMap out = EmboldenGlyph(in, row.bold);
        EXPECT_EQ(out.levels, row.out) << "bold " << row.bold;
        EXPECT_EQ(out.width, static_cast<int32_t>(row.out.size()));
    }
}

TEST(BuildGlyphMasks, OutlineSquareAndShadowSteps) {
    // One full pixel, outline 1, shadow 1: a 4 x 4 work area.
    const GlyphMasks m = BuildGlyphMasks(Map(1, 1, {64}), 1, 1);
    ASSERT_EQ(m.width, 4);
    ASSERT_EQ(m.height, 4);
    const std::vector<uint8_t> edge = {
        255, 255, 255, 0,
        255, 255, 255, 255,
        255, 255, 255, 255,
        0,   255, 255, 255,
    };
    EXPECT_EQ(m.edge, edge);
    // The glyph mask is open (0) only at the glyph, offset by the outline.
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(m.glyph[static_cast<size_t>(i)], i == 5 ? 0 : 255) << i;
    // A partial level: 256 - 4 v inside, 4 v - 1 on the edge.
    const GlyphMasks half = BuildGlyphMasks(Map(1, 1, {16}), 0, 0);
    EXPECT_EQ(half.glyph[0], 192);
    EXPECT_EQ(half.edge[0], 63);
}

TEST(BuildGlyphMasks, OutlineTwoShadowTwoGrowsSixPixels) {
    const GlyphMasks m = BuildGlyphMasks(Map(5, 7, std::vector<uint8_t>(35, 64)), 2, 2);
    EXPECT_EQ(m.width, 11);
    EXPECT_EQ(m.height, 13);
}

TEST(GradientRows, TopAndBottomAddsClampPerChannel) {
    struct Row {
        int32_t gradient;
        Pixel32 colour;
        Pixel32 top, bottom;  // rows 0 and 3 of 4
    } rows[] = {
        {0, 0x808080, 0x808080, 0x808080},
        {1, 0x808080, 0x808080, 0x808080 - 0x606060},  // 128 - 96 at row 3 of 4
        {2, 0x808080, 0xC0C0C0, 0xC0C0C0 - 0x606060 * 0 - 0x606060},
        {3, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},             // white stays white at the top
        {3, 0x000000, 0x808080, 0x202020},
        {1, 0x204060, 0x204060, 0x081018},  // the bottom clamps at 0
    };
    for (const Row& row : rows) {
        const std::vector<Pixel32> c = GradientRows(row.colour, row.gradient, 4);
        EXPECT_EQ(c[0], row.top) << row.gradient << " " << std::hex << row.colour;
        EXPECT_EQ(c[3], row.bottom) << row.gradient << " " << std::hex << row.colour;
    }
}

TEST(CompositeGlyph, TextColourInsideBlackOutlineAlphaKept) {
    CMemorySurface s;
    ASSERT_TRUE(s.Create(6, 6, SurfaceKind::Texture));
    s.Clear(0);
    s.SetPixel(5, 5, 0xFF00FF00);
    const GlyphMasks m = BuildGlyphMasks(Map(1, 1, {64}), 1, 1);
    CompositeGlyph(s, 2, 2, m, GradientRows(0xFF8040, 0, m.height));
    EXPECT_EQ(s.GetPixel(3, 3), 0xFFFF8040u);  // the glyph: text colour
    // The outline over cleared black: the glyph mask of 255 leaves 1/256 of
    // the text colour.
    EXPECT_EQ(s.GetPixel(2, 2), 0xFF000000u | 0x010000u | 0x0100u | 0x01u);
    EXPECT_EQ(s.GetPixel(5, 2), 0u);           // outside the edge: untouched
    // Shadow over an opaque pixel: colour = C + (D - C) x 255 / 256.
    const Pixel32 shadow = s.GetPixel(5, 5);
    EXPECT_EQ(shadow >> 24, 255u);
    EXPECT_EQ((shadow >> 8) & 0xFF, 0x40u + (0xFF - 0x40) * 255 / 256);
    // Placed partly outside, nothing is written beyond the surface.
    CompositeGlyph(s, -2, 4, m, GradientRows(0xFFFFFF, 0, m.height));
}

class CCharTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTextGlobals();
        saved = g_settings;
        SetStyle(0, 0, 0, 0);
        // Two full-cover glyphs of 4 x 3 drawn 1 right of the pen, 5 below
        // the cell top (ascent 12, origin 7 up).
        outlines->metrics = {12, 4};
        outlines->glyphs[0x82A0] = platform::MakeCoverage(4, 3, std::vector<uint8_t>(12, 64), 1, 7);
        outlines->glyphs['A'] = platform::MakeCoverage(2, 2, std::vector<uint8_t>(4, 32), 0, 7);
        ASSERT_TRUE(surface->Create(64, 32, SurfaceKind::Texture));
        surface->Clear(0);
        block.x = 100;
        block.y = 50;
    }
    void TearDown() override {
        ResetTextGlobals();
        g_settings = saved;
        ResetAppGlobals();
    }
    void SetStyle(int32_t gradient, int32_t bold, int32_t outline, int32_t shadow) {
        g_settings[SettingId::FontOptions] = gradient;
        g_settings[SettingId::FontOptions + 1] = bold;
        g_settings[SettingId::FontOptions + 2] = outline;
        g_settings[SettingId::FontOptions + 3] = shadow;
    }
    std::unique_ptr<CChar> Glyph(const char* text, int32_t x, CChar* previous = nullptr, int32_t delay = 0,
                                 bool external = false) {
        auto c = std::make_unique<CChar>(&block, previous, TextKind::Message, text, x, 50, 24, 16, 0xFFFFFF,
                                         delay, 4, 0, external, false);
        c->SetSurface(surface);
        return c;
    }

    platform::ScopedFakeGlyphOutlines outlines;
    std::shared_ptr<CSurface> surface = std::make_shared<CMemorySurface>();
    CObject block;
    std::array<int32_t, SettingId::Count> saved{};
};

TEST_F(CCharTest, RendersTheCoverageAtItsOriginWithOutlineAndShadow) {
    SetStyle(0, 0, 2, 2);
    auto a = Glyph("\x82\xA0", 110);
    a->Rasterize();
    ASSERT_TRUE(a->rendered);
    EXPECT_FALSE(a->blank);
    EXPECT_EQ(a->drawOriginX, 1);
    EXPECT_EQ(a->drawOriginY, 5);
    // 4 x 3 grows by 2 x 2 + 2 both ways.
    EXPECT_EQ(a->glyphRect, (Rect{11, 5, 11 + 10, 5 + 9}));
    // The glyph's own pixels are white, 2 in from the rectangle's corner.
    EXPECT_EQ(surface->GetPixel(13, 7), 0xFFFFFFFFu);
    EXPECT_EQ(surface->GetPixel(11, 5), 0xFF010101u);
    EXPECT_EQ(surface->GetPixel(10, 5), 0u);
    // The request: the player's face at the cell height and half the width, heavy.
    ASSERT_FALSE(outlines->requests.empty());
    EXPECT_EQ(outlines->requests.back().height, 16);
    EXPECT_EQ(outlines->requests.back().width, 12);
    EXPECT_EQ(outlines->requests.back().weight, platform::kWeightHeavy);
    // Rendering again does nothing more.
    surface->Clear(0);
    a->Rasterize();
    EXPECT_EQ(surface->GetPixel(13, 7), 0u);
}

TEST_F(CCharTest, SpacesAndGlyphsWithoutPixelsAreBlank) {
    struct Row {
        const char* text;
        Rect rect;
    } rows[] = {
        {" ", Rect{10, 0, 34, 16}},           // a space keeps its cell
        {"\x81\x40", Rect{10, 0, 34, 16}},    // so does the full-width space
        {"\x82\xA2", Rect{10, 0, 10, 0}},     // nothing to draw: an empty rectangle
    };
    for (const Row& row : rows) {
        auto c = Glyph(row.text, 110);
        c->Rasterize();
        EXPECT_TRUE(c->blank) << row.text;
        EXPECT_EQ(c->glyphRect, row.rect) << row.text;
    }
}

TEST_F(CCharTest, OverlappingNeighboursDoNotShareAPixel) {
    SetStyle(0, 0, 2, 2);
    // Pens 8 apart, rectangles 10 wide: 2 columns overlap.
    auto first = Glyph("\x82\xA0", 110);
    auto second = Glyph("A", 118, first.get());
    first->Rasterize();
    second->Rasterize();
    EXPECT_EQ(first->glyphRect.right, 21);
    // The second starts where the first ends, and the first reaches over the
    // taller of the two.
    EXPECT_EQ(second->glyphRect.left, 21);
    EXPECT_EQ(second->drawOriginX, 0 + 3);
    EXPECT_EQ(first->glyphRect.top, std::min(5, second->glyphRect.top));
    EXPECT_EQ(first->glyphRect.bottom, std::max(14, second->glyphRect.bottom));
}

TEST_F(CCharTest, WaitsOutItsDelayThenFadesIn) {
    // Each frame of waiting takes 8 eighths off the delay; the glyph renders
    // in the frame after the delay has run out. 20 eighths: three frames of
    // waiting (20, 12, 4 before each), the fourth renders.
    struct Row {
        int32_t delay;
        int32_t framesWaiting;
    } rows[] = {{0, 0}, {8, 1}, {9, 2}, {16, 2}, {20, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.delay);
        auto c = Glyph("\x82\xA0", 110, nullptr, row.delay);
        for (int frame = 0; frame < row.framesWaiting; ++frame) {
            c->Update();
            EXPECT_EQ(c->state, 1);
            EXPECT_FALSE(c->rendered);
        }
        c->Update();
        EXPECT_EQ(c->state, 3);
        EXPECT_TRUE(c->rendered);
        EXPECT_EQ(c->fadeAlpha, 0);
    }
    auto c = Glyph("\x82\xA0", 110, nullptr, 20);
    for (int frame = 0; frame < 4; ++frame) c->Update();
    for (int frame = 0; frame < 4; ++frame) c->Update();
    EXPECT_EQ(c->state, 2);
    EXPECT_EQ(c->fadeAlpha, 4);
    // Fading out ends gone.
    c->state = 6;
    for (int frame = 0; frame < 4; ++frame) c->Update();
    EXPECT_EQ(c->state, 15);
}

TEST_F(CCharTest, SkippingFinishesTheFadesOfItsKinds) {
    // While skipping, the message and name glyphs fade in at once; only the
    // page's glyphs (the message kinds) also go at once.
    SkipLevel = 1;
    struct Row {
        int32_t kind;
        bool inAtOnce;
        bool outAtOnce;
    } rows[] = {
        {TextKind::Message, true, true},
        {TextKind::MessageRebuilt, true, true},
        {TextKind::MessageAlt, false, true},
        {TextKind::Name, true, false},
        {TextKind::Choice, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        CChar c(&block, nullptr, row.kind, "\x82\xA0", 110, 50, 24, 16, 0xFFFFFF, 0, 4, 0, false, false);
        c.SetSurface(surface);
        c.Update();  // renders
        c.Update();
        EXPECT_EQ(c.state, row.inAtOnce ? 2 : 3);
        EXPECT_EQ(c.fadeAlpha, row.inAtOnce ? 4 : 1);
        c.ShowNow();
        c.state = 6;
        c.Update();
        EXPECT_EQ(c.state, row.outAtOnce ? 15 : 6);
        // Fading to hidden is never cut short.
        c.ShowNow();
        c.state = 9;
        c.Update();
        EXPECT_EQ(c.state, 9);
    }
}

TEST_F(CCharTest, DrawBlendsItsRectangleByTheFade) {
    auto c = Glyph("\x82\xA0", 110);
    c->Update();  // renders, fade alpha 0
    c->Update();  // fade 1 of 4
    CMemorySurface screen;
    ASSERT_TRUE(screen.Create(200, 100, SurfaceKind::Texture));
    screen.Clear(0xFF000000);
    c->Draw(screen, 0, 0);
    // The glyph's pixel at block (100, 50) + rect (11, 5): a quarter white.
    const Pixel32 p = screen.GetPixel(111, 55);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 64, 2);
    EXPECT_EQ(screen.GetPixel(110, 55), 0xFF000000u);
}

}  // namespace
