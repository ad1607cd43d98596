// The stand commands: what they record, the stands they bring in, change,
// swap and take away, their times scaled by the effect speed, their waits and
// questions, the rebuild of the stands from their records, and that no
// argument from a script can break them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/action_object.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/spm_file.h"
#include "scene/stand.h"
#include "script/command_dispatcher.h"
#include "script/stand_control.h"
#include "script/wait_state.h"
#include "command_call.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

SpmPart Part(int32_t image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    SpmPart p;
    p.image = image;
    p.dstLeft = left, p.dstTop = top, p.dstRight = right, p.dstBottom = bottom;
    p.srcLeft = p.srcTop = 0;
    p.srcRight = right - left;
    p.srcBottom = bottom - top;
    return p;
}

class StandCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseSmallScreenWithCaches();
        CMemorySurface picture;
        ASSERT_TRUE(picture.Create(8, 8, SurfaceKind::Texture));
        picture.Clear(0xFFC00000u);
        ASSERT_TRUE(picture.SavePNG(folder_.EnginePath() + "\\body.png", true));
        SpmContent set;
        set.imageNames = {"body.png"};
        set.patterns.resize(2);
        for (SpmPattern& p : set.patterns) {
            p.parts = {Part(0, -4, -8, 4, 0)};
            p.head.partCount = 1;
        }
        const std::vector<uint8_t> bytes = WriteSpm(set);
        folder_.WriteFile("stand.spm", std::string(bytes.begin(), bytes.end()));
        CharImageTable.assign(4, CharImageDef{});
        for (CharImageDef& e : CharImageTable) e.standSprite = "stand.spm";
        CharImageTable[1].standPattern = 1;
        CharImageTable[3].standSprite = "missing.spm";
        // Slot 2 is a leaving position; slots from 4 have no entry.
        StandPositionTable = {{10, 40, 0}, {30, 40, 0}, {50, 40, 1}, {20, 30, 0}};
        g_settings[SettingId::EffectSpeed] = 16;
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        ShowScene();
    }
    void TearDown() override {
        CharImageTable.clear();
        StandPositionTable.clear();
        g_settings[SettingId::EffectSpeed] = 0;
        ScriptWorld::TearDown();
    }

    // Something shown, so that the scene can be seen.
    void ShowScene() {
        auto* picture = new CActionObject(0, 0);
        g_pObjectManager->Add(picture);
        g_pObjectManager->CommitNew();
        VisualHandle = picture;
    }
    int32_t Run(S id, const std::vector<int32_t>& args, const std::vector<std::string>& texts = {}) {
        return CallBody(id, args, texts);
    }
    // A stand in the slot at once, with no wait.
    CStand* Bring(int32_t slot, int32_t image = 0, int32_t x = 0, int32_t y = 0) {
        Run(S::ChangeStand, {slot, image, x, y, 100, 0, 0, 1, 0, 0, 0, 0});
        g_pObjectManager->CommitNew();
        return LiveStand(slot);
    }
    void Pass(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    // Passes until the script's wait ends, at most a limit.
    int32_t PassesUntilRun(int32_t limit = 400) {
        for (int32_t n = 0; n < limit; ++n) {
            g_pMain->UpdateWaitState();
            if (g_pMain->Wait != WaitState::Stand) return n;
            Pass();
        }
        return limit;
    }
    // Passes while the channel runs, at most a limit.
    template <class Running>
    int32_t PassesWhile(CStand* s, Running running) {
        int32_t n = 0;
        while (running(*s) && n < 1000) {
            Pass();
            ++n;
        }
        return n;
    }
    const StandRecord& Record(int32_t slot) { return g_gameState.Stands[slot]; }

};

