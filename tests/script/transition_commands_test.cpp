// The transition commands: which transition each starts with which
// arguments, what it records of the hidden screen, where its no-wait flag
// sits, what a quick skip leaves of it, and that no argument from a script
// breaks any of them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "../scene/transition_fixture.h"
#include "command_call.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "scene/fade.h"
#include "scene/mosaic_fade.h"
#include "scene/object_manager.h"
#include "scene/rule_fade.h"
#include "scene/scene_handles.h"
#include "scene/scroll_fade.h"
#include "scene/turn_fade.h"
#include "scene/wave_fade.h"
#include "script/wait_state.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

using transition_test::kH;
using transition_test::kW;
constexpr int32_t kUntouched = 0x123456;

class TransitionCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        BuildMathTables();
        ScriptWorld::SetUp();
        // The main game object's shutdown deletes it.
        g_pSurfaceManager = new CMemorySurfaceManager(16 << 20);
        g_settings[SettingId::TransitionSpeed] = 16;
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        // A distinct colour at every position, so that a slide, a turn or a zoom
        // shows where the picture went.
        g_pObjectManager->Add(new transition_test::SceneObject());
        g_pObjectManager->CommitNew();
        for (CMemorySurface* s : {&made_, &expected_}) s->Create(kW, kH, 0);
    }
    void TearDown() override {
        ScriptWorld::TearDown();
        g_gameDef = savedDefinition_;
    }

    void Run(int32_t id, const std::vector<int32_t>& args, const std::string& text = "") {
        CommandCall call{Main(), id, {}, {}};
        for (size_t i = 0; i < args.size(); ++i) call.a[i] = args[i];
        call.s.fill(text);
        const CommandBody body = GetCommandBody(id);
        ASSERT_NE(body, nullptr) << id;
        body(call);
    }
    bool WaitsForTransition() const {
        return g_pMain->Wait == WaitState::Effect &&
               g_pMain->EffectWait == static_cast<int32_t>(EffectWaitKind::Transition);
    }
    void EndTransitions() {
        if (CObject* t = TransitionHandle.Get()) t->Kill();
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
        ScreenFilled = 0;
        g_pMain->SetWait(WaitState::Run);
    }
    static void Draw(CObject& t, CSurface& onto, int32_t steps) {
        for (int32_t i = 0; i < steps; ++i) t.uiCounter.Next();
        onto.Clear(0xFF000000u);
        t.Draw(onto, 0, 0);
    }
    int32_t Misses() {
        int32_t misses = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) misses += made_.GetPixel(x, y) != expected_.GetPixel(x, y);
        return misses;
    }

    GameDefinition savedDefinition_;
    CMemorySurface made_, expected_;
};

constexpr int32_t kTime = 100;  // 60 frames: 30 steps are half-way
constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF, kShown = -1;

// Each one-picture command, its arguments before the no-wait flag, the
// transition it must start (made directly, with the same capture) and the
// hidden colour it records (kShown: an in, which shows the screen again).
struct Case {
    S id;
    std::vector<int32_t> args;
    std::function<CObject*()> transition;
    int32_t hidden;
};

