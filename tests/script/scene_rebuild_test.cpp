// The scene made again from the game state, and the scene taken down: what
// each kind of record brings back, the script's place and wait, the view
// that wins over the picture's presets, and what a clear frees or keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/se.h"
#include "audio/sound_device.h"
#include "audio/sound_handles.h"
#include "audio/wave_manager.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface_manager.h"
#include "scene/buffer_object.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/speed_line_manager.h"
#include "script/call_object.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/choice/select_menu.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/system_ui_state.h"
#include "test_wave.h"
#include "text/message_handles.h"
#include "command_call.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

// Tests run in three steps: Record or direct writes fill g_gameState, Rebuild makes live objects
// from those records, and Pass steps the frames that fades need. Records and live objects are
// separate, so a test can drop one and keep the other.
class SceneRebuildTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseSmallScreenWithCaches();
        ASSERT_TRUE(sound_.Create());
        g_pWaveManager = new CWaveManager();
        savedSettings_ = g_settings;
        g_settings[SettingId::SEVolume] = 32;
        // At 16 the transition speed leaves effect times unscaled, so the 50 hundredths of a
        // rebuild's fade last 30 frames in the tests below.
        g_settings[SettingId::TransitionSpeed] = 16;
        folder_.WriteFile("se.wav", Wave(200000, 300));
        // The sound is named without its extension, although the file written is se.wav.
        se_ = folder_.EnginePath() + "\\se";
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        // Clearing comes last, so whatever the steps above recorded is gone and each test starts
        // from free records.
        ClearGameState(g_gameState, 64, 48);
    }
    void TearDown() override {
        // Objects are killed and deleted while the wave manager still exists, so that no sound
        // object outlives it. The settings go back last, after the base fixture is done with its
        // own clean-up.
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        ScriptWorld::TearDown();
        delete g_pWaveManager;
        g_pWaveManager = nullptr;
        g_settings = savedSettings_;
    }

    int32_t Run(S id, const std::vector<int32_t>& args, const std::vector<std::string>& texts = {}) {
        return CallBody(Main(), id, args, texts);
    }
    // Commands as a quick skip runs them: records only.
    void Record(const std::function<void()>& commands) {
        // The flag is up only while the commands run; the rebuilds and frames that follow run
        // without it.
        QuickSkipActive = 1;
        commands();
        QuickSkipActive = 0;
    }
    // One frame is update, commit, delete. An object killed during the update is therefore gone,
    // and its handles are empty, by the end of the same pass; the frame counts in the fade tests
    // rely on this.
    void Pass(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    void Rebuild(bool keepScript) {
        g_pMain->RebuildScene(keepScript ? 1 : 0);
        // New objects are committed but no frame is passed, so checks made straight after a
        // rebuild see fades at their starting values.
        g_pObjectManager->CommitNew();
    }
    // An object that is killed but not yet deleted still sits behind its handle; this treats it as
    // absent, like an empty handle.
    static CObject* Live(CObjectHandle& h) { return h && !h->IsDead() ? h.Get() : nullptr; }

    // As a member the device is destroyed only after TearDown, when the sound objects and the wave
    // manager that use it are already gone.
    CDSound sound_;
    std::string se_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
};

