// The starters of the one-picture transitions and the scene's preparation
// before a capture, the frozen screen behind the menus, the event picture
// made by the main game object and the composition sparing the back colour
// under a picture that covers the screen.
#include <gtest/gtest.h>

#include "app/main.h"
#include "core/definition_tables.h"
#include "scene/fade.h"
#include "scene/snap.h"
#include "scene/visual.h"
#include "scene/wave_fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

// A scene object that counts the update passes that reach it.
class CountingObject : public CObject {
public:
    CountingObject() { layer = ObjectLayer::Scene; }
    void Update() override { ++updates; }
    int32_t updates = 0;
};

// A snapshot picture that draws nothing of itself.
class SilentVisual : public CVisual {
public:
    SilentVisual() : CVisual(-1, 0, 0, 0, 0) {}
    void Draw(CSurface&, int32_t, int32_t) override {}
};

class TransitionStartersTest : public TransitionFixture {
protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        CGTable.clear();
        // The picture changes no view member.
        g_gameDef.ViewPreset.fill(99999);
    }
    void TearDown() override {
        g_gameDef.ViewPreset.fill(0);
        TransitionFixture::TearDown();
    }
    CObject* Running() { return TransitionHandle.Get(); }
    void StartPlainFade(TransitionKind kind, uint8_t skippable = 1) {
        g_pMain->StartFade(kind, 17, 0, 100, 100, kW / 2, kH / 2, skippable);
    }
    // The transition drawn at its end shows its capture unchanged (the in
    // modes' final picture).
    void DrawFinal(CObject& t) {
        t.uiCounter.Finish();
        t.Draw(target, 0, 0);
    }
};

TEST_F(TransitionStartersTest, AnInRightAfterAnOutCapturesTheOutsFillAndClearsItAfterwards) {
    StartPlainFade(TransitionKind::FadeOutWhite);
    ASSERT_NE(dynamic_cast<CFade*>(Running()), nullptr);
    const CObjectHandle out(Running());
    EXPECT_EQ(ScreenFilled, 0) << "the fill comes only when the out is gone";

    StartPlainFade(TransitionKind::FadeInBlack);
    CObject* in = Running();
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(out) << "the running out was killed and deleted before the capture";
    EXPECT_EQ(ScreenFilled, 0) << "an in clears the fill once it has captured it";
    DrawFinal(*in);
    ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "the in's picture is the white the out left");

    // An out after an in captures the scene itself.
    StartPlainFade(TransitionKind::FadeOutBlack);
    Running()->Draw(target, 0, 0);
    ExpectFrame(Pattern, "the out's first frame is the scene");
}

TEST_F(TransitionStartersTest, OnlyThePlainOutsAndTheInFromBlackMayRunTheirLengthAtTheTopSkipLevel) {
    SkipLevel = kMaxSkipLevel;
    const struct {
        TransitionKind kind;
        bool holds;
    } cases[] = {
        {TransitionKind::FadeOutBlack, true}, {TransitionKind::FadeOutWhite, true},
        {TransitionKind::FadeInBlack, true},  {TransitionKind::FadeInWhite, false},
        {TransitionKind::FadeInFlash, false}, {TransitionKind::FadeOutFlash, false},
    };
    for (const auto& c : cases) {
        StartPlainFade(c.kind, 0);
        ASSERT_NE(Running(), nullptr);
        EXPECT_EQ(!Running()->uiCounter.IsEnd(), c.holds) << static_cast<int>(c.kind);
        StartPlainFade(c.kind, 1);
        EXPECT_TRUE(Running()->uiCounter.IsEnd()) << static_cast<int>(c.kind);
    }
}

TEST_F(TransitionStartersTest, AKindOfAnotherFamilyStartsNothingAndLeavesTheRunningOne) {
    g_pMain->StartWaveFade(TransitionKind::WaveInBlack, 17, 2, 3);
    CObject* wave = Running();
    ASSERT_NE(dynamic_cast<CWaveFade*>(wave), nullptr);
    g_pMain->StartWaveFade(TransitionKind::FadeInBlack, 17, 2, 3);
    g_pMain->StartTurnFade(TransitionKind::CrossFade, 17, 1);
    g_pMain->StartFade(TransitionKind::MosaicInBlack, 17, 0, 100, 100, 0, 0);
    EXPECT_EQ(Running(), wave);
    EXPECT_FALSE(wave->IsDead());
}