std::vector<Case> OnePictureCases() {
    const auto fade = [](int32_t mode) {
        return [mode] { return new CFade(100, 100, mode, kTime, 0, kW / 2, kH / 2, 1); };
    };
    const auto zoomFade = [](int32_t mode) {
        return [mode] { return new CFade(150, 80, mode, kTime, 0, 10, 9, 1); };
    };
    const auto rotateFade = [](int32_t mode) {
        return [mode] { return new CFade(150, 80, mode, kTime, 30, 10, 9, 1); };
    };
    const auto mosaic = [](int32_t mode) { return [mode] { return new CMosaicFade(kTime, mode); }; };
    const auto scroll = [](int32_t mode) { return [mode] { return new CScrollFade(kTime, mode, 3); }; };
    const auto rule = [](int32_t mode) { return [mode] { return new CRuleFade(kTime, mode, 0x10000); }; };
    const auto turn = [](int32_t mode) { return [mode] { return new CTurnFade(kTime, mode, 3); }; };
    // The first shift given is the amplitude's, the second the frequency's.
    const auto wave = [](int32_t mode) { return [mode] { return new CWaveFade(5, 2, mode, kTime); }; };
    const std::vector<int32_t> plain{kTime}, zoom{kTime, 150, 80, 10, 9}, rotate{kTime, 30, 150, 80, 10, 9},
        direction{kTime, 3}, ruleWord{kTime, 0x10000}, shifts{kTime, 2, 5};
    return {
        {S::FadeIn, plain, fade(0), kShown},
        {S::FadeOut, plain, fade(2), kBlack},
        {S::WhiteIn, plain, fade(1), kShown},
        {S::WhiteOut, plain, fade(3), kWhite},
        {S::FlashIn, plain, fade(4), kShown},
        {S::FlashOut, plain, fade(5), kWhite},
        {S::ZoomFadeIn, zoom, zoomFade(0), kShown},
        {S::ZoomFadeOut, zoom, zoomFade(2), kBlack},
        {S::ZoomWhiteIn, zoom, zoomFade(1), kShown},
        {S::ZoomWhiteOut, zoom, zoomFade(3), kWhite},
        {S::ZoomFlashIn, zoom, zoomFade(4), kShown},
        {S::ZoomFlashOut, zoom, zoomFade(5), kWhite},
        // Values left out keep the plain view; -999999 is the middle.
        {S::ZoomFadeIn, {kTime, 99999, 99999, -999999, -999999}, fade(0), kShown},
        {S::RotateFadeOut, {kTime, 99999, 99999, 99999, 99999, -999999}, fade(2), kBlack},
        {S::RotateFadeIn, rotate, rotateFade(0), kShown},
        {S::RotateFadeOut, rotate, rotateFade(2), kBlack},
        {S::RotateWhiteIn, rotate, rotateFade(1), kShown},
        {S::RotateWhiteOut, rotate, rotateFade(3), kWhite},
        {S::RotateFlashIn, rotate, rotateFade(4), kShown},
        {S::RotateFlashOut, rotate, rotateFade(5), kWhite},
        {S::MosaicIn, plain, mosaic(0), kShown},
        {S::MosaicOut, plain, mosaic(2), kBlack},
        {S::MosaicWhiteIn, plain, mosaic(1), kShown},
        {S::MosaicWhiteOut, plain, mosaic(3), kWhite},
        {S::MosaicFlashIn, plain, mosaic(4), kShown},
        {S::MosaicFlashOut, plain, mosaic(5), kWhite},
        // The slides out leave black whatever they fade to; so a load shows.
        {S::ScrollIn, direction, scroll(0), kShown},
        {S::ScrollOut, direction, scroll(2), kBlack},
        {S::ScrollWhiteIn, direction, scroll(1), kShown},
        {S::ScrollWhiteOut, direction, scroll(3), kBlack},
        {S::ScrollFlashIn, direction, scroll(4), kShown},
        {S::ScrollFlashOut, direction, scroll(5), kBlack},
        {S::ScrollSlideIn, direction, scroll(6), kShown},
        {S::ScrollSlideOut, direction, scroll(7), kBlack},
        {S::RuleIn, ruleWord, rule(0), kShown},
        {S::RuleOut, ruleWord, rule(2), kBlack},
        {S::RuleWhiteIn, ruleWord, rule(1), kShown},
        {S::RuleWhiteOut, ruleWord, rule(3), kWhite},
        // The turn ends on black even when it fades to white.
        {S::TurnIn, direction, turn(0), kShown},
        {S::TurnWhiteOut, direction, turn(3), kBlack},
        {S::TurnWhiteIn, direction, turn(2), kShown},
        {S::TurnOut, direction, turn(1), kBlack},
        {S::WaveIn, shifts, wave(0), kShown},
        {S::WaveOut, shifts, wave(2), kBlack},
        {S::WaveWhiteIn, shifts, wave(1), kShown},
        {S::WaveWhiteOut, shifts, wave(3), kWhite},
    };
}

// The command's transition draws as the expected one at its start and
// half-way; an out records the colour that its transition leaves on screen
// once it is gone, an in shows the screen again.
TEST_F(TransitionCommandsTest, EachCommandStartsItsTransitionAndRecordsTheScreenItLeaves) {
    for (const Case& c : OnePictureCases()) {
        SCOPED_TRACE(ScriptCommandName(static_cast<int32_t>(c.id)));
        GameState& gs = g_gameState;
        gs.ScreenHidden = 1;
        gs.ScreenHiddenColour = kUntouched;
        gs.VisualState.PictureIndex = 0;
        std::vector<int32_t> args = c.args;
        args.push_back(0);  // wait
        Run(static_cast<int32_t>(c.id), args);
        EXPECT_TRUE(WaitsForTransition());
        if (c.hidden == kShown) {
            EXPECT_EQ(gs.ScreenHidden, 0);
            EXPECT_EQ(gs.ScreenHiddenColour, kUntouched);
        } else {
            EXPECT_EQ(gs.ScreenHidden, 1);
            EXPECT_EQ(gs.ScreenHiddenColour, c.hidden);
        }

        ASSERT_TRUE(TransitionHandle);
        const CObjectHandle made(TransitionHandle.Get());
        TransitionHandle.Reset();
        CObject* expected = g_pObjectManager->Add(c.transition());
        ASSERT_EQ(typeid(*made.Get()), typeid(*expected));
        for (const int32_t steps : {0, 30}) {
            Draw(*made.Get(), made_, steps);
            Draw(*expected, expected_, steps);
            EXPECT_EQ(Misses(), 0) << "after " << steps << " steps";
        }

        expected->Kill();
        g_pObjectManager->DeleteKilled();
        ScreenFilled = 0;
        ScreenFillColour = kUntouched;
        made.Get()->Kill();
        g_pObjectManager->DeleteKilled();
        if (c.hidden == kShown) {
            EXPECT_EQ(ScreenFilled, 0);
        } else {
            EXPECT_EQ(ScreenFilled, 1);
            EXPECT_EQ(ScreenFillColour, gs.ScreenHiddenColour) << "a load would fill the screen otherwise";
        }
        EndTransitions();
    }
}