// Every command of the family with all-zero, extreme and odd-text
// arguments, with and without a live stand and a quick skip: none may
// crash, hang or read out of bounds (the sanitizer build runs this too).
TEST_F(StandCommandsTest, NoArgumentsFromAScriptBreakAnyCommand) {
    std::vector<int32_t> ids;
    for (int32_t id = 220; id <= 276; ++id) ids.push_back(id);
    struct Profile {
        std::vector<int32_t> a;
        std::string s;
    };
    std::vector<Profile> profiles;
    // Slot 0 holds a stand when a command comes; slot 5 (no table entry)
    // does not.
    for (const int32_t v : kOddIntegers) {
        profiles.push_back({std::vector<int32_t>(32, v), ""});
        for (const int32_t slot : {0, 5}) {
            std::vector<int32_t> a(32, v);
            a[0] = slot;
            profiles.push_back({a, ""});
        }
    }
    for (const std::string& t : kOddTexts) {
        for (const int32_t rest : {0, 1}) {
            std::vector<int32_t> a(32, rest);
            profiles.push_back({a, t});
            a[0] = 5;
            profiles.push_back({a, t});
        }
    }
    CMemorySurface target;
    ASSERT_TRUE(target.Create(64, 48, SurfaceKind::RenderTexture));
    for (int32_t skip = 0; skip <= 1; ++skip) {
        for (const int32_t id : ids) {
            for (const Profile& p : profiles) {
                SCOPED_TRACE(testing::Message() << ScriptCommandName(id) << " a1 " << p.a[1] << " skip " << skip);
                QuickSkipActive = 0;
                Bring(0);
                Bring(1, 1);
                QuickSkipActive = static_cast<uint8_t>(skip);
                Run(static_cast<S>(id), p.a, std::vector<std::string>(32, p.s));
                QuickSkipActive = 0;
                g_pObjectManager->CommitNew();
                Pass(3);
                g_pObjectManager->RenderFrame(target, 0, 0, true, true);
                // Whatever the command did, the wait it set ends once the
                // stands are gone.
                Run(S::ClearStand, {-1, 0});
                Pass();
                g_pMain->UpdateWaitState();
                EXPECT_NE(g_pMain->Wait, WaitState::Stand);
                g_pMain->SetWait(WaitState::Run);
                // Stands that leave on their own, and the picture.
                g_pObjectManager->KillAll();
                g_pObjectManager->DeleteKilled();
                ShowScene();
            }
        }
    }
}

// A stand command's time is scaled by the player's effect speed unless the
// game fixes the speed: time 100 is 120, 60 and 0 frames at speeds 0, 16
// and 32, and 60 with the fixed speed whatever the setting.
TEST_F(StandCommandsTest, TimesScaleWithTheEffectSpeedUnlessTheSpeedIsFixed) {
    const struct {
        int32_t speed;
        uint8_t fixed;
        int32_t frames;
    } cases[] = {{0, 0, 120}, {16, 0, 60}, {32, 0, 0}, {0, 1, 60}, {32, 1, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " fixed " << int{c.fixed});
        g_settings[SettingId::EffectSpeed] = c.speed;
        g_gameState.FixedEffectSpeed = c.fixed;
        CStand* s = Bring(0);
        ASSERT_NE(s, nullptr);
        Run(S::MoveStand, {0, 100, 5, 0, 0, 1});
        EXPECT_EQ(g_pMain->Wait, WaitState::Stand);
        EXPECT_EQ(PassesWhile(s, [](CStand& o) { return o.IsMoveRunning(); }), c.frames);
        EXPECT_EQ(s->GetX(), 15);
        g_pMain->SetWait(WaitState::Run);
        // The fade-in of a new stand is scaled the same way.
        Run(S::ChangeStand, {1, 0, 0, 0, 100, 0, 100, 1, 0, 0, 0, 0});
        g_pObjectManager->CommitNew();
        EXPECT_EQ(PassesWhile(LiveStand(1), [](CStand& o) { return o.IsFadeRunning(); }), c.frames);
        Run(S::ClearStand, {-1, 0});
        Pass();
    }
    g_gameState.FixedEffectSpeed = 0;
}