TEST_F(SceneRebuildTest, EachKindOfRecordComesBackAsItWasLeft) {
    struct Case {
        const char* name;
        std::function<void()> record;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"script object with its channels at their targets",
         [&] {
             // The colour object is given by its corners, so 10 to 40 makes it 30 pixels wide. The
             // channel commands after it carry a time of 100, yet the rebuild has to show their
             // end values at once.
             Run(S::SetColorObject, {5, 10, 20, 40, 60, 255, 0, 0, 0});
             Run(S::MoveObject, {5, 100, 30, 40});
             Run(S::ZoomObject, {5, 100, 50, 200});
             Run(S::RotateObject, {5, 100, 90});
             Run(S::FadeObject, {5, 100, 3, 50});
             Run(S::ClipObject, {5, 100, 1, 2, 3, 4});
             // The large negative number stands for a centre that is not given, so the horizontal
             // centre falls back to half the width, 15, while the vertical one takes the 7.
             Run(S::ZoomCenterObject, {5, -999999, 7});
             Run(S::OffsetObject, {5, 3, 4});
             Run(S::ButtonObject, {5, 0, 1, 0, 1}, {"", "yes"});
         },
         [] {
             CScriptObject* o = LiveScriptObject(5);
             ASSERT_NE(o, nullptr);
             EXPECT_EQ(o->GetX(), 30);
             EXPECT_EQ(o->GetY(), 40);
             EXPECT_FALSE(o->IsActionRunning());
             // Zoom and alpha count 256 as 100 %, angles count 65536 as a full turn: 50 % gives
             // 128, 200 % gives 512 and 90 degrees gives 16384.
             EXPECT_EQ(o->zoomX.GetValue(), 128);
             EXPECT_EQ(o->zoomY.GetValue(), 512);
             EXPECT_EQ(o->rotate.GetValue(), 16384);
             EXPECT_EQ(o->GetDrawFlags(), static_cast<int32_t>(DrawMode::Blend));
             EXPECT_EQ(o->GetAlpha(), 128);
             // The clip is recorded as a corner and a size but held as edges: 1 + 3 = 4 for the
             // right and 2 + 4 = 6 for the bottom.
             EXPECT_EQ(o->clipRight.GetValue(), 4);
             EXPECT_EQ(o->clipBottom.GetValue(), 6);
             EXPECT_EQ(o->zoomCentreX, 15) << "half of the 30 pixels";
             EXPECT_EQ(o->zoomCentreY, 7);
             EXPECT_EQ(o->drawOffsetX, 3);
             EXPECT_EQ(o->selectable, 1);
             EXPECT_EQ(o->pixelHit, 1);
         }},
        {"script object with its cycles running again",
         [&] {
             Run(S::SetColorObject, {6, 0, 0, 8, 8, 0, 255, 0, 0});
             // A cycle has no end value to jump to, so unlike the channels in the row above it has
             // to be running after the rebuild. The pause is recorded too and comes back as
             // frozen.
             Run(S::BlinkObject, {6, 100, 0, 100});
             Run(S::RotateCycleObject, {6, 100, 0, 90});
             Run(S::PauseAllObject, {1});
         },
         [] {
             CScriptObject* o = LiveScriptObject(6);
             ASSERT_NE(o, nullptr);
             EXPECT_TRUE(o->IsBlinkRunning());
             EXPECT_TRUE(o->IsRotateCycleRunning());
             EXPECT_EQ(o->frozen, 1);
         }},
        {"copy object from its pixels",
         [&] {
             Run(S::SetColorObject, {7, 0, 0, 2, 3, 0, 0, 0, 0});
             ScriptObjectRecord& r = g_gameState.ScriptObjects[7];
             r.HasPixels = 1;
             // The copy holds one value for each pixel of the 2 x 3 object, hence 6. HasPixels
             // marks the record as one whose image comes from this copy.
             ObjectImageCopies[7].assign(6, 0xFF102030u);
         },
         [] {
             CScriptObject* o = LiveScriptObject(7);
             ASSERT_NE(o, nullptr);
             EXPECT_EQ(o->GetWidth(), 2);
             EXPECT_EQ(o->GetHeight(), 3);
         }},
        {"buffer",
         [] {
             BufferRecord& r = g_gameState.Buffers[4];
             r.BufferKind = static_cast<int32_t>(BufferKind::Image);
             // The fixture writes no such image; the row asks only that the buffer object exists
             // again with its kind.
             SetFieldText(r.Name, "missing.png");
         },
         [] {
             auto* b = static_cast<CBufferObject*>(Live(BufferHandles[4]));
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->GetKind(), static_cast<int32_t>(BufferKind::Image));
         }},
        {"sound effect channel, fading in from silence",
         [&] {
             SeChannelState& r = g_gameState.SeChannels[2];
             SetFieldText(r.Name, se_);
             r.Volume = 80;
             r.Pan = -20;
             r.Frequency = 100;
         },
         [&] {
             auto* se = static_cast<CSE*>(Live(g_soundHandles.se[2]));
             ASSERT_NE(se, nullptr);
             // The recorded volume is where the fade ends, not where it starts, while the pan
             // applies at once.
             EXPECT_EQ(se->VolumePercent(), 0);
             EXPECT_EQ(se->PanPercent(), -20);
             Pass(30);
             EXPECT_EQ(se->VolumePercent(), 80) << "50 hundredths are 30 frames";
         }},
        {"speed lines, fading in to the recorded alpha",
         [] { g_gameState.SpeedLineState = {10, 0, 4, 8, 8, 200, 0xFFFFFF}; },
         [&] {
             auto* lines = static_cast<CSpeedLineManager*>(Live(SpeedLineManagerHandle));
             ASSERT_NE(lines, nullptr);
             // Only the alpha fades. The rate has its recorded value from the first frame.
             EXPECT_EQ(lines->alpha.GetValue(), 0);
             EXPECT_EQ(lines->rate.GetValue(), 10);
             Pass(30);
             EXPECT_EQ(lines->alpha.GetValue(), 200);
         }},
        {"no speed lines for a rate of 0", [] { g_gameState.SpeedLineState = {0, 0, 4, 8, 8, 200, 0}; },
         [] { EXPECT_FALSE(SpeedLineManagerHandle); }},
        {"message window", [] { g_gameState.MessageWindowKind = 0; },
         [] { EXPECT_TRUE(g_messageHandles.window); }},
        {"free records make nothing", [] {},
         [] {
             for (int32_t n = 0; n < kScriptObjectCount; ++n) ASSERT_EQ(LiveScriptObject(n), nullptr) << n;
             for (CObjectHandle& h : BufferHandles) EXPECT_FALSE(h);
             for (CObjectHandle& h : g_soundHandles.se) EXPECT_FALSE(h);
             EXPECT_FALSE(g_messageHandles.window);
             EXPECT_FALSE(SpeedLineManagerHandle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(c.record);
        Rebuild(true);
        // An ASSERT that fails inside the check leaves only that lambda, so the clean-up below
        // still runs and the next row starts fresh.
        c.check();
        g_pMain->ClearScene(0, 1);
        // One frame is enough here, because a clear with a time of 0 ends its sound fades within a
        // single frame.
        Pass();
        ClearGameState(g_gameState, 64, 48);
    }
}

// Objects drawn over the screen fade would show at once; they fade in with
// it instead.
TEST_F(SceneRebuildTest, ObjectsOverTheScreenFadeFadeInThemselves) {
    for (const int32_t attribute : {0, ObjectAttr::NoCapture, ObjectAttr::Overlay, ObjectAttr::System}) {
        SCOPED_TRACE(attribute);
        Record([&] {
            Run(S::SetColorObject, {1, 0, 0, 8, 8, 0, 0, 255, attribute});
            Run(S::FadeObject, {1, 0, 3, 100});
        });
        Rebuild(true);
        CScriptObject* o = LiveScriptObject(1);
        ASSERT_NE(o, nullptr);
        // Only attribute 0 shows its recorded alpha at once, 100 % being 256. The other three
        // start at 0 and climb to the same 256 over 30 frames.
        EXPECT_EQ(o->GetAlpha(), attribute == 0 ? 256 : 0);
        Pass(30);
        EXPECT_EQ(o->GetAlpha(), 256);
        EXPECT_EQ(o->GetDrawFlags(), static_cast<int32_t>(DrawMode::Blend));
        g_pMain->ClearScene(0, 1);
        Pass();
    }
}

TEST_F(SceneRebuildTest, TheScriptResumesAtItsBlockWithItsRegisters) {
    Write("story.bin", ScriptBuilder().Bank(3).Block(0).Set(0, 1).Block(1).Set(1, 2).End());
    Write("calls.bin", ScriptBuilder().Bank(0).End());
    GameState& gs = g_gameState;
    // The records are written by hand while the main script is still idle.bin, so the name, block
    // and registers seen later can only come from the rebuild. It is called with keepScript false,
    // which lets it replace the script.
    SetFieldText(gs.CurrentScriptName, "story.bin");
    gs.CurrentBank = 3;
    gs.CurrentBlock = 1;
    gs.ScriptPosition.A = 5;
    gs.ScriptPosition.variables[2] = 11;
    CallObjectRecord& call = gs.CallObjects[3];
    SetFieldText(call.Script, "calls.bin");
    call.UpdateBank = 0;
    call.EndBank = -1;
    // The call object has registers of its own; values other than the main script's 5 and 11 show
    // that the two sets are not mixed up.
    call.Registers.A = 7;
    call.Registers.variables[0] = 9;
    Rebuild(false);
    EXPECT_EQ(Main().ScriptName(), "story.bin");
    EXPECT_EQ(Main().CurrentBlock(), 1);
    EXPECT_EQ(Main().RegA(), 5);
    EXPECT_EQ(Var(2), 11);
    auto* object = static_cast<CCallObject*>(Live(CallObjectHandles[3]));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Script().RegA(), 7);
    EXPECT_EQ(object->Script().Variables().at(0), 9);
}

