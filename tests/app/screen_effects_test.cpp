// The screen-wide setters and the once-per-pass effect advance of the main
// game object: ramps and records, finish rules, the shake's swings.
#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "app/main.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/math_tables.h"
#include "scene/object.h"
#include "scene/scene_globals.h"
#include "scene/scene_handles.h"
#include "scene/shake_offset.h"
#include "script/game_state.h"
#include "script/script_globals.h"

namespace {

// The main game object's shutdown writes the player's files; the tests keep
// one that is never shut down.
CMain& TestMain() {
    static CMain* main = new CMain();
    return *main;
}

class ScreenEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildMathTables();
        g_gameDef.ScreenWidth = 800;
        g_gameDef.ScreenHeight = 600;
        ResetSceneGlobals();
        ResetScriptGlobals();
        ResetAppGlobals();
        m.Reset();
        g_inputState = InputState{};
        m.SetWait(WaitState::None);
    }
    void TearDown() override {
        ResetSceneGlobals();
        ResetScriptGlobals();
        ResetAppGlobals();
        g_inputState = InputState{};
    }
    void Click() { g_inputState.mouseLeft = MouseButtonState::Pressed; }
    void WaitFor(EffectWaitKind kind) {
        m.SetWait(WaitState::Effect, {.kind = kind});
    }
    CMain& m = TestMain();
};

TEST_F(ScreenEffectsTest, TimeWordsGiveFramesAndEasing) {
    const struct {
        int32_t t;
        int32_t frames;  // -1: finished at once
    } cases[] = {{1, 1}, {0, -1}, {0x10000, -1}, {0x10001, -1}, {100, 60}, {0x20000 | 50, 30}};
    for (const auto& c : cases) {
        m.SetScreenMosaic(0, 0);
        m.SetScreenMosaic(c.t, 8);
        if (c.frames < 0) {
            EXPECT_TRUE(m.ScreenMosaic.IsEnd()) << c.t;
            EXPECT_EQ(m.ScreenMosaic.GetValue(), 8);
            continue;
        }
        int passes = 0;
        while (!m.ScreenMosaic.IsEnd() && passes < 1000) {
            m.UpdateScreenEffects();
            ++passes;
        }
        EXPECT_EQ(passes, c.frames) << c.t;
        EXPECT_EQ(m.ScreenMosaic.GetValue(), 8);
    }
}

TEST_F(ScreenEffectsTest, SettersRecordFirstAndTouchNothingInAQuickSkip) {
    QuickSkipActive = 1;
    m.SetScreenZoom(0, 512, 384, 10, 20);
    m.SetScreenPinboke(0, 3, 128, 8, 0);
    m.SetScreenTrail(2, -90, 0, 10, -5);
    m.StartScreenShake(0, 0x20, 30, -5);
    const ScreenEffectState& r = g_gameState.ScreenEffectState;
    EXPECT_EQ(r.ScreenZoomX, 512);
    EXPECT_EQ(r.ZoomCentreY, 20);
    EXPECT_EQ(r.PinbokeRings, 1);
    EXPECT_EQ(r.TrailOpacity, 85);
    EXPECT_EQ(r.TrailAngle, -16384);
    EXPECT_EQ(r.TrailShift, 25);
    EXPECT_EQ(r.ShakeFlags, 0x3020);
    EXPECT_EQ(r.ShakePeriod, 1);
    // Every endless shake keeps its amplitude, so a load can start it again.
    EXPECT_EQ(r.ShakeAmplitude, 30);
    EXPECT_EQ(m.ScreenZoom[0].GetValue(), 256);
    EXPECT_EQ(m.ScreenTrail.opacity.GetValue(), 256);
    EXPECT_EQ(m.Shake.amplitude.GetValue(), 0);
}

TEST_F(ScreenEffectsTest, ARestoredTrailAndShakeMoveAsTheLiveOnes) {
    for (int32_t shift : {1, 3, 7, 50, 99, -3, -64, 6144}) {
        m.SetScreenTrail(1, 45, 0, shift, 0);
        const int32_t live = m.ScreenTrail.shift.GetValue();
        m.ScreenTrail.shift = FinishedCounter(0);
        m.RestoreScreenEffects(g_gameState.ScreenEffectState);
        EXPECT_EQ(m.ScreenTrail.shift.GetValue(), live) << shift;
        EXPECT_EQ(m.ScreenTrail.angle, 8192);
    }
    m.StartScreenShake(6, 0x1004, 40, 0);
    m.Shake.amplitude = FinishedCounter(0);
    m.RestoreScreenEffects(g_gameState.ScreenEffectState);
    EXPECT_EQ(m.Shake.amplitude.GetValue(), 40);
    EXPECT_EQ(m.Shake.period, 6);
}