// ChangeStand on a free slot writes a whole record; on a used one only the
// picture, and the colour effect when one is given. A running transition
// goes first, and the script waits for the stand to come in.
TEST_F(StandCommandsTest, ChangeStandWritesAFreshRecordOrOnlyThePictureAndWaits) {
    auto* transition = new CActionObject(0, 0);
    g_pObjectManager->Add(transition);
    TransitionHandle = transition;
    Run(S::ChangeStand, {3, 1, 7, -2, 50, 6, 50, 0, 4, 11, 12, 13});
    EXPECT_TRUE(transition->IsDead());
    const StandRecord& r = Record(3);
    EXPECT_EQ(r.Image, 1);
    EXPECT_EQ(r.X, 7);
    EXPECT_EQ(r.Y, -2);
    EXPECT_EQ(r.ViewDepth, 128);
    EXPECT_EQ(r.FadeMode, 128);
    EXPECT_EQ(r.FadeAlpha, 256);
    EXPECT_EQ(r.ZoomX, 256);
    EXPECT_EQ(r.ZoomY, 256);
    EXPECT_EQ(r.ColourEffect, 4);
    EXPECT_EQ(r.EffectValues[2], 13);
    EXPECT_EQ(g_pMain->Wait, WaitState::Stand);
    EXPECT_EQ(g_pMain->WaitStandNumber, 3);
    g_pObjectManager->CommitNew();
    CStand* s = LiveStand(3);
    ASSERT_NE(s, nullptr);
    // Slide kind 6 from 8 right and 12 up of (20 + 7, 30 - 2).
    EXPECT_EQ(s->GetX(), 27 + 8);
    EXPECT_EQ(s->GetY(), 28 - 12);
    EXPECT_EQ(PassesUntilRun(), 30);
    EXPECT_EQ(s->GetX(), 27);

    // Used: a new picture cross-dissolves, the effect stays without one.
    Run(S::ChangeStand, {3, 0, 99, 99, 10, 0, 50, 1, 0, 0, 0, 0});
    EXPECT_EQ(r.Image, 0);
    EXPECT_EQ(r.X, 7);
    EXPECT_EQ(r.ColourEffect, 4);
    EXPECT_EQ(LiveStand(3), s);
    EXPECT_TRUE(s->IsDissolving());
    EXPECT_EQ(s->GetNumber(), 0);
    Run(S::ChangeStandSimple, {3, 1, 0, 0, 1, 2, 5, 6, 7});
    EXPECT_EQ(r.ColourEffect, 2);
    EXPECT_EQ(r.EffectValues[0], 5);

    // A hidden scene: the stand is there at once and nothing waits.
    VisualHandle.Reset();
    Run(S::ChangeStand, {0, 0, 0, 0, 100, 3, 100, 0, 0, 0, 0, 0});
    g_pObjectManager->CommitNew();
    EXPECT_NE(g_pMain->Wait, WaitState::Stand);
    ASSERT_NE(LiveStand(0), nullptr);
    EXPECT_EQ(LiveStand(0)->GetAlpha(), 256);
    EXPECT_EQ(LiveStand(0)->GetY(), 40);
}

// SetStand leaves an invisible stand, in the play and in its record, until
// a fade shows it: FadeStand(slot, 50, 3, 100) runs 30 frames at speed 16.
TEST_F(StandCommandsTest, SetStandLeavesAnInvisibleStandThatAFadeShows) {
    Run(S::SetStand, {1, 0, 4, 5, 100, 0, 0, 0, 0});
    g_pObjectManager->CommitNew();
    CStand* s = LiveStand(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetAlpha(), 0);
    EXPECT_EQ(s->GetX(), 34);
    EXPECT_EQ(Record(1).FadeAlpha, 0);
    EXPECT_NE(g_pMain->Wait, WaitState::Stand);
    Run(S::FadeStand, {1, 50, 3, 100, 0, 1});
    EXPECT_EQ(Record(1).FadeAlpha, 256);
    EXPECT_EQ(Record(1).FadeMode, static_cast<int32_t>(DrawMode::Blend));
    EXPECT_EQ(PassesUntilRun(), 30);
    EXPECT_EQ(s->GetAlpha(), 256);
    // Again on the used slot: the old stand goes when idle, a new one stands
    // invisible in its place, and the record says so too.
    Run(S::SetStandSimple, {1, 1, 0, 0, 0, 0});
    g_pObjectManager->CommitNew();
    EXPECT_TRUE(s->IsDead());
    ASSERT_NE(LiveStand(1), nullptr);
    EXPECT_EQ(LiveStand(1)->GetAlpha(), 0);
    EXPECT_EQ(LiveStand(1)->GetNumber(), 1);
    EXPECT_EQ(Record(1).FadeAlpha, 0);
    EXPECT_EQ(Record(1).X, 4);
}

