// The sliding transition on a 32 x 24 screen: the picture a screen away, half
// way and in place for each direction, the blends of its modes, and the black
// its out modes leave.
#include <gtest/gtest.h>

#include <string>

#include "scene/scroll_fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class ScrollFadeTest : public TransitionFixture {
protected:
    CScrollFade* Start(int32_t mode, int32_t direction) { return Publish(new CScrollFade(17, mode, direction)); }
};

TEST_F(ScrollFadeTest, APlainInSlideMovesFromAScreenAwayIntoPlace) {
    // Mode 6 (plain in): the picture sits at (dx, dy) x (W, H) x (256 - p) /
    // 256 on black; half-way that is half a screen, (16, 12) per unit.
    struct Case {
        int32_t direction, dx, dy;
    } cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 0, 1}, {4, -1, 1}, {5, -1, 0}, {6, -1, -1}, {7, 0, -1}, {8, 1, -1},
                 {0, 0, 0}, {9, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        const std::string what = "direction " + std::to_string(c.direction);
        CScrollFade* scroll = Start(6, c.direction);
        DrawAt(*scroll, 0);
        if (c.dx || c.dy) ExpectFrame([](int32_t, int32_t) { return 0u; }, what + " a screen away");
        DrawAt(*scroll, 5);
        const int32_t ox = c.dx * kW / 2, oy = c.dy * kH / 2;
        ExpectFrame(
            [&](int32_t x, int32_t y) {
                const int32_t sx = x - ox, sy = y - oy;
                return sx >= 0 && sx < kW && sy >= 0 && sy < kH ? Pattern(sx, sy) : 0u;
            },
            what + " half-way");
        DrawAt(*scroll, 5);
        ExpectFrame(Pattern, what + " in place");
        Release(scroll);
    }
}

TEST_F(ScrollFadeTest, ModesBlendTheSlidingPicture) {
    // Direction 0 holds the picture in place, so only the blend shows:
    // in with a white band starts white, out to white ends white.
    CScrollFade* band = Start(4, 0);
    DrawAt(*band, 0);
    ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "white band at the start");
    DrawAt(*band, 10);
    ExpectFrame(Pattern, "band gone at the end");
    Release(band);
    CScrollFade* white = Start(3, 0);
    DrawAt(*white, 10);
    ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "out to white in place");
    Release(white);
    CScrollFade* dark = Start(0, 0);
    DrawAt(*dark, 5);
    ExpectFrame([](int32_t x, int32_t y) { return PerChannel(Pattern(x, y), [](uint32_t c) { return c * 128 >> 8; }); },
                "in from black half-way");
    Release(dark);
}

TEST_F(ScrollFadeTest, OutModesLeaveBlack) {
    for (int32_t mode = 0; mode < 8; ++mode) {
        ScreenFilled = 0;
        ScreenFillColour = 0x123456;
        CScrollFade* scroll = Publish(new CScrollFade(0, mode, 1));
        scroll->Draw(target, 0, 0);
        scroll->Update();
        EXPECT_FALSE(TransitionHandle) << mode;
        g_pObjectManager->DeleteKilled();
        const bool out = mode == 2 || mode == 3 || mode == 5 || mode == 7;
        EXPECT_EQ(ScreenFilled, out ? 1 : 0) << mode;
        EXPECT_EQ(ScreenFillColour, out ? 0 : 0x123456) << mode;
    }
}

}  // namespace
