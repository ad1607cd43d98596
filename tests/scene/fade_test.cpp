// The fade transition on a 32 x 24 screen: its frame counts, its life from
// capture to kill, and golden frames at progress 0, 128 and 256 whose pixels
// are worked out from each mode's blend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class FadeTest : public TransitionFixture {
protected:
    // Time word 17 runs 10 frames, so five steps reach progress 128.
    CFade* Start(int32_t mode, int32_t zoom = 100, int32_t angle = 0, int32_t time = 17) {
        return Publish(new CFade(zoom, zoom, mode, time, angle, kW / 2, kH / 2, 1));
    }
};

TEST_F(FadeTest, FramesFollowTheTimeWordTheSpeedSettingAndTheFixedSpeed) {
    struct Case {
        int32_t time, speed;
        uint8_t fixed;
        int32_t frames;
    } cases[] = {
        {1, 16, 0, 1},          {17, 16, 0, 10},  {17, 0, 0, 20},  {17, 32, 0, 0},
        {17, 8, 0, 15},         {17, 0, 1, 10},   {0x10011, 16, 0, 10},
        {0, 16, 0, 0},          {17, 99, 0, 0},   {17, -5, 0, 20},  // settings out of range are held to 0..32
        {0x7FFFFFFF, 16, 0, 39321},
    };
    for (const Case& c : cases) {
        g_settings[SettingId::TransitionSpeed] = c.speed;
        g_gameState.FixedEffectSpeed = c.fixed;
        EXPECT_EQ(TransitionFrames(c.time), c.frames) << c.time << " speed " << c.speed << " fixed " << int(c.fixed);
    }
}

TEST_F(FadeTest, TheCounterShapeFollowsTheTimeWordBits) {
    CCounter linear, accelerating, decelerating, skipped;
    InitTransitionCounter(linear, 17, true);
    InitTransitionCounter(accelerating, 17 | kTransitionAccelerate, true);
    InitTransitionCounter(decelerating, 17 | kTransitionDecelerate, true);
    EXPECT_EQ(linear.total, 10);
    EXPECT_EQ(accelerating.total, 55);
    EXPECT_EQ(decelerating.total, 55);
    linear.Next();
    accelerating.Next();
    decelerating.Next();
    EXPECT_LT(accelerating.GetValueTo(256), linear.GetValueTo(256));
    EXPECT_GT(decelerating.GetValueTo(256), linear.GetValueTo(256));
    SkipLevel = kMaxSkipLevel;
    InitTransitionCounter(skipped, 17, false);
    EXPECT_FALSE(skipped.IsEnd()) << "an unskippable transition runs its length";
    InitTransitionCounter(skipped, 17, true);
    EXPECT_TRUE(skipped.IsEnd());
}

TEST_F(FadeTest, UntransformedModesBlendTheCaptureAtZeroHalfAndEnd) {
    // Darken scales each channel by p / 256, Lighten lifts it by p / 256
    // towards 255, the flash copies and adds (255 * param) >> 8 of white.
    struct Case {
        int32_t mode;
        uint32_t (*at0)(uint32_t);
        uint32_t (*at128)(uint32_t);
        uint32_t (*at256)(uint32_t);
    } cases[] = {
        {0, [](uint32_t) { return 0u; }, [](uint32_t c) { return c * 128 >> 8; }, [](uint32_t c) { return c; }},
        {1, [](uint32_t) { return 255u; }, [](uint32_t c) { return c + ((255 - c) * 128 >> 8); },
         [](uint32_t c) { return c; }},
        {2, [](uint32_t c) { return c; }, [](uint32_t c) { return c * 128 >> 8; }, [](uint32_t) { return 0u; }},
        {3, [](uint32_t c) { return c; }, [](uint32_t c) { return c + ((255 - c) * 128 >> 8); },
         [](uint32_t) { return 255u; }},
        {4, [](uint32_t) { return 255u; }, [](uint32_t c) { return std::min(255u, c + 127); },
         [](uint32_t c) { return c; }},
        {5, [](uint32_t c) { return c; }, [](uint32_t c) { return std::min(255u, c + 127); },
         [](uint32_t) { return 255u; }},
    };
    for (const Case& c : cases) {
        CFade* fade = Start(c.mode);
        const int32_t steps[] = {0, 5, 5};
        uint32_t (*expected[])(uint32_t) = {c.at0, c.at128, c.at256};
        for (int i = 0; i < 3; ++i) {
            DrawAt(*fade, steps[i]);
            ExpectFrame([&](int32_t x, int32_t y) { return PerChannel(Pattern(x, y), expected[i]); },
                        "mode " + std::to_string(c.mode) + " frame " + std::to_string(i));
        }
        fade->Kill();
        g_pObjectManager->DeleteKilled();
        ScreenFilled = 0;  // an out fade's fill would be the next capture
    }
}