// Swapping exchanges the records and the live stands, each moving to the
// other's table position; a swap onto a leaving position frees that record
// and the stand leaves once it gets there.
TEST_F(StandCommandsTest, SwapExchangesRecordsAndStandsAndALeavingPositionFreesTheRecord) {
    CStand* a = Bring(0, 0, 1, 0);
    CStand* b = Bring(1, 1, 2, 0);
    Run(S::SwapStand, {0, 1, 50, 0});
    EXPECT_EQ(Record(0).Image, 1);
    EXPECT_EQ(Record(0).X, 2);
    EXPECT_EQ(Record(1).Image, 0);
    EXPECT_EQ(LiveStand(0), b);
    EXPECT_EQ(LiveStand(1), a);
    EXPECT_EQ(g_pMain->Wait, WaitState::Stand);
    EXPECT_EQ(g_pMain->WaitStandNumber, 1);
    EXPECT_EQ(PassesUntilRun(), 30);
    // Each keeps its own offsets at the other's entry.
    EXPECT_EQ(a->GetX(), 31);
    EXPECT_EQ(b->GetX(), 12);

    // Onto the leaving position 2.
    Run(S::SwapStand, {1, 2, 50, 1});
    EXPECT_EQ(Record(2).Image, -1);
    EXPECT_EQ(Record(1).Image, -1);
    EXPECT_EQ(LiveStand(2), a);
    Pass(30);
    EXPECT_EQ(LiveStand(2), nullptr);

    // With itself: no record changes.
    Bring(3, 1, 6, 0);
    const StandRecord before = Record(3);
    Run(S::SwapStand, {3, 3, 50, 1});
    EXPECT_EQ(std::memcmp(&before, &Record(3), sizeof before), 0);
    EXPECT_NE(LiveStand(3), nullptr);

    // Only the second slot has a stand: it still goes with its record.
    Run(S::ClearStand, {-1, 0});
    CStand* lone = Bring(1, 0, 0, 0);
    Run(S::SwapStand, {0, 1, 0, 1});
    EXPECT_EQ(Record(0).Image, 0);
    EXPECT_EQ(LiveStand(0), lone);
    EXPECT_EQ(lone->GetX(), 10);
}

// DelStand: a stand fades away and the script waits until it is gone; with
// no wait the slot is free for the next stand at once; for all stands the
// first one names the wait; a hidden scene or a quick skip takes them at
// once. ClearStand takes them without leaving.
TEST_F(StandCommandsTest, DelAndClearTakeStandsAwayWithAndWithoutLeaving) {
    CStand* s = Bring(0);
    Run(S::DelStand, {0, 1, 50, 0});
    EXPECT_EQ(Record(0).Image, -1);
    EXPECT_EQ(LiveStand(0), s);
    EXPECT_EQ(g_pMain->StandWait, static_cast<int32_t>(StandWaitKind::Gone));
    EXPECT_EQ(PassesUntilRun(), 30);
    EXPECT_EQ(LiveStand(0), nullptr);

    s = Bring(0);
    Run(S::DelStand, {0, 0, 50, 1});
    EXPECT_NE(g_pMain->Wait, WaitState::Stand);
    EXPECT_EQ(LiveStand(0), nullptr);
    EXPECT_FALSE(s->IsDead());  // still fading on its own
    Pass(31);

    Bring(1);
    Bring(3);
    Bring(5);
    Run(S::DelStand, {-1, 0, 50, 0});
    EXPECT_EQ(g_pMain->WaitStandNumber, 1);
    for (const int32_t n : {1, 3, 5}) EXPECT_EQ(Record(n).Image, -1);
    EXPECT_EQ(PassesUntilRun(), 30);
    for (const int32_t n : {1, 3, 5}) EXPECT_EQ(LiveStand(n), nullptr);

    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        s = Bring(0);
        if (hidden) VisualHandle.Reset();
        QuickSkipActive = hidden ? 0 : 1;
        Run(S::DelStand, {0, 1, 50, 0});
        QuickSkipActive = 0;
        EXPECT_TRUE(s->IsDead());
        EXPECT_NE(g_pMain->Wait, WaitState::Stand);
        ShowScene();
    }

    s = Bring(0);
    Run(S::ClearStand, {0, 0});
    EXPECT_TRUE(s->IsDead());
    EXPECT_EQ(Record(0).Image, -1);
    s = Bring(0);
    s->StartFade(10, 0, DrawMode::Blend, 0);
    Run(S::ClearStand, {0, 1});
    EXPECT_FALSE(s->IsDead());
    EXPECT_EQ(LiveStand(0), nullptr);
    Pass(10);
    EXPECT_EQ(Record(0).Image, -1);
}

