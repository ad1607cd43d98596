// The update of an action object: motion from speeds and vectors with their
// rounding, the object shake's swing, the jump to the end at skip level 9
// (not for system-layer objects), trailing copies and a frozen object.
#include <gtest/gtest.h>

#include <vector>

#include "action_fixture.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object_attr.h"
#include "scene/scene_handles.h"

namespace {

using ActionUpdateTest = ActionFixture;

TEST_F(ActionUpdateTest, SpeedAndVectorMotionRoundToTheNearestSubpixel) {
    // Per pass in 1/256 pixel: (s x cos + 512) >> 10 and (s x sin + 512) >> 10
    // with the tables scaled by 1,024 (cos 45 degrees = 724).
    const struct {
        int32_t speed, direction, dx, dy;
    } cases[] = {
        {256, 0x4000, 0, 256},  // straight down: 1 pixel a pass along y only
        {256, 0, 256, 0},
        {1, 0x2000, 1, 1},      // (724 + 512) >> 10 = 1
        {-1, 0x2000, -1, -1},   // (-724 + 512) >> 10 = -1, toward minus infinity
        {100, 0x18000, -100, 0},  // direction taken modulo a turn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        SCOPED_TRACE(c.direction);
        CActionObject* o = Make(10, 10);
        o->StartMoveVector(0, 0, c.speed, c.direction);
        Pass();
        EXPECT_EQ(o->moveX.GetValue(), 10 * 256 + c.dx);
        EXPECT_EQ(o->moveY.GetValue(), 10 * 256 + c.dy);
    }
    CActionObject* o = Make();
    o->StartMoveSpeed(0, 0, 512, -256);
    Pass(3);
    EXPECT_EQ(o->GetX(), 6);
    EXPECT_EQ(o->GetY(), -3);
}

TEST_F(ActionUpdateTest, FaceMotionTurnsTheObjectAlongItsVector) {
    CActionObject* o = Make();
    o->faceMotion = 1;
    o->StartMoveVector(4, 0, 256, 0x4000);
    o->StartRotateSpeed(0, 0, 1000);
    for (int i = 0; i < 4; ++i) {
        Pass();
        EXPECT_EQ(o->rotate.GetValue(), o->vectorDirection.GetValue());
    }
}

// Flags 0x04 (along x), period 8, amplitude 10. The first half swing starts at
// rest and lasts 4 passes: c = ((cos[h] x 128 + 512) >> 10) + 128 with
// h = C x 32,768 / P is 128 at C = 4, so the offset starts at 0. Then every
// half swing lasts 8 passes between -10 and +10: at C = P the offset is the
// end just left (c = 0), at C = P / 2 it crosses 0.
TEST_F(ActionUpdateTest, ObjectShakeSwingsThroughTheCentreEachHalfPeriod) {
    CActionObject* o = Make();
    o->StartShake(0, 0x04, 10, 8, 0);
    std::vector<int32_t> xs;
    for (int i = 0; i < 21; ++i) {
        Pass();
        xs.push_back(o->shakeOffsetX);
        EXPECT_EQ(o->shakeOffsetY, 0);
        EXPECT_LE(std::abs(o->shakeOffsetX), 10);
    }
    EXPECT_EQ(xs[0], 0);    // pass 1
    EXPECT_EQ(xs[4], 10);   // pass 5: a new half swing from +10
    EXPECT_EQ(xs[8], 0);    // pass 9: through the centre
    EXPECT_EQ(xs[12], -10); // pass 13: the other end
    EXPECT_EQ(xs[16], 0);
    EXPECT_EQ(xs[20], 10);
    for (int i = 5; i < 12; ++i) EXPECT_LE(xs[static_cast<size_t>(i)], xs[static_cast<size_t>(i - 1)]);
}

TEST_F(ActionUpdateTest, ShakeDiesAwayOverItsFramesAndStopsAtSkipNine) {
    CActionObject* o = Make();
    o->StartShake(4, 0x04, 10, 2, 0);
    EXPECT_TRUE(o->IsShakeRunning());
    Pass(4);
    EXPECT_FALSE(o->IsShakeRunning());
    EXPECT_EQ(o->shakeOffsetX, 0);

    CActionObject* skipped = Make();
    skipped->StartShake(0, 0x04, 10, 8, 0);
    Pass(5);
    ASSERT_NE(skipped->shakeOffsetX, 0);
    skipped->StartShake(100, 0x04, 10, 8, 0);
    SkipLevel = 9;
    Pass();
    EXPECT_EQ(skipped->shakeOffsetX, 0);
    EXPECT_EQ(skipped->shakeAmplitude.GetValue(), 0);
}

TEST_F(ActionUpdateTest, SkipLevelNineFinishesChannelsExceptOnTheSystemLayer) {
    SkipLevel = 9;
    CActionObject* scene = Make();
    CActionObject* system = Make(0, 0, ObjectAttr::System);
    for (CActionObject* o : {scene, system}) {
        o->StartMove(60, 0, 120, 0);
        o->StartFade(60, 0, 0, 256);
        o->StartBlink(30, 0, 256, 0);
        o->StartZoomCycle(30, 256, 512, 256, 512);
    }
    Pass();
    EXPECT_EQ(scene->GetX(), 120);
    EXPECT_EQ(scene->GetAlpha(), 256);
    EXPECT_EQ(system->GetX(), 2);
    EXPECT_EQ(system->GetAlpha(), 4);
    // The cycles never end by stepping, whatever the skip level.
    EXPECT_TRUE(scene->IsBlinkRunning());
    EXPECT_TRUE(scene->IsZoomCycleRunning());
    Pass(59);
    EXPECT_EQ(system->GetX(), 120);
}

TEST_F(ActionUpdateTest, FrozenObjectStandsStillWithItsQueue) {
    CActionObject* o = Make();
    o->StartMove(2, 0, 10, 0);
    o->QueueWaitAll();
    o->frozen = 1;
    Pass(5);
    EXPECT_EQ(o->GetX(), 0);
    EXPECT_EQ(o->actionQueue.size(), 1u);
}

TEST_F(ActionUpdateTest, AfterimageWithoutIntervalDoesNotHoldWaits) {
    CActionObject* o = Make();
    o->StartAfterimage(10, 0, 0, 0, 0, 0, 200, 256, 256);
    EXPECT_TRUE(o->IsActionRunning());
    Pass();
    EXPECT_FALSE(o->IsActionRunning());
}

class TrailingCopyTest : public ActionFixture {
protected:
    CActionObject* MakePicture() {
        std::vector<Pixel32> pixels(10 * 6, 0xFF00FF00);
        auto* o = new CActionObject(pixels.data(), 10, 6, 30, 40, 0, 0, 0, 0, 0);
        o->priority = 500;
        g_pObjectManager->Add(o);
        g_pObjectManager->CommitNew();
        return o;
    }
    std::vector<CActionObject*> Copies(CActionObject* of) {
        std::vector<CActionObject*> out;
        for (CObject* o : g_pObjectManager->AllList()) {
            if (o != of && !o->IsDead()) out.push_back(static_cast<CActionObject*>(o));
        }
        return out;
    }
};

TEST_F(TrailingCopyTest, CopiesEveryIntervalWithTheirFadeAndZoom) {
    CActionObject* o = MakePicture();
    o->StartZoom(0, 0, 512, 256);
    o->StartRotate(0, 0, 1234);
    // Interval 3, priority offset 4, lifetime 100 decelerating (60 frames),
    // drawn additively, opacity 200, zoom shrinking to a half and a quarter.
    o->StartAfterimage(0, 0, 3, 4, 0x20000 | 100, 0x100, 200, 128, 64);
    Pass(2);
    EXPECT_TRUE(Copies(o).empty());
    Pass();
    std::vector<CActionObject*> copies = Copies(o);
    ASSERT_EQ(copies.size(), 1u);
    CActionObject* c = copies[0];
    EXPECT_EQ(c->priority, 4 + 500 - 1);
    EXPECT_EQ(c->layer, ObjectLayer::NoCapture);
    EXPECT_EQ(c->image, o->image);
    EXPECT_EQ(c->GetX(), 30);
    EXPECT_EQ(c->GetY(), 40);
    EXPECT_EQ(c->rotate.GetValue(), 1234);
    EXPECT_EQ(c->drawFlags, 0x100);
    // Already one pass into its fade: 60 frames decelerating from 200 to 0.
    EXPECT_EQ(c->fade.mode, CounterMode::Decelerating);
    EXPECT_EQ(c->fade.from, 200);
    EXPECT_EQ(c->zoomX.to, 512 * 128 / 256);
    EXPECT_EQ(c->zoomY.to, 256 * 64 / 256);
    ASSERT_EQ(c->actionQueue.size(), 1u);
    EXPECT_EQ(c->actionQueue.front().op, ActionOp::KillWhenIdle);
    Pass(3);
    EXPECT_EQ(Copies(o).size(), 2u);
    // Each copy removes itself once its 60-frame fade and zoom are done.
    Pass(60);
    for (CActionObject* copy : Copies(o)) EXPECT_NE(copy, c);
}

TEST_F(TrailingCopyTest, NoCopyWithoutOpacityOrWhileTheScreenIsFilled) {
    CActionObject* o = MakePicture();
    o->StartAfterimage(0, 0, 1, 0, 10, 0, 0, 256, 256);
    Pass(3);
    EXPECT_TRUE(Copies(o).empty());
    EXPECT_EQ(o->afterimageCount, 0);
    o->StartAfterimage(0, 0, 1, 0, 10, 0, 100, 256, 256);
    ScreenFilled = 1;
    Pass(3);
    ScreenFilled = 0;
    EXPECT_TRUE(Copies(o).empty());
}

}  // namespace
