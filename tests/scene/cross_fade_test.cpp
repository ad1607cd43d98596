// The cross-fade on a 32 x 24 screen: the old picture taken through the view
// saved when the last picture was shown, the new one after the script's
// pending objects are committed and its killed ones deleted; the golden
// frames of the plain and the zoomed blend; its skip rule; and no fill left
// by any cross transition.
#include <gtest/gtest.h>

#include <string>

#include "cross_fixture.h"
#include "scene/cross_fade.h"
#include "scene/fade.h"
#include "scene/mosaic_cross_fade.h"
#include "scene/rule_cross_fade.h"
#include "scene/scroll_cross_fade.h"
#include "scene/wave_cross_fade.h"

namespace {

using namespace transition_test;

class CrossFadeTest : public CrossFixture {
protected:
    // Time word 17 runs 10 frames, so five steps reach progress 128. Both
    // pictures turn and zoom about the screen centre.
    CCrossFade* Start(int32_t oldZoom = 100, uint8_t skippable = 1) {
        return Publish(new CCrossFade(17, 0, 100, 100, kW / 2, kH / 2, 0, oldZoom, oldZoom, kW / 2, kH / 2, skippable));
    }
};

TEST_F(CrossFadeTest, TheOldPictureIsTheSceneBeforeTheCommitAndTheNewOneAfterIt) {
    ChangeScene();
    CCrossFade* cross = Start();
    ASSERT_TRUE(cross->image);
    ExpectFrame(*cross->image, Pattern, "old picture");
    ExpectFrame(*cross->NewPicture(), NewPattern, "new picture");
    EXPECT_EQ(g_pObjectManager->DeadCount(), 0u) << "the killed object is deleted between the captures";
    EXPECT_EQ(g_pObjectManager->NewCount(), 0u);
}

TEST_F(CrossFadeTest, AKilledOutTransitionIsDeletedBetweenTheCapturesAndItsFillReachesTheNewPicture) {
    // As the preparation leaves it: the running fade to white killed, not
    // yet deleted.
    Publish(new CFade(100, 100, 3, 17, 0, 0, 0, 1))->Kill();
    CCrossFade* cross = Start();
    ExpectFrame(*cross->image, Pattern, "old picture");
    ExpectFrame(*cross->NewPicture(), [](int32_t, int32_t) { return 0xFFFFFFu; }, "new picture");
    EXPECT_EQ(ScreenFilled, 1);
}

TEST_F(CrossFadeTest, TheOldSceneIsSeenThroughTheSavedViewAndARunningZoomStops) {
    // The last picture was shown at scroll (4, 2); since then a zoom ramp
    // has begun and stands at 384 of 512.
    CMain& m = *g_pMain;
    m.SavedCamera.scrollX = 4;
    m.SavedCamera.scrollY = 2;
    m.ScreenZoom[0].Init(10, 256, 512);
    for (int i = 0; i < 5; ++i) m.ScreenZoom[0].Next();
    ASSERT_EQ(m.ScreenZoom[0].GetValue(), 384);
    ChangeScene();
    CCrossFade* cross = Start();
    // Unzoomed, shifted by the saved scroll, the background colour past the
    // picture's edge.
    ExpectFrame(
        *cross->image,
        [](int32_t x, int32_t y) { return x + 4 < kW && y + 2 < kH ? Pattern(x + 4, y + 2) : 0u; },
        "old picture at the saved scroll");
    EXPECT_TRUE(m.ScreenZoom[0].IsEnd());
    EXPECT_EQ(m.ScreenZoom[0].GetValue(), 384);
    EXPECT_EQ(m.ScreenZoom[1].GetValue(), 256);
    EXPECT_EQ(m.ScreenZoomCentre[0].GetValue(), kW / 2);
    EXPECT_EQ(m.SavedCamera.scrollX, 4);
}

TEST_F(CrossFadeTest, AFilledScreenStaysInTheOldPictureAndAShownPictureClearsItForTheNew) {
    for (const bool pictureShown : {false, true}) {
        ScreenFilled = 1;
        ScreenFillColour = 0xFFFFFF;
        SceneObject picture;
        if (pictureShown) VisualHandle = &picture;
        CCrossFade* cross = Start();
        ExpectFrame(*cross->image, [](int32_t, int32_t) { return 0xFFFFFFu; }, "old picture of a filled screen");
        if (pictureShown)
            ExpectFrame(*cross->NewPicture(), Pattern, "new picture with a picture shown");
        else
            ExpectFrame(*cross->NewPicture(), [](int32_t, int32_t) { return 0xFFFFFFu; }, "new picture, still filled");
        EXPECT_EQ(ScreenFilled, pictureShown ? 0 : 1);
        EXPECT_EQ(ScreenFillColour, pictureShown ? 0 : 0xFFFFFF);
        VisualHandle = nullptr;
        Release(cross);
    }
}

TEST_F(CrossFadeTest, UnzoomedTheNewPictureBlendsOverTheOldAtZeroHalfAndEnd) {
    ChangeScene();
    CCrossFade* cross = Start();
    DrawAt(*cross, 0);
    ExpectFrame(Pattern, "start");
    DrawAt(*cross, 5);
    ExpectFrame([](int32_t x, int32_t y) { return HalfChannels(NewPattern(x, y), Pattern(x, y)); }, "half-way");
    DrawAt(*cross, 5);
    EXPECT_EQ(cross->state, kTransitionEndState);
    ExpectFrame(NewPattern, "end");
}

TEST_F(CrossFadeTest, AShrinkingOldPictureDarkensOnBlackUnderTheNewOne) {
    // Old zoom 50 %: half-way the zoom is 192, so the old picture covers
    // x 4 .. 28 and y 3 .. 21, stretched from the whole picture and darkened
    // to 128; the target around it was cleared. The new one blends at 128.
    ChangeScene();
    CCrossFade* cross = Start(50);
    DrawAt(*cross, 5);
    ExpectFrame(
        [](int32_t x, int32_t y) {
            uint32_t under = 0;
            if (x >= 4 && x < 28 && y >= 3 && y < 21) {
                const uint32_t c = Pattern((x - 4) * kW / 24, (y - 3) * kH / 18);
                under = PerChannel(c, [](uint32_t v) { return v * 128 >> 8; });
            }
            return HalfChannels(NewPattern(x, y), under);
        },
        "half-way, shrinking");
    DrawAt(*cross, 5);
    ExpectFrame(NewPattern, "end");
}

TEST_F(CrossFadeTest, SkippingEndsTheCrossFadeOnlyWhenItIsSkippable) {
    SkipLevel = kMaxSkipLevel;
    CCrossFade* held = Start(100, 0);
    held->Update();
    EXPECT_FALSE(held->uiCounter.IsEnd());
    Release(held);
    CCrossFade* skipped = Start(100, 1);
    EXPECT_TRUE(skipped->uiCounter.IsEnd());
    Release(skipped);
    // The other kinds always give way.
    CObject* (*kinds[])() = {[]() -> CObject* { return new CWaveCrossFade(9, 3, 17); },
                             []() -> CObject* { return new CRuleCrossFade(17, 0); },
                             []() -> CObject* { return new CScrollCrossFade(1, 17, 1, 5); },
                             []() -> CObject* { return new CMosaicCrossFade(17); }};
    for (auto make : kinds) {
        CObject* kind = Publish(make());
        EXPECT_TRUE(kind->uiCounter.IsEnd());
        Release(kind);
    }
}

TEST_F(CrossFadeTest, NoCrossTransitionLeavesAFill) {
    const std::initializer_list<FillCase> none = {{0, 0, 0x123456}};
    ExpectFills([](int32_t) { return new CCrossFade(0, 0, 100, 100, 0, 0, 0, 50, 50, 0, 0, 1); }, none);
    ExpectFills([](int32_t) { return new CWaveCrossFade(9, 3, 0); }, none);
    ExpectFills([](int32_t) { return new CRuleCrossFade(0, 0); }, none);
    ExpectFills([](int32_t) { return new CScrollCrossFade(1, 0, 1, 5); }, none);
    ExpectFills([](int32_t) { return new CMosaicCrossFade(0); }, none);
}

}  // namespace