// The rebuild after a load: every channel at the target its record holds,
// the cycles running again, nothing for a free record or a missing picture.
TEST_F(StandCommandsTest, TheRebuildMakesTheStandsTheirRecordsHold) {
    StandRecord& r = g_gameState.Stands[1];
    r = StandRecord{};
    r.Image = 1;
    r.X = 3;
    r.Y = -4;
    r.FadeMode = static_cast<int32_t>(DrawMode::Add);
    r.FadeAlpha = 200;
    r.ZoomX = 300;
    r.ZoomY = 128;
    r.ViewDepth = 512;
    r.Angle = 16384;
    r.TurnX = 100;
    r.TurnY = 200;
    r.ShakeFlags = 4;
    r.ShakeAmplitude = 3;
    r.ShakePeriod = 2;
    r.NoiseAmplitude = 2;
    r.NoiseProbability = 50;
    r.Axis = 1;
    r.BlinkFrames = 20;
    r.BlinkLevel1 = 0;
    r.BlinkLevel2 = 256;
    r.ZoomCycleFrames = 30;
    r.ZoomCycleFromX = 200;
    r.ZoomCycleToX = 300;
    g_gameState.Stands[2].Image = 3;  // its sprite set is missing
    g_gameState.Stands[4].Image = 9;  // past the picture table
    RebuildStands();
    g_pObjectManager->CommitNew();
    CStand* s = LiveStand(1);
    ASSERT_NE(s, nullptr);
    for (const int32_t n : {0, 2, 3, 4}) EXPECT_EQ(LiveStand(n), nullptr) << n;
    EXPECT_EQ(s->GetNumber(), 1);
    EXPECT_EQ(s->GetX(), 33);
    EXPECT_EQ(s->GetY(), 36);
    EXPECT_EQ(s->GetAlpha(), 200);
    EXPECT_EQ(s->drawFlags, static_cast<int32_t>(DrawMode::Add));
    EXPECT_EQ(s->zoomX.GetValue(), 300);
    EXPECT_EQ(s->zoomY.GetValue(), 128);
    EXPECT_EQ(s->view.GetValue(), 512);
    EXPECT_EQ(s->rotate.GetValue(), 16384);
    EXPECT_EQ(s->turnX.GetValue(), 100);
    EXPECT_EQ(s->turnY.GetValue(), 200);
    EXPECT_EQ(s->shakeAmplitude.GetValue(), 3);
    EXPECT_EQ(s->noiseAmplitude.GetValue(), 2);
    EXPECT_EQ(s->distortAxis, 1);
    EXPECT_TRUE(s->IsBlinkRunning());
    EXPECT_TRUE(s->IsZoomCycleRunning());
    EXPECT_FALSE(s->IsRotateCycleRunning());
    // Nothing but the cycles moves: the stand is idle for a wait.
    EXPECT_FALSE(s->IsActionRunning());
}