// After a quick skip the script is where the skip left it and the call
// objects that lived on catch up instead of being made again.
TEST_F(SceneRebuildTest, AfterAQuickSkipLiveCallObjectsCatchUp) {
    Write("counter.bin", ScriptBuilder().Bank(0).Op(ScriptOp::Increment, 0).End());
    // Eight arguments that are all "not given".
    const int32_t none[8] = {99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999};
    auto* object = new CCallObject(2, "counter.bin", 0, -1, -1, none);
    CallObjectHandles[2] = g_pObjectManager->Add(object);
    g_pObjectManager->CommitNew();
    const int32_t before = Main().Pc();
    Rebuild(true);
    // The same pointer shows that the object was kept rather than made again.
    EXPECT_EQ(Live(CallObjectHandles[2]), object);
    // The bank increments its variable once per run, so 256 means the rebuild ran the live
    // object's update 256 times to catch up.
    EXPECT_EQ(object->Script().Variables().at(0), 256);
    EXPECT_EQ(Main().Pc(), before);
}

TEST_F(SceneRebuildTest, TheSavedWaitResumesExceptAMenuOrNoWaitAtAll) {
    struct Case {
        int32_t saved;
        WaitState resumed;
    };
    // Only a single wait comes back. The system menu, two waits joined, an empty value, -1 and
    // 0x40000000 all end in Run, so a saved value that names no single wait cannot leave the
    // script waiting.
    const Case cases[] = {
        {static_cast<int32_t>(WaitState::Click), WaitState::Click},
        {static_cast<int32_t>(WaitState::Time), WaitState::Time},
        {static_cast<int32_t>(WaitState::SelectMenu), WaitState::SelectMenu},
        {static_cast<int32_t>(WaitState::SystemMenu), WaitState::Run},
        {(WaitState::Click | WaitState::Time).Bits(), WaitState::Run},
        {0, WaitState::Run},
        {-1, WaitState::Run},
        {0x40000000, WaitState::Run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        g_gameState.SavedWaitState = c.saved;
        Rebuild(true);
        EXPECT_EQ(g_pMain->Wait, c.resumed);
    }
}

// A play saved at a choice waits at the same choice after the load: the
// menu of the recorded answers stands above the recorded message window; the
// object choice finds its rebuilt buttons. Any other wait opens no choice.
TEST_F(SceneRebuildTest, AChoiceSavedAtItsWaitOpensAgain) {
    g_gameDef.ChoicePitch = 10;
    g_gameDef.MessageWindowLayout = {-1, -1, -1, -1, -1, 0, 40};
    Record([&] {
        Run(S::ShowMessageWindow, {0});
        Run(S::SetSelectText, {0, 0, 0}, {"", "go"});
        // The third number hides the answer. It is stored as number 3 with 1 and 2 left empty, and
        // the menu is later asked for item 3, so answers keep their numbers instead of closing up.
        Run(S::SetSelectText, {3, 0, 1}, {"", "hide"});
        Run(S::SetColorObject, {7, 10, 20, 40, 60, 255, 0, 0, 0});
        Run(S::ButtonObject, {7, 0, 1, 1, 0}, {"", "yes"});
    });
    struct Case {
        WaitState wait;
        bool menu, objects;
    };
    for (const Case c : {Case{WaitState::SelectMenu, true, false}, Case{WaitState::SelectObject, false, true},
                         Case{WaitState::Click, false, false}}) {
        SCOPED_TRACE(static_cast<int32_t>(c.wait));
        // Emptying the live scene leaves the records alone, so all three rounds rebuild from the
        // same recorded answers and button and differ only in the saved wait.
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        g_gameState.SavedWaitState = static_cast<int32_t>(c.wait);
        Rebuild(true);
        auto* menu = static_cast<CSelectMenuManager*>(g_systemUi.SelectMenuManagerHandle.Get());
        EXPECT_EQ(menu != nullptr, c.menu);
        if (menu) {
            EXPECT_TRUE(menu->HasSameChoices());
            ASSERT_TRUE(menu->Item(3));
            const CObject* window = g_messageHandles.window.Get();
            ASSERT_TRUE(window);
            EXPECT_LT(menu->Item(3)->y, window->y) << "above the window";
            EXPECT_EQ(menu->Item(3)->state, 9) << "the hidden answer stays hidden";
        }
        auto* objects = static_cast<CSelectButtonManager*>(g_systemUi.SelectButtonManagerHandle.Get());
        EXPECT_EQ(objects != nullptr, c.objects);
        if (objects) {
            // Object 7 is the one recorded button, so the choice has to stand on it.
            EXPECT_EQ(objects->Index(), 7);
        }
    }
}

// The picture's start applies the game's view presets; the recorded view is
// set after it and wins. The hidden screen comes back filled.
TEST_F(SceneRebuildTest, TheRecordedViewWinsOverThePicturePresetsAndTheFillComesBack) {
    // With the other presets not given, only the zoom competes with the record. The preset's 50 %
    // would give 128, so finding 512, which is 200 %, shows that the recorded value was set last.
    g_gameDef.ViewPreset.fill(99999);
    g_gameDef.ViewPreset[6] = 50;  // camera zoom %
    GameState& gs = g_gameState;
    // A picture has to be recorded, since it is the picture's start that applies the presets.
    gs.VisualState.PictureIndex = 0;
    gs.ScreenEffectState.CameraZoom = 512;
    gs.ScreenEffectState.ShakeAmplitude = 3;
    gs.ScreenHidden = 1;
    gs.ScreenHiddenColour = 0xFFFFFF;
    Rebuild(true);
    EXPECT_EQ(g_pMain->CameraZoom.GetValue(), 512);
    // The zoom is already at its end, so the view does not glide there from the preset.
    EXPECT_TRUE(g_pMain->CameraZoom.IsEnd());
    EXPECT_EQ(g_pMain->Shake.amplitude.GetValue(), 3);
    EXPECT_EQ(ScreenFilled, 1);
    EXPECT_EQ(ScreenFillColour, 0xFFFFFF);
}

// Adds a full scene to the fixture, with a record and a live object for most kinds, so that a
// clear can be judged on both sides: what is live and what is recorded.
class SceneClearTest : public SceneRebuildTest {
protected:
    void Populate() {
        Record([&] {
            Run(S::SetColorObject, {5, 0, 0, 8, 8, 0, 0, 0, 0});
            Run(S::SetBuffer, {4}, {"", "missing.png"});
            Run(S::SetSelectText, {0, 0, 0}, {"", "go"});
        });
        // No object uses number 9; the entry is there to show whether a clear empties the pixel
        // copies or keeps them.
        ObjectImageCopies[9].assign(4, 0xFFFFFFFFu);
        GameState& gs = g_gameState;
        SetFieldText(gs.SeChannels[1].Name, se_);
        gs.SeChannels[1].Volume = 100;
        gs.SpeedLineState = {10, 0, 4, 8, 8, 200, 0};
        gs.BgmState.Number = 0;
        gs.BgmState.Volume = 80;
        gs.VisualState.PictureIndex = 2;
        gs.ScreenHidden = 1;
        SetFieldText(gs.MessageText, "hello");
        SetFieldText(gs.CallObjects[3].Script, "idle.bin");
        gs.CallObjects[3].UpdateBank = 0;
        gs.MessageWindowKind = 0;
        Rebuild(true);
        const int32_t none[8] = {99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999};
        // Rebuilding with the script kept makes no call objects from their records, so the live
        // one is added by hand beside the record.
        CallObjectHandles[3] = g_pObjectManager->Add(new CCallObject(3, "idle.bin", 0, -1, -1, none));
        g_pObjectManager->CommitNew();
        // These make sure the scene is really there; otherwise ExpectNothingLive would pass
        // without the clear having done anything.
        ASSERT_NE(LiveScriptObject(5), nullptr);
        ASSERT_TRUE(Live(BufferHandles[4]));
        ASSERT_TRUE(Live(g_soundHandles.se[1]));
        ASSERT_TRUE(Live(SpeedLineManagerHandle));
    }
    // Called straight after the clear, before a frame has passed. The handles themselves must be
    // empty by then, even though a sound may still be fading out.
    void ExpectNothingLive() {
        EXPECT_EQ(LiveScriptObject(5), nullptr);
        EXPECT_FALSE(BufferHandles[4]);
        EXPECT_FALSE(CallObjectHandles[3]);
        EXPECT_FALSE(g_soundHandles.se[1]);
        EXPECT_FALSE(SpeedLineManagerHandle);
        EXPECT_FALSE(g_messageHandles.window);
    }
};

TEST_F(SceneClearTest, AClearWithItsRecordsLeavesNothingToRebuild) {
    Populate();
    g_pMain->ClearScene(50, 1);
    ExpectNothingLive();
    const GameState& gs = g_gameState;
    // Most numbered records are marked free with kFreeRecord, while texts and names are freed by
    // an empty string and speed lines by a rate of 0.
    EXPECT_EQ(gs.ScriptObjects[5].Attribute, kFreeRecord);
    EXPECT_EQ(gs.Buffers[4].BufferKind, kFreeRecord);
    EXPECT_EQ(gs.CallObjects[3].UpdateBank, kFreeRecord);
    EXPECT_EQ(gs.SeChannels[1].Name[0], '\0');
    EXPECT_EQ(gs.BgmState.Number, kFreeRecord);
    EXPECT_EQ(gs.SpeedLineState.Rate, 0);
    EXPECT_EQ(gs.VisualState.PictureIndex, kFreeRecord);
    EXPECT_EQ(gs.ScreenHidden, 0);
    EXPECT_EQ(gs.MessageText[0], '\0');
    EXPECT_EQ(gs.SelectTexts[0][0], '\0');
    EXPECT_TRUE(ObjectImageCopies[9].empty());
    // The 50 hundredths of the clear last 30 frames, so 60 frames see it finished before the
    // rebuild looks for leftovers.
    Pass(60);
    Rebuild(true);
    EXPECT_EQ(LiveScriptObject(5), nullptr);
    EXPECT_FALSE(Live(BufferHandles[4]));
}

// The jump to the next choice clears the scene and skips on from the
// records: a rebuild then brings the scene back, pixel copies included.
TEST_F(SceneClearTest, AClearThatKeepsItsRecordsRebuildsTheSameScene) {
    Populate();
    // The second argument of 0 is the only difference from the test above: live objects go just
    // the same, but their records stay.
    g_pMain->ClearScene(50, 0);
    ExpectNothingLive();
    const GameState& gs = g_gameState;
    EXPECT_NE(gs.ScriptObjects[5].Attribute, kFreeRecord);
    EXPECT_EQ(FieldText(gs.MessageText), "hello");
    EXPECT_EQ(FieldText(gs.SelectTexts[0]), "go");
    EXPECT_EQ(ObjectImageCopies[9].size(), 4u);
    Pass(60);
    Rebuild(true);
    EXPECT_NE(LiveScriptObject(5), nullptr);
    EXPECT_TRUE(Live(BufferHandles[4]));
    // The old sound has faded out during the 60 frames, so this is a new one made from the kept
    // record.
    EXPECT_TRUE(Live(g_soundHandles.se[1]));
    EXPECT_TRUE(Live(SpeedLineManagerHandle));
}

// The sounds fade out over the clear's time at the player's transition
// speed, unless the script fixed the speed; never in less than a frame.
TEST_F(SceneClearTest, SoundsFadeOutOverTheScaledTime) {
    struct Case {
        uint8_t fixed;
        int32_t speed;
        int32_t fadeTime;
        int32_t frames;
    };
    // Unless fixed, the time is scaled by (32 - speed) / 16 and then counted at 60 frames a
    // second. Speed 24 gives 50 * 8 / 16 = 25 hundredths, or 15 frames; speed 0 gives 100
    // hundredths, or 60 frames; speed 32 gives 0, which is raised to one frame.
    const Case cases[] = {
        {1, 0, 50, 30},   // fixed: 50 hundredths
        {0, 16, 50, 30},  // normal speed
        {0, 0, 50, 60},   // slowest: twice as long
        {0, 24, 50, 15},  // 25 hundredths
        {0, 32, 50, 1},   // fastest: at least a frame
        {0, 16, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " fixed " << int{c.fixed} << " time " << c.fadeTime);
        ClearGameState(g_gameState, 64, 48);
        g_gameState.FixedEffectSpeed = c.fixed;
        g_settings[SettingId::TransitionSpeed] = c.speed;
        CObjectHandle se(g_pObjectManager->Add(new CSE(1, se_, 0, 100, 100, 0, 100, false, false)));
        // The clear finds the sound through this global handle and empties it at once, so the
        // local handle is what follows the sound until it is deleted.
        g_soundHandles.se[1] = se;
        g_pObjectManager->CommitNew();
        g_pMain->ClearScene(c.fadeTime, 1);
        // For a single frame this passes none, so the sound must still exist right after the clear
        // and go in the pass that follows.
        Pass(c.frames - 1);
        EXPECT_TRUE(se) << "still fading";
        Pass();
        EXPECT_FALSE(se) << "gone after " << c.frames << " frames";
    }
}

// Objects that belong to a group or to a call object are not the scene's
// to kill.
TEST_F(SceneClearTest, ObjectsKeptByTheirOwnersSurvive) {
    Record([&] { Run(S::SetColorObject, {8, 0, 0, 8, 8, 0, 0, 0, 0}); });
    Rebuild(true);
    CScriptObject* kept = LiveScriptObject(8);
    ASSERT_NE(kept, nullptr);
    // Marks the object as belonging to a group, which is what makes the clear pass it over.
    kept->groupChild = 1;
    // A handle of the test's own empties only when the object is deleted, whatever the clear does
    // to the scene's handles. The pass after the clear is needed because a killed object stays
    // until then.
    CObjectHandle watch(kept);
    g_pMain->ClearScene(50, 1);
    Pass();
    EXPECT_TRUE(watch);
}

}  // namespace