TEST_F(ScreenEffectsTest, ToneResetsOnlyOnAModeChange) {
    m.SetScreenTone(1, 128, 10, 0, 0);  // from 256 over 6 frames
    m.UpdateScreenEffects();
    EXPECT_LT(m.ScreenTone[0].GetValue(), 256);
    EXPECT_GT(m.ScreenTone[0].GetValue(), 128);
    const int32_t midway = m.ScreenTone[0].GetValue();
    m.SetScreenTone(1, 0, 10, 0, 0);  // same mode: starts where it is
    EXPECT_EQ(m.ScreenTone[0].GetValue(), midway);
    m.SetScreenTone(9, 255, 0, 0, 0);
    EXPECT_EQ(m.ScreenTone[1].GetValue(), 0);
    m.SetScreenTone(11, 1, 10, 2, 3);  // no reset for other modes
    EXPECT_EQ(m.ScreenToneMode, 11);
    EXPECT_EQ(m.ScreenTone[0].from, 255);
}

TEST_F(ScreenEffectsTest, AClickFinishesOnlyTheAwaitedKindAndNeverATone) {
    m.SetScreenRasterX(100, 8, 4, 2);
    m.SetScreenRasterY(100, 8, 4, 2);
    m.SetScreenTone(1, 0, 100, 0, 0);
    WaitFor(EffectWaitKind::RasterY);
    Click();
    m.UpdateScreenEffects();
    EXPECT_TRUE(m.ScreenRasterY.amplitude.IsEnd());
    EXPECT_TRUE(m.ScreenRasterY.phaseSpeed.IsEnd());
    EXPECT_FALSE(m.ScreenRasterX.amplitude.IsEnd());
    EXPECT_FALSE(m.ScreenTone[0].IsEnd());
    WaitFor(EffectWaitKind::Tone);
    for (const auto press : {0, 1, 2}) {
        g_inputState = InputState{};
        if (press == 0) Click();
        if (press == 1) g_inputState.pad0Repeat = PadButtonBits::Button(0);
        if (press == 2) g_inputState.wheel = -1;
        m.UpdateScreenEffects();
        EXPECT_FALSE(m.ScreenTone[0].IsEnd()) << press;
    }
    // Without a click nothing ends early.
    g_inputState = InputState{};
    WaitFor(EffectWaitKind::RasterX);
    m.UpdateScreenEffects();
    EXPECT_FALSE(m.ScreenRasterX.amplitude.IsEnd());
}

TEST_F(ScreenEffectsTest, TheTopSkipLevelEndsEveryRunningEffectInOnePass) {
    m.SetScreenTone(1, 0, 500, 0, 0);
    m.SetScreenMosaic(500, 4);
    m.SetBackColour(500, 255, 0, 0);
    m.SetScreenWaveY(500, 3, 3, 3);
    m.SetScreenScroll(500, 40, 0);
    SkipLevel = kMaxSkipLevel;
    m.SetScreenRotate(500, 100);
    EXPECT_TRUE(m.ScreenRotate.IsEnd());  // a view setter ends at once
    EXPECT_FALSE(m.ScreenMosaic.IsEnd());  // the others take their pass
    m.UpdateScreenEffects();
    for (const CCounter* c : {&m.ScreenTone[0], &m.ScreenMosaic, &m.BackColour[0], &m.ScreenWaveY.amplitude,
                              &m.ScreenScroll[0]})
        EXPECT_TRUE(c->IsEnd());
}