// The questions: the record, the table, and the live stand's place and
// size, built for the question during a quick skip; 0 without a stand.
TEST_F(StandCommandsTest, QuestionsAnswerFromTheRecordTheTableAndTheLiveStand) {
    EXPECT_EQ(Run(S::GetStandX, {0}), 0);
    EXPECT_EQ(Run(S::GetStandWidth, {0}), 0);
    EXPECT_EQ(Run(S::ExistStand, {0}), 0);
    EXPECT_EQ(Run(S::GetStandImage, {0}), -1);
    Bring(1, 0, 5, 6);
    EXPECT_EQ(Run(S::ExistStand, {1}), 1);
    EXPECT_EQ(Run(S::GetStandBaseX, {1}), 5);
    EXPECT_EQ(Run(S::GetStandBaseY, {1}), 6);
    EXPECT_EQ(Run(S::GetStandTableX, {1}), 30);
    EXPECT_EQ(Run(S::GetStandTableY, {1}), 40);
    EXPECT_EQ(Run(S::GetStandTableX, {7}), 0);
    EXPECT_EQ(Run(S::GetStandTableY, {-1}), 0);
    // The record's offset, the table and the picture's own offset (-4, -8).
    EXPECT_EQ(Run(S::GetStandX, {1}), 5 + 30 - 4);
    EXPECT_EQ(Run(S::GetStandY, {1}), 6 + 40 - 8);
    EXPECT_EQ(Run(S::GetStandXLogged, {1}), 35 + 30 - 4);
    EXPECT_EQ(Run(S::GetStandYLogged, {1}), 46 + 40 - 8);
    EXPECT_EQ(Run(S::GetStandWidth, {1}), 8);
    EXPECT_EQ(Run(S::GetStandHeight, {1}), 8);
    // A quick skip that made no stand still answers as the play would.
    QuickSkipActive = 1;
    Run(S::ChangeStand, {4, 0, 1, 2, 100, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(LiveStand(4), nullptr);
    EXPECT_EQ(Run(S::GetStandWidth, {4}), 8);
    EXPECT_EQ(Run(S::GetStandX, {4}), 1 + 0 - 4);
    QuickSkipActive = 0;
    EXPECT_EQ(LiveStand(4), nullptr);
    Run(S::HideFace, {});
    EXPECT_EQ(g_gameState.FaceHidden, 1);
    Run(S::ShowFace, {});
    EXPECT_EQ(g_gameState.FaceHidden, 0);
}

// A wait with the queue flag holds the stand's later work instead of the
// script; without it the script waits for that channel only.
TEST_F(StandCommandsTest, WaitsHoldTheScriptOrTheStandsQueue) {
    CStand* s = Bring(0);
    Run(S::ZoomStand, {0, 50, 200, 200, 0, 0});
    Run(S::WaitMoveStand, {0, 0});
    EXPECT_EQ(PassesUntilRun(), 0);
    Run(S::WaitZoomStand, {0, 0});
    EXPECT_EQ(PassesUntilRun(), 30);
    Run(S::RotateStand, {0, 50, 90, 0, 0});
    Run(S::WaitRotateStand, {0, 1});
    EXPECT_NE(g_pMain->Wait, WaitState::Stand);
    Run(S::FadeStand, {0, 50, 3, 0, 1, 0});
    Pass(29);
    EXPECT_EQ(s->GetAlpha(), 256);  // held behind the rotation
    Pass(35);
    EXPECT_EQ(s->GetAlpha(), 0);
    // Waiting for every slot: as long as any stand runs.
    Bring(3);
    Run(S::ViewStand, {3, 50, 50, 0, 0});
    Run(S::WaitStand, {-1, 0});
    EXPECT_EQ(PassesUntilRun(), 30);
}

// The speaker's stand takes the new expression: cross-dissolving over the
// scaled 12 frames, or made again at once while the scene cannot be seen.
TEST_F(StandCommandsTest, TheSpeakersStandChangesExpression) {
    CStand* s = Bring(0);
    ChangeStandExpression(0, 1);
    EXPECT_EQ(Record(0).Image, 1);
    EXPECT_EQ(LiveStand(0), s);
    EXPECT_EQ(PassesWhile(s, [](CStand& o) { return o.IsActionRunning(); }), 12);
    VisualHandle.Reset();
    ChangeStandExpression(0, 0);
    g_pObjectManager->CommitNew();
    EXPECT_TRUE(s->IsDead());
    ASSERT_NE(LiveStand(0), nullptr);
    EXPECT_EQ(LiveStand(0)->GetNumber(), 0);
    EXPECT_EQ(LiveStand(0)->GetAlpha(), 256);
}

}  // namespace