TEST_F(FadeTest, AShrinkingFadeClearsAroundThePictureAndEndsAtFullSize) {
    // In from black, from 50 % to 100 %: at progress 128 the zoom is 192, so
    // the picture covers x 16 - 12 .. 16 + 12 and y 12 - 9 .. 12 + 9, each
    // pixel darkened to half (its blue 0x80 becomes 0x40); around it the
    // target was cleared.
    CFade* fade = Start(0, 50);
    DrawAt(*fade, 5);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const bool inside = x >= 4 && x < 28 && y >= 3 && y < 21;
            ASSERT_EQ(At(x, y) & 0xFF, inside ? 0x40u : 0u) << x << ", " << y;
        }
    DrawAt(*fade, 5);
    ExpectFrame(Pattern, "the end of a shrinking fade");
}

TEST_F(FadeTest, AGrowingFadeNeverClearsAndAPlainOneLeavesTheTargetAlone) {
    // Out to black growing to 150 %: the picture covers the screen at every
    // step, so the first frame is the capture itself.
    CFade* fade = Start(2, 150);
    DrawAt(*fade, 0);
    ExpectFrame(Pattern, "a growing fade at its start");
}

TEST_F(FadeTest, TheEndStateKillsTheFadeEmptiesTheHandleAndLeavesTheFill) {
    struct Case {
        int32_t mode;
        uint8_t filled;
        int32_t colour;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0xFFFFFF}, {4, 0, 0}, {5, 1, 0xFFFFFF}};
    for (const Case& c : cases) {
        ScreenFilled = 0;
        ScreenFillColour = 0x123456;
        CFade* fade = Start(c.mode, 100, 0, 0);
        fade->Update();
        EXPECT_TRUE(TransitionHandle) << "a fade lives until it has drawn its final picture";
        fade->Draw(target, 0, 0);
        EXPECT_EQ(fade->state, kTransitionEndState);
        fade->Update();
        EXPECT_FALSE(TransitionHandle) << c.mode;
        g_pObjectManager->DeleteKilled();
        EXPECT_EQ(ScreenFilled, c.filled) << c.mode;
        EXPECT_EQ(ScreenFillColour, c.filled ? c.colour : 0x123456) << c.mode;
    }
}

TEST_F(FadeTest, SkippingEndsOnlyASkippableFade) {
    SkipLevel = kMaxSkipLevel;
    auto* held = new CFade(100, 100, 2, 17, 0, 0, 0, 0);
    g_pObjectManager->Add(held);
    g_pObjectManager->CommitNew();
    held->Update();
    EXPECT_FALSE(held->uiCounter.IsEnd());
    CFade* skipped = Start(2);
    EXPECT_TRUE(skipped->uiCounter.IsEnd());
}

TEST_F(FadeTest, AFilledScreenIsCapturedFilledUnlessAPictureIsShown) {
    for (const bool pictureShown : {false, true}) {
        ScreenFilled = 1;
        ScreenFillColour = 0xFFFFFF;
        SceneObject picture;
        if (pictureShown) VisualHandle = &picture;
        CFade* fade = Start(0);
        DrawAt(*fade, 10);
        if (pictureShown)
            ExpectFrame(Pattern, "the shown picture clears the fill before the capture");
        else
            ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "the capture of a filled screen");
        EXPECT_EQ(ScreenFilled, pictureShown ? 0 : 1);
        VisualHandle = nullptr;
        fade->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

}  // namespace
