// The action queue: requests that start at once or wait for their channel,
// gates and barriers, several records applied in one pass, the flush, the
// kill when idle, and the easing words of every ramp.
#include <gtest/gtest.h>

#include <functional>

#include "action_fixture.h"

namespace {

using ActionQueueTest = ActionFixture;

TEST_F(ActionQueueTest, SecondMoveWaitsForTheFirstAndRampsFromItsTarget) {
    CActionObject* o = Make();
    o->RequestMove(4, 0, 40, 0);
    o->RequestMove(2, 0, 40, 20);
    EXPECT_TRUE(o->IsMoveRunning());
    ASSERT_EQ(o->actionQueue.size(), 1u);
    Pass(3);
    EXPECT_EQ(o->GetX(), 30);
    EXPECT_EQ(o->actionQueue.size(), 1u);
    // The fourth pass ends the first move and starts the second from (40, 0).
    Pass();
    EXPECT_EQ(o->GetX(), 40);
    EXPECT_EQ(o->GetY(), 0);
    EXPECT_TRUE(o->actionQueue.empty());
    Pass();
    EXPECT_EQ(o->GetY(), 10);
    Pass();
    EXPECT_EQ(o->GetY(), 20);
    EXPECT_FALSE(o->IsMoveRunning());
}

TEST_F(ActionQueueTest, QueuedRequestsForOtherChannelsStartInThePassTheBlockEnds) {
    CActionObject* o = Make();
    o->RequestMove(2, 0, 10, 0);
    o->RequestMove(2, 0, 30, 0);
    o->RequestFade(2, 0, 0, 256);
    o->RequestZoom(2, 0, 512, 512);
    ASSERT_EQ(o->actionQueue.size(), 3u);
    Pass();
    EXPECT_FALSE(o->IsFadeRunning());
    Pass();
    // Move done: the queued move, fade and zoom all started together.
    EXPECT_TRUE(o->actionQueue.empty());
    EXPECT_TRUE(o->IsMoveRunning());
    EXPECT_TRUE(o->IsFadeRunning());
    EXPECT_TRUE(o->IsZoomRunning());
    Pass();
    EXPECT_EQ(o->GetX(), 20);
    EXPECT_EQ(o->GetAlpha(), 128);
    EXPECT_EQ(o->zoomX.GetValue(), 384);
}

// Each barrier holds while its own channel runs and passes once it is idle;
// a channel of another kind does not hold it.
TEST_F(ActionQueueTest, BarriersHoldOnlyForTheirChannel) {
    auto startView = [](CActionObject& o) { o.StartView(3, 0, 512); };
    auto startZoom = [](CActionObject& o) { o.StartZoom(3, 0, 512, 512); };
    auto startFade = [](CActionObject& o) { o.StartFade(3, 0, 0, 256); };
    auto startBlink = [](CActionObject& o) { o.StartBlink(10, 0, 256, 0); };
    struct Row {
        const char* name;
        std::function<void(CActionObject&)> start;
        std::function<void(CActionObject&)> barrier;
        bool holds;
    };
    const Row rows[] = {
        {"view holds wait-view", startView, [](CActionObject& o) { o.QueueWaitView(); }, true},
        {"zoom does not hold wait-view", startZoom, [](CActionObject& o) { o.QueueWaitView(); }, false},
        {"zoom holds wait-zoom", startZoom, [](CActionObject& o) { o.QueueWaitZoom(); }, true},
        {"fade holds wait-all", startFade, [](CActionObject& o) { o.QueueWaitAll(); }, true},
        {"a forever blink does not hold wait-all", startBlink, [](CActionObject& o) { o.QueueWaitAll(); }, false},
        {"fade holds wait-fade", startFade, [](CActionObject& o) { o.QueueWaitFade(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CActionObject* o = Make();
        row.start(*o);
        row.barrier(*o);
        o->RequestRotate(0, 0, 100);
        ASSERT_EQ(o->actionQueue.size(), 2u);
        o->RunActionQueue();
        EXPECT_EQ(o->actionQueue.empty(), !row.holds);
        EXPECT_EQ(o->rotate.GetValue(), row.holds ? 0 : 100);
    }
}

TEST_F(ActionQueueTest, QueuedViewWaitsForViewNotForZoom) {
    CActionObject* o = Make();
    o->StartZoom(5, 0, 512, 512);
    o->StartView(1, 0, 300);
    o->RequestView(0, 0, 512);
    ASSERT_EQ(o->actionQueue.size(), 1u);
    Pass();
    EXPECT_TRUE(o->actionQueue.empty());
    EXPECT_EQ(o->view.GetValue(), 512);
    EXPECT_TRUE(o->IsZoomRunning());
}

TEST_F(ActionQueueTest, UngatedCyclesReplaceTheRunningCycle) {
    CActionObject* o = Make();
    o->StartFade(5, 0, 0, 256);
    o->RequestFade(5, 0, 0, 0);
    o->RequestTurnSpeed(0, 0, 7, 9);
    o->RequestTurnCycle(8, 0, 0, 100, 100);
    o->FlushActions();
    EXPECT_TRUE(o->IsTurnCycleRunning());
    EXPECT_EQ(o->turnSpeedX.GetValue(), 7);
    // The first fade jumped to its end when the second was applied.
    EXPECT_EQ(o->fade.from, 256);
}

TEST_F(ActionQueueTest, FlushJumpsEachRampToItsEndBeforeTheNextAndDropsBarriers) {
    CActionObject* o = Make();
    o->StartMove(10, 0, 0, 0);  // a running move, so the requests queue
    o->RequestMove(60, 0, 100, 0);
    o->QueueWaitMove();
    o->RequestMove(30, 0, 200, 0);
    ASSERT_EQ(o->actionQueue.size(), 3u);
    o->FlushActions();
    EXPECT_TRUE(o->actionQueue.empty());
    EXPECT_EQ(o->GetX(), 100);
    Pass(15);
    EXPECT_EQ(o->GetX(), 150);
    Pass(15);
    EXPECT_EQ(o->GetX(), 200);
    EXPECT_FALSE(o->IsMoveRunning());
}

TEST_F(ActionQueueTest, FlushStartsAQueuedZoomCycleAndKillsOnAQueuedKill) {
    CActionObject* o = Make();
    o->StartZoomCycle(10, 256, 512, 256, 512);
    o->RequestZoomCycle(20, 128, 256, 128, 256);
    o->KillWhenIdle();
    o->FlushActions();
    EXPECT_EQ(o->zoomCycleX.total, 20);
    EXPECT_TRUE(o->IsZoomCycleRunning());
    EXPECT_TRUE(o->IsDead());
}

TEST_F(ActionQueueTest, KillWhenIdleWaitsForTheFadeAndKillsInThePassItEnds) {
    CActionObject* o = Make();
    CObjectHandle handle(o);
    o->KillWhenIdle();
    EXPECT_TRUE(o->IsDead());

    CActionObject* fading = Make();
    fading->StartFade(30, 0, 0, 256);
    fading->StartBlink(40, 0, 256, 0);
    fading->KillWhenIdle();
    ASSERT_EQ(fading->actionQueue.size(), 1u);
    Pass(29);
    EXPECT_FALSE(fading->IsDead());
    Pass();
    EXPECT_TRUE(fading->IsDead());
    EXPECT_EQ(fading->GetAlpha(), 256);
}

TEST_F(ActionQueueTest, UnknownCodesAreDroppedAndAShakeThatStaysIsIdle) {
    CActionObject* o = Make();
    o->StartFade(2, 0, 0, 256);
    o->actionQueue.push_back(ActionRecord{99, {}});
    o->actionQueue.push_back(ActionRecord{-4, {}});
    o->RunActionQueue();
    EXPECT_TRUE(o->actionQueue.empty());

    o->StartShake(0, 4, 256, 8, 0);
    EXPECT_FALSE(o->IsShakeRunning());
    o->RequestShake(0, 4, 100, 8);
    EXPECT_EQ(o->shakeAmplitude.GetValue(), 100);
}

// 0x10000 exactly accelerates, 0x20000 exactly decelerates, anything else
// (their sum, a time in the low bits, 0) is linear. An accelerating ramp
// covers less than the linear one in its first steps, a decelerating one more.
TEST_F(ActionQueueTest, EasingWordsChooseTheCurve) {
    const struct {
        int32_t easing;
        CounterMode mode;
    } cases[] = {
        {0x10000, CounterMode::Accelerating}, {0x20000, CounterMode::Decelerating}, {0x30000, CounterMode::Linear},
        {0x10001, CounterMode::Linear},       {0, CounterMode::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.easing);
        CActionObject* o = Make();
        o->StartMove(4, c.easing, 100, 0);
        EXPECT_EQ(o->moveX.mode, c.mode);
        Pass();
        const int32_t x = o->GetX();
        if (c.mode == CounterMode::Accelerating) {
            EXPECT_LT(x, 25);
        } else if (c.mode == CounterMode::Decelerating) {
            EXPECT_GT(x, 25);
        } else {
            EXPECT_EQ(x, 25);
        }
        Pass(3);
        EXPECT_EQ(o->GetX(), 100);
    }
}

TEST_F(ActionQueueTest, RotateCycleStartsAtThePhaseNearestTheShownAngle) {
    CActionObject* o = Make();
    o->StartRotateCycle(60, -8192, 8192);
    // The cosine swing is at -8192 at phase 0 and +8192 at 30; 0 is crossed
    // at a quarter of the period.
    EXPECT_EQ(o->rotateCycle.current, 15);
    o->StartRotateCycle(0, -8192, 8192);
    EXPECT_EQ(o->rotate.GetValue(), 0);
    EXPECT_FALSE(o->IsRotateCycleRunning());
}

// Frame counts and phases come from scripts: a huge one costs bounded work
// and still lands where a phase-by-phase walk would.
TEST_F(ActionQueueTest, HugeCyclesStartInBoundedTime) {
    CActionObject* o = Make();
    // The first crossing of 0 lies in the first half of the swing.
    o->StartRotateCycle(INT32_MAX, -8192, 8192);
    EXPECT_LT(o->rotateCycle.current, INT32_MAX / 2);
    EXPECT_NEAR(o->rotateCycle.GetValue(), 0, 8);
    o->StartTurnCycle(INT32_MAX, -100, -100, 100, 100);
    EXPECT_LT(o->turnCycleX.current, INT32_MAX / 2);
    EXPECT_EQ(o->turnCycleY.current, o->turnCycleX.current);
    EXPECT_NEAR(o->turnCycleX.GetValue(), 0, 1);
    // Eleven steps into a 10-pass blink is one step in.
    o->StartBlink(10, 0, 256, INT32_MAX - 9);
    CActionObject* reference = Make();
    reference->StartBlink(10, 0, 256, (INT32_MAX - 9) % 10);
    EXPECT_EQ(o->blink.current, reference->blink.current);
}

TEST_F(ActionQueueTest, PinbokeCopiesAreAtLeastOne) {
    CActionObject* o = Make();
    o->StartPinboke(0, 0, 3, 128, 4, 0);
    EXPECT_EQ(o->pinbokeCopies.GetValue(), 1);
}

}  // namespace