TEST_F(ScreenEffectsTest, ATransitionHoldsTheViewAndASnapshotHoldsEverything) {
    CObject transition;
    m.SetScreenScroll(100, 60, 0);
    m.SetScreenMosaic(100, 6);
    TransitionHandle = &transition;
    m.UpdateScreenEffects();
    EXPECT_EQ(m.ScreenScroll[0].current, 0);
    EXPECT_EQ(m.ScreenMosaic.current, 1);
    TransitionHandle = nullptr;
    m.UpdateScreenEffects();
    EXPECT_EQ(m.ScreenScroll[0].current, 1);
    SnapHandle = &transition;
    m.SetScreenRasterX(0, 5, 1, 10);
    m.ScreenRasterX.phase = 0;
    m.UpdateScreenEffects();
    EXPECT_EQ(m.ScreenMosaic.current, 2);
    EXPECT_EQ(m.ScreenRasterX.phase, 0);
    SnapHandle = nullptr;
    // The phase turns on after the ramp ended.
    m.UpdateScreenEffects();
    m.UpdateScreenEffects();
    EXPECT_EQ(m.ScreenRasterX.phase, 2 * 640);
}

TEST_F(ScreenEffectsTest, TheShakeSwingsHalfAPeriodFirstThenAlternates) {
    m.StartScreenShake(8, 0x1004, 256, 0);  // right, scene only
    std::vector<int32_t> xs;
    for (int i = 0; i < 21; ++i) {
        m.UpdateScreenEffects();
        xs.push_back(ShakeOffset.x);
        EXPECT_EQ(ShakeOffset.y, 0);
        EXPECT_EQ(WindowShakeOffset.x, 0);
    }
    // Direction 0: the first swing runs from (256, 0) to (-256, 0) over
    // P / 2 = 4 passes; the scene sits at -from - (to - from) x w / 256 with
    // w = ((cos(C x 32768 / P) x 128 + 512) >> 10) + 128 for the countdown
    // C = 4, 3, 2, 1: w = 128, 177, 219, 246.
    const int32_t first[] = {0, -256 + 512 * 177 / 256, -256 + 512 * 219 / 256, -256 + 512 * 246 / 256};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(xs[i], first[i]) << i;
    // Then full periods of 8, alternating: each new swing starts where the
    // last one ended (w = 0 at C = P) and heads the other way.
    EXPECT_EQ(xs[4], 256);
    EXPECT_EQ(xs[11], -236);
    EXPECT_EQ(xs[12], -256);
    EXPECT_EQ(xs[19], 236);
    EXPECT_EQ(xs[20], 256);

    // Amplitude 0 or no period: no displacement at all.
    m.StartScreenShake(8, 0x3004, 0, 0);
    m.UpdateScreenEffects();
    EXPECT_EQ(ShakeOffset.x, 0);
    EXPECT_EQ(WindowShakeOffset.x, 0);
    m.StartScreenShake(8, 0x3004, 100, 0);
    m.Shake.period = 0;
    m.UpdateScreenEffects();
    EXPECT_EQ(ShakeOffset.x, 0);
}

TEST_F(ScreenEffectsTest, AShakeThatDiesAwayEndsAtZero) {
    m.StartScreenShake(4, 0x2008, 200, 10);  // window layer, up
    m.UpdateScreenEffects();
    m.UpdateScreenEffects();
    EXPECT_EQ(ShakeOffset.y, 0);
    EXPECT_NE(WindowShakeOffset.y, 0);
    for (int i = 0; i < 12; ++i) m.UpdateScreenEffects();
    EXPECT_TRUE(m.Shake.amplitude.IsEnd());
    EXPECT_EQ(WindowShakeOffset.y, 0);
}

TEST_F(ScreenEffectsTest, ShowVisualSavesTheViewAndAppliesThePresets) {
    m.SetScreenScroll(0, 5, 6);
    g_gameDef.ViewPreset.fill(99999);
    m.ShowVisual(0, 0, 0, 0, 0);
    EXPECT_EQ(m.SavedCamera.scrollX, 5);
    EXPECT_EQ(m.ScreenZoom[0].GetValue(), 256);
    g_gameDef.ViewPreset[2] = 200;  // percent
    g_gameDef.ViewPreset[9] = 90;   // degrees
    g_gameDef.ViewPreset[0] = 0;
    m.ShowVisual(0, 0, 0, 0, 0);
    EXPECT_EQ(m.ScreenZoom[0].GetValue(), 512);
    EXPECT_EQ(m.ScreenRotate.GetValue(), 16384);
    EXPECT_EQ(m.ScreenScroll[0].GetValue(), 0);
    EXPECT_EQ(g_gameState.ScreenEffectState.ScrollX, 5);  // presets are not recorded
    g_gameDef.ViewPreset.fill(0);
    m.SetScreenRotate(0, 0);
}

}  // namespace