TEST_F(TransitionStartersTest, PreparationsFinishTheToneCommitAndShowThePicture) {
    g_pMain->SetScreenTone(1, 64, 100, 0, 0);
    ASSERT_FALSE(g_pMain->ScreenTone[0].IsEnd());
    g_pMain->PrepareTransitionOut();
    EXPECT_TRUE(g_pMain->ScreenTone[0].IsEnd());
    EXPECT_EQ(g_pMain->ScreenTone[0].GetValue(), 64);

    // The in commits the new picture, marks it shown and drops the fill.
    g_pMain->ShowVisual(-1, 0, 0, 0, 0);
    CVisual* visual = LiveVisual();
    ASSERT_NE(visual, nullptr);
    ScreenFilled = 1;
    g_pMain->PrepareTransitionIn();
    EXPECT_LT(visual->GetSerial(), 0) << "committed";
    EXPECT_EQ(visual->shown, 1);
    EXPECT_EQ(ScreenFilled, 0);

    // The cross leaves new objects waiting: its old picture is drawn without
    // them.
    g_pMain->ShowVisual(-1, 0, 0, 0, 0);
    visual = LiveVisual();
    ASSERT_NE(visual, nullptr);
    ScreenFilled = 1;
    g_pMain->PrepareCrossTransition();
    EXPECT_GE(visual->GetSerial(), 0) << "still new";
    EXPECT_EQ(visual->shown, 1);
    EXPECT_EQ(ScreenFilled, 1);
}

TEST_F(TransitionStartersTest, ShowVisualReplacesThePictureAndOneThatDoesNotLoadLeavesNone) {
    g_pMain->ShowVisual(-1, 0, 0, 0, 0);
    ASSERT_NE(LiveVisual(), nullptr);
    EXPECT_EQ(LiveVisual()->number, -1);
    const CObjectHandle first(LiveVisual());
    g_pMain->ShowVisual(-1, 4, 1, 2, 3);
    CVisual* second = LiveVisual();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first) << "the previous picture is killed";
    EXPECT_EQ(second->GetColourEffect(), 4);
    EXPECT_EQ(second->GetValue3(), 3);
    g_pMain->ShowVisual(7, 0, 0, 0, 0);  // past the empty CG table
    EXPECT_FALSE(VisualHandle);
}

TEST_F(TransitionStartersTest, APictureOverTheWholeScreenSparesTheBackColourOnceItIsDrawn) {
    g_pObjectManager->KillAll();
    g_pObjectManager->DeleteKilled();
    // A snapshot is the screen's size; this one draws nothing, so what was on
    // the target shows where it is not cleared.
    auto* visual = static_cast<SilentVisual*>(g_pObjectManager->Add(new SilentVisual()));
    ASSERT_NE(visual, nullptr);
    VisualHandle = visual;
    const auto render = [&] {
        target.Clear(0xFF445566u);
        g_pObjectManager->RenderFrame(target, 0, 0, false, false);
        return At(3, 3);
    };
    EXPECT_EQ(render(), 0x000000u) << "not drawn yet: cleared";
    g_pObjectManager->CommitNew();
    EXPECT_EQ(render(), 0x445566u) << "covering: not cleared";
    visual->parallaxSubX = 1;
    EXPECT_EQ(render(), 0x000000u) << "one pixel short: cleared";
}

TEST_F(TransitionStartersTest, TheFrozenScreenKeepsTheEffectsAndTheSceneStandsStillBehindIt) {
    auto* counting = static_cast<CountingObject*>(g_pObjectManager->Add(new CountingObject()));
    g_pObjectManager->CommitNew();
    g_pMain->SetScreenTone(1, 128, 0, 0, 0);
    CMemorySurface toned;
    toned.Create(kW, kH, 0);
    g_pObjectManager->RenderFrame(toned, 0, 0, false, true);
    ASSERT_NE(toned.GetPixel(5, 5) & 0xFFFFFF, Pattern(5, 5)) << "the tone changes the frame";

    StartScreenSnap();
    ASSERT_TRUE(SnapHandle);
    g_pObjectManager->CommitNew();
    g_pObjectManager->RenderFrame(target, 0, 0, false, true);
    ExpectFrame([&](int32_t x, int32_t y) { return toned.GetPixel(x, y); }, "the frozen frame, toned once");

    g_pMain->SetScreenTone(1, 0, 100, 0, 0);
    for (int32_t pass = 0; pass < 3; ++pass) {
        g_pMain->UpdateScreenEffects();
        g_pObjectManager->UpdateAll(SkipMaskForPass(pass));
    }
    EXPECT_EQ(counting->updates, 0);
    EXPECT_EQ(g_pMain->ScreenTone[0].GetValue(), 128) << "the tone's ramp waits";

    SnapHandle->Kill();
    g_pObjectManager->DeleteKilled();
    g_pObjectManager->UpdateAll(SkipMaskForPass(0));
    EXPECT_EQ(counting->updates, 1) << "the scene runs again";
}

TEST_F(TransitionStartersTest, FreezingEndsARunningTransitionWhoseFillStillApplies) {
    StartPlainFade(TransitionKind::FadeOutWhite);
    g_pObjectManager->CommitNew();
    StartScreenSnap();
    EXPECT_FALSE(TransitionHandle);
    EXPECT_EQ(ScreenFilled, 1);
    EXPECT_EQ(ScreenFillColour, 0xFFFFFF);
    ASSERT_TRUE(SnapHandle);
    SnapHandle->Draw(target, 0, 0);
    ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "the frozen white");

    // A second freeze replaces the first.
    const CObjectHandle first(SnapHandle.Get());
    StartScreenSnap();
    EXPECT_FALSE(first);
    EXPECT_TRUE(SnapHandle);
}

}  // namespace