// Where each command's no-wait flag sits: after its time word and the
// arguments of its transition.
TEST_F(TransitionCommandsTest, TheNoWaitFlagFollowsEachCommandsArguments) {
    const auto flagAt = [](int32_t id) {
        if (id >= 124 && id <= 129) return 5;
        if (id == 130) return 9;
        if (id >= 131 && id <= 136) return 6;
        if (id == 137) return 11;
        if ((id >= 145 && id <= 150) || id == 152 || id == 153 || (id >= 157 && id <= 165)) return 2;
        if (id == 151 || id == 154 || (id >= 166 && id <= 170)) return 3;
        return 1;
    };
    for (int32_t id = 117; id <= 170; ++id) {
        SCOPED_TRACE(ScriptCommandName(id));
        for (int32_t at = 1; at <= 12; ++at) {
            std::vector<int32_t> args(13, 0);
            args[static_cast<size_t>(at)] = 1;
            Run(id, args);
            EXPECT_EQ(WaitsForTransition(), at != flagAt(id)) << "flag at " << at;
            EndTransitions();
        }
    }
}

// After an out, the record of an in or a cross says what the screen shows
// when it has run: a load must not fill a screen the play uncovered, with or
// without an event picture.
TEST_F(TransitionCommandsTest, AnInOrACrossRecordsTheFillTheScreenIsLeftWith) {
    for (const S id : {S::FadeIn, S::CurtainIn, S::RuleIn, S::CrossFade, S::RuleCrossFade, S::ScrollCrossFade,
                       S::ScrollCrossFadeBlend, S::MosaicCrossFade}) {
        SCOPED_TRACE(ScriptCommandName(static_cast<int32_t>(id)));
        for (const int32_t picture : {-1, 0}) {
            g_gameState.VisualState.PictureIndex = picture;
            g_gameState.ScreenHidden = 1;
            ScreenFilled = 1;
            Run(static_cast<int32_t>(id), {kTime, 0, 0, 0});
            const uint8_t filled = ScreenFilled;
            EndTransitions();
            if (picture >= 0) {
                EXPECT_EQ(g_gameState.ScreenHidden, 0);
            } else {
                EXPECT_EQ(g_gameState.ScreenHidden, filled) << "picture " << picture;
            }
        }
    }
}

TEST_F(TransitionCommandsTest, AQuickSkipRecordsOnlyButStopsAtAResetScene) {
    QuickSkipActive = 1;
    Run(static_cast<int32_t>(S::WhiteOut), {kTime, 0});
    EXPECT_EQ(g_gameState.ScreenHidden, 1);
    EXPECT_EQ(g_gameState.ScreenHiddenColour, kWhite);
    EXPECT_FALSE(TransitionHandle);
    EXPECT_FALSE(WaitsForTransition());
    Run(static_cast<int32_t>(S::WaitFade), {});
    EXPECT_FALSE(WaitsForTransition());
    Run(static_cast<int32_t>(S::ResetScene), {50, 1});
    EXPECT_FALSE(WaitsForTransition()) << "no-wait flag";
    Run(static_cast<int32_t>(S::ResetScene), {50, 0});
    EXPECT_TRUE(WaitsForTransition());
    QuickSkipActive = 0;

    g_pMain->SetWait(WaitState::Run);
    Run(static_cast<int32_t>(S::WaitFade), {});
    EXPECT_TRUE(WaitsForTransition());
}

// Every command of the family with all-zero, extreme and odd-text
// arguments, played and quick-skipped, its transition run and drawn for a
// few frames: none may crash, hang or read out of bounds (the sanitizer
// build runs this too).
TEST_F(TransitionCommandsTest, NoArgumentsFromAScriptBreakAnyCommand) {
    std::initializer_list<int32_t> ids = {117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
                                          131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
                                          145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158,
                                          159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172};
    ForEachOddArgument(ids, [&](int32_t id, int32_t v, const std::string& text) {
        for (const uint8_t skip : {0, 1}) {
            QuickSkipActive = skip;
            Run(id, std::vector<int32_t>(CommandCall::kArgumentCount, v), text);
            QuickSkipActive = 0;
            // The scene reset takes the scene down under its fade even in a
            // quick skip; every other command only records then.
            if (skip && id != static_cast<int32_t>(S::ResetScene)) {
                EXPECT_FALSE(TransitionHandle);
            }
            for (int32_t pass = 0; pass < 3; ++pass) {
                g_pObjectManager->CommitNew();
                g_pObjectManager->UpdateAll(SkipMaskForPass(pass));
                g_pObjectManager->DeleteKilled();
                g_pObjectManager->RenderFrame(made_, 0, 0, true, true);
            }
            EndTransitions();
        }
    });
}

}  // namespace
