// The curtain transition on a 32 x 24 screen: two columns, 20 pixels wide,
// each darkening through the pattern (subtracted, then whitened and
// subtracted) 20 units of progress after its left neighbour; a pattern that
// is missing or too small to fill a tile leaves the phases out; and the
// black the out mode leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/pack.h"
#include "graphics/surface_kind.h"
#include "scene/curtain_fade.h"
#include "support/scoped_temp_folder.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

// The pattern tile: dark, a different level per channel and position.
uint32_t Tile(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x * 6) << 16 | static_cast<uint32_t>(y * 6) << 8 | static_cast<uint32_t>(x + y) * 3;
}

uint32_t SubChannels(uint32_t d, uint32_t s) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= static_cast<uint32_t>(std::max<int32_t>(0, int32_t(Channel(d, shift)) - int32_t(Channel(s, shift))))
               << shift;
    return out;
}

uint32_t ScaleChannels(uint32_t c, uint32_t k) {
    return (Channel(c, 16) * k >> 8) << 16 | (Channel(c, 8) * k >> 8) << 8 | (Channel(c, 0) * k >> 8);
}

uint32_t LiftChannels(uint32_t c, uint32_t k) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= (Channel(c, shift) + ((255 - Channel(c, shift)) * k >> 8)) << shift;
    return out;
}

// What a column at phase d shows over picture colour c at (x, y).
uint32_t CurtainPixel(int32_t d, uint32_t c, int32_t x, int32_t y, bool withPattern) {
    if (d >= 256) return 0;
    if (d <= 0 || !withPattern) return c;
    const uint32_t tile = Tile(x % 20, y % 20);
    if (d > 128) return SubChannels(c, LiftChannels(tile, static_cast<uint32_t>(2 * d - 256)));
    return SubChannels(c, ScaleChannels(tile, static_cast<uint32_t>(2 * d)));
}

class CurtainFadeTest : public TransitionFixture {
protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
    }
    void TearDown() override {
        g_pPack = nullptr;
        TransitionFixture::TearDown();
    }
    void SavePattern(int32_t w, int32_t h) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) s.SetPixel(x, y, 0xFF000000u | Tile(x % 20, y % 20));
        ASSERT_TRUE(s.SaveBMP(folder.EnginePath() + "\\CurtainFade.bmp"));
        // The index holds each file's size as it was listed.
        pack.Clear();
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    }
    // Time word 17 runs 10 frames; c runs 0 to 32 + 256 = 288.
    CCurtainFade* Start(int32_t mode) { return Publish(new CCurtainFade(17, mode)); }
    void ExpectCurtain(int32_t mode, int32_t c, bool withPattern, const std::string& what) {
        ExpectFrame(
            [&](int32_t x, int32_t y) {
                const int32_t column = x / 20 * 20;
                const int32_t d = mode == CCurtainFade::kOut ? c - column : 256 - c + column;
                return CurtainPixel(d, Pattern(x, y), x, y, withPattern);
            },
            what);
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(CurtainFadeTest, ColumnsRunThroughThePatternPhasesAtZeroHalfAndEnd) {
    // Half-way c = 144: out, column 0 at d = 144 (whitened pattern), column 20
    // at d = 124 (pattern by 248); in, column 0 at d = 112, column 20 at 132.
    SavePattern(20, 20);
    struct Case {
        int32_t mode;
        int32_t steps;
        int32_t c;
    } cases[] = {{CCurtainFade::kOut, 0, 0},   {CCurtainFade::kOut, 5, 144}, {CCurtainFade::kOut, 7, 201},
                 {CCurtainFade::kIn, 0, 0},    {CCurtainFade::kIn, 5, 144},  {CCurtainFade::kIn, 8, 230}};
    for (const Case& c : cases) {
        CCurtainFade* curtain = Start(c.mode);
        DrawAt(*curtain, c.steps);
        ExpectCurtain(c.mode, c.c, true, "mode " + std::to_string(c.mode) + " c " + std::to_string(c.c));
        DrawAt(*curtain, 10);
        EXPECT_EQ(curtain->state, kTransitionEndState);
        if (c.mode == CCurtainFade::kOut)
            ExpectFrame([](int32_t, int32_t) { return 0u; }, "end of the out curtain");
        else
            ExpectFrame(Pattern, "end of the in curtain");
        Release(curtain);
    }
}

TEST_F(CurtainFadeTest, AMissingOrTooSmallPatternLeavesOnlyTheBlackColumns) {
    // Nine steps into the out curtain c = 259: column 0 (d = 259) is black,
    // column 20 (d = 239) would be in its whitened phase and keeps the
    // picture. A larger pattern gives its top-left tile.
    struct Case {
        int32_t w, h;  // 0: no picture at all
        bool phases;
    } cases[] = {{0, 0, false}, {10, 20, false}, {20, 19, false}, {40, 30, true}};
    for (const Case& c : cases) {
        if (c.w) SavePattern(c.w, c.h);
        CCurtainFade* curtain = Start(CCurtainFade::kOut);
        DrawAt(*curtain, 9);
        ExpectCurtain(CCurtainFade::kOut, 259, c.phases,
                      "pattern " + std::to_string(c.w) + " x " + std::to_string(c.h));
        Release(curtain);
        cache.FlushUnused();
    }
}

TEST_F(CurtainFadeTest, TheOutCurtainLeavesBlack) {
    ExpectFills([](int32_t mode) { return new CCurtainFade(0, mode); },
                {{CCurtainFade::kIn, 0, 0x123456}, {CCurtainFade::kOut, 1, 0}});
}

}  // namespace
