// The turning transition on a 32 x 24 screen: facing frames are the capture
// blended exactly, edge-on frames are black, the half-way frame is turned
// about the named axis, and the out modes leave black behind.
#include <gtest/gtest.h>

#include <string>

#include "scene/turn_fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class TurnFadeTest : public TransitionFixture {
protected:
    // Time word 17 runs 10 frames, so five steps reach progress 128.
    CTurnFade* Start(int32_t mode, int32_t direction) { return Publish(new CTurnFade(17, mode, direction)); }
};

uint32_t Black(int32_t, int32_t) { return 0; }

TEST_F(TurnFadeTest, FacingFramesAreTheCaptureAndEdgeOnFramesAreBlack) {
    // In modes face at 256, out modes at 0; facing to black is Darken 256
    // (the picture), facing to white is Lighten 0 (the picture too).
    struct Case {
        int32_t mode, facingSteps, edgeSteps;
    } cases[] = {{0, 10, 0}, {1, 0, 10}, {2, 10, 0}, {3, 0, 10}};
    for (const Case& c : cases)
        for (int32_t direction = 0; direction < 4; ++direction) {
            const std::string what = "mode " + std::to_string(c.mode) + " direction " + std::to_string(direction);
            CTurnFade* facing = Start(c.mode, direction);
            DrawAt(*facing, c.facingSteps);
            ExpectFrame(Pattern, what + " facing");
            CTurnFade* edge = Start(c.mode, direction);
            DrawAt(*edge, c.edgeSteps);
            ExpectFrame(Black, what + " edge-on");
            facing->Kill();
            edge->Kill();
            g_pObjectManager->DeleteKilled();
            ScreenFilled = 0;
        }
}

TEST_F(TurnFadeTest, HalfWayTheTurnNarrowsAlongItsAxisAndHalvesTheLevel) {
    // Out to black at p = 128: Darken 128 halves the constant blue 0x80 to
    // 0x40 wherever the picture is; the turn about the vertical axis (0, 2)
    // narrows it, so the side columns are black while the full height
    // stays; about the horizontal axis (1, 3) the other way round.
    for (int32_t direction = 0; direction < 4; ++direction) {
        CTurnFade* turn = Start(1, direction);
        target.Clear(0xFFFFFFFFu);
        DrawAt(*turn, 5);
        const bool vertical = direction == 0 || direction == 2;
        EXPECT_EQ(At(kW / 2, kH / 2) & 0xFF, 0x40u) << direction;
        EXPECT_EQ(At(vertical ? 0 : kW / 2, vertical ? kH / 2 : 0), 0u) << "cleared to black " << direction;
        EXPECT_EQ(At(vertical ? kW / 2 : 1, vertical ? 1 : kH / 2) & 0xFF, 0x40u) << "kept along the axis " << direction;
        turn->Kill();
        g_pObjectManager->DeleteKilled();
        ScreenFilled = 0;
    }
}

TEST_F(TurnFadeTest, ADirectionOutsideTheFourDrawsUnturned) {
    CTurnFade* turn = Start(0, 7);
    DrawAt(*turn, 5);
    ExpectFrame([](int32_t x, int32_t y) {
        const uint32_t c = Pattern(x, y);
        return ((c >> 16 & 255) * 128 >> 8) << 16 | ((c >> 8 & 255) * 128 >> 8) << 8 | 0x40;
    }, "unturned at half level");
}

TEST_F(TurnFadeTest, OutModesLeaveBlackAndTheHandleEmptiesAfterTheLastFrame) {
    for (int32_t mode = 0; mode < 4; ++mode) {
        ScreenFilled = 0;
        ScreenFillColour = 0x123456;
        CTurnFade* turn = Publish(new CTurnFade(0, mode, 0));
        turn->Draw(target, 0, 0);
        EXPECT_EQ(turn->state, kTransitionEndState);
        turn->Update();
        EXPECT_FALSE(TransitionHandle) << mode;
        g_pObjectManager->DeleteKilled();
        const bool out = mode == 1 || mode == 3;
        EXPECT_EQ(ScreenFilled, out ? 1 : 0) << mode;
        EXPECT_EQ(ScreenFillColour, out ? 0 : 0x123456) << mode;
    }
}

}  // namespace
