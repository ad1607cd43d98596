// The event-picture commands: what they record, what they do to the live
// picture, their waits, a quick skip, and that no argument from a script
// can break them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "core/player_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;
// Smaller than the 80 by 60 test picture, so the middle of the screen (32, 24) can't be mistaken
// for the middle of the picture (40, 30).
constexpr int32_t kW = 64, kH = 48;

// Gives the commands a small screen, a three-entry picture table and an archive holding one real
// picture. Tests call a command, then compare the saved record in g_gameState with the live
// picture behind VisualHandle, since a command may change one without the other.
class ViewCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // The script comes from the folder, before the pictures' archive
        // is open.
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        g_pSurfaceManager = new CMemorySurfaceManager(16 << 20);  // the main object's shutdown deletes it
        // The definition is a global that other tests share, so it is copied before the sizes and
        // presets change and put back in TearDown.
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        // 99999 marks a preset as not given, so showing a picture leaves the screen effects alone
        // unless a test sets presets of its own.
        g_gameDef.ViewPreset.fill(99999);
        CMemorySurface picture;
        ASSERT_TRUE(picture.Create(80, 60, SurfaceKind::Texture));
        picture.Clear(0xFF336699u);
        ASSERT_TRUE(picture.SavePNG(folder_.EnginePath() + "\\cg.png", true));
        // The folder is added once the PNG is in it, and the global pointer is set after that.
        // TearDown clears the pointer, because pack_ dies with the fixture.
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
        g_pPack = &pack_;
        // Entries 0 and 1 share a picture that loads, entry 2 names a file that was never written,
        // and 3 is the first index past the end.
        CGTable.assign(3, CGDef{});
        CGTable[0].imageName = "cg.png";
        CGTable[1].imageName = "cg.png";
        CGTable[2].imageName = "missing.png";
        g_userVectors.CGSeen.assign(3, 0);
        g_gameState.VisualState.PictureIndex = -1;
    }
    void TearDown() override {
        CGTable.clear();
        g_pPack = nullptr;
        ScriptWorld::TearDown();
        g_gameDef = savedDefinition_;
    }

    // The live picture of entry 0, as the show command leaves it.
    CVisual* Picture() {
        // The old picture is killed first, so repeated calls don't leave two live pictures behind
        // one handle. CommitNew then brings the new one in among the live objects before a command
        // looks for it.
        if (CObject* old = VisualHandle.Get()) old->Kill();
        VisualHandle = g_pObjectManager->Add(new CVisual(0, 0, 0, 0, 0));
        g_pObjectManager->CommitNew();
        return static_cast<CVisual*>(VisualHandle.Get());
    }
    // One logic pass: the objects step, then the wait is tested.
    void Pass() {
        // The order matters for the pass counts below: objects step and dead ones are removed
        // before the wait is tested, so a channel that finishes in this pass also ends the wait in
        // this pass.
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
        g_pMain->UpdateWaitState();
    }
    // Passes until the main script no longer waits for the picture.
    int32_t PassesUntilRun() {
        // Returns 0 when no picture wait is set. The limit turns a wait that never ends into a
        // wrong count of 1000 instead of a hung test.
        int32_t n = 0;
        while (g_pMain->Wait == WaitState::Visual && n < 1000) {
            Pass();
            ++n;
        }
        return n;
    }

    CPack pack_;
    GameDefinition savedDefinition_;
};

// Compares whole records byte by byte, so a field changed by mistake shows up even if no test
// names it. Callers build the expected record from a copy taken before the command and change just
// the fields it should write.
bool SameRecord(const VisualState& a, const VisualState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ViewCommandsTest, ShowingAPictureResetsItsRecordAndAppliesThePresets) {
    VisualState& r = g_gameState.VisualState;
    // Values that differ from the defaults, so the reset of zoom and blend can be seen, as can the
    // blur pattern that must survive it.
    r.ZoomX = 7;
    r.BlendMode = 32;
    r.BlendLevel = 3;
    r.PinbokePattern = 2;
    g_gameState.ScreenHidden = 1;
    g_gameState.ScreenEffectState.ScrollX = 11;
    g_gameState.ScreenEffectState.CameraX = 12;
    // In order: scroll x and y, screen zoom x and y, zoom centre x and y, camera zoom, camera x
    // and y, rotation, first turn angle, and a last one left unset here. Zooms are percentages and
    // angles are degrees.
    g_gameDef.ViewPreset = {99999, 5, 50, 200, 99999, 7, 150, 99999, -3, 90, -90, 99999};
    VisualState expected = r;
    CallBody(S::SetVisual, {1, 0x10000, 2, 3, 4});

    expected.PictureIndex = 1;
    expected.ColourEffect = 0x10000;
    expected.EffectValues[0] = 2;
    expected.EffectValues[1] = 3;
    expected.EffectValues[2] = 4;
    // 256 stands for 100 percent, and the centre goes back to the middle of the screen, (32, 24).
    expected.ZoomX = expected.ZoomY = 256;
    expected.ZoomCentreX = kW / 2;
    expected.ZoomCentreY = kH / 2;
    expected.BlendMode = 0;
    expected.BlendLevel = 256;
    EXPECT_TRUE(SameRecord(r, expected));
    EXPECT_EQ(r.PinbokePattern, 2) << "the blur stays recorded";
    EXPECT_EQ(g_gameState.ScreenHidden, 0);

    const ScreenEffectState& e = g_gameState.ScreenEffectState;
    EXPECT_EQ(e.ScrollX, 11) << "a preset of 99999 keeps the recorded value";
    EXPECT_EQ(e.ScrollY, 5);
    // Percentages become parts of 256: 50 * 256 / 100 = 128, 200 gives 512 and 150 gives 384.
    EXPECT_EQ(e.ScreenZoomX, 128);
    EXPECT_EQ(e.ScreenZoomY, 512);
    EXPECT_EQ(e.ZoomCentreY, 7);
    EXPECT_EQ(e.CameraZoom, 384);
    EXPECT_EQ(e.CameraX, 12);
    EXPECT_EQ(e.CameraY, -3);
    // A full turn is 65536, so 90 degrees is 65536 / 4 = 16384, and -90 keeps its sign.
    EXPECT_EQ(e.Rotation, 16384);
    EXPECT_EQ(e.TurnAngle1, -16384);
    // The live camera takes the same presets.
    EXPECT_EQ(g_pMain->CameraZoom.GetValue(), 384);
    EXPECT_EQ(g_pMain->ScreenRotate.GetValue(), 16384);
}

TEST_F(ViewCommandsTest, APictureIsMarkedSeenOnceAndTheSettingsFileWrittenThen) {
    // Sends the settings file into the temporary folder, where its presence shows whether a
    // command wrote it.
    g_userFolder = folder_.EnginePath() + "\\";
    std::filesystem::create_directories(folder_.Path() / "Save");
    const auto config = folder_.Path() / "Save" / "Config.dat";

    // Index -1 means no picture: it is recorded as such, but marks nothing seen and writes
    // nothing.
    CallBody(S::SetVisual, {-1, 0, 0, 0, 0});
    EXPECT_EQ(g_gameState.VisualState.PictureIndex, -1);
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(config));

    CallBody(S::SetVisual, {1, 0, 0, 0, 0});
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{0, 1, 0}));
    ASSERT_TRUE(std::filesystem::exists(config));
    // Removing the file makes a second write visible: if showing the same picture again wrote the
    // settings, the file would be back.
    std::filesystem::remove(config);
    CallBody(S::SetVisual, {1, 0, 0, 0, 0});
    EXPECT_FALSE(std::filesystem::exists(config)) << "seen before: no second write";
    g_userFolder.clear();
}

TEST_F(ViewCommandsTest, AnIndexPastThePictureTableChangesNothing) {
    CallBody(S::SetVisual, {0, 0, 0, 0, 0});
    // A successful show resets the zoom to 256, so a 9 that survives proves the command gave up
    // before touching the record.
    g_gameState.VisualState.ZoomX = 9;
    const VisualState before = g_gameState.VisualState;
    for (const int32_t index : {3, 99999, INT32_MAX}) {
        CallBody(S::SetVisual, {index, 0, 0, 0, 0});
        EXPECT_TRUE(SameRecord(g_gameState.VisualState, before)) << index;
    }
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{1, 0, 0}));
}

// Each channel command: the record it writes, the channel it starts on the
// live picture and the wait it sets; without the wait flag no wait, and
// without a picture only the record.
TEST_F(ViewCommandsTest, ChannelCommandsRecordDriveThePictureAndWait) {
    // One row per command: record applies the expected changes to a copy of the saved state, and
    // runs checks the channel on the live picture, where "to" is the value it is heading for. The
    // first argument is the time.
    const struct Row {
        const char* name;
        S id;
        std::vector<int32_t> args;  // the wait flag last
        void (*record)(VisualState&);
        bool (*runs)(CVisual&);
        VisualWaitKind kind;
    } rows[] = {
        {"zoom", S::ZoomVisual, {100, 50, 200, -999999, 10, 1},
         [](VisualState& r) {
             // Percentages are stored as parts of 256, so 50 and 200 become 128 and 512. The
             // centre mark -999999 is recorded as given; it is turned into a position on the live
             // picture alone.
             r.ZoomX = 128;
             r.ZoomY = 512;
             r.ZoomCentreX = -999999;
             r.ZoomCentreY = 10;
         },
         [](CVisual& v) { return v.IsZoomRunning() && v.zoomX.to == 128 && v.zoomY.to == 512; }, VisualWaitKind::Zoom},
        {"pinboke", S::PinbokeVisual, {100, 2, 50, 7, 3, 1},
         [](VisualState& r) {
             r.PinbokePattern = 2;
             r.PinbokeStrength = 128;
             r.PinbokeSpread = 7;
             r.PinbokeRings = 3;
         },
         [](CVisual& v) {
             return v.IsPinbokeRunning() && v.pinbokePattern == 2 && v.pinbokeStrength.to == 128 &&
                    v.pinbokeDistance.to == 7 && v.pinbokeCopies.to == 3;
         },
         VisualWaitKind::Pinboke},
        {"fade", S::FadeVisual, {100, 50, 1},
         [](VisualState& r) {
             // The record tells a fade from a flash by 16 or 32. On the picture both run on the
             // one fade channel, and drawFlags tells them apart.
             r.BlendMode = 16;
             r.BlendLevel = 128;
         },
         [](CVisual& v) {
             return v.IsFadeRunning() && v.drawFlags == static_cast<int32_t>(DrawMode::Darken) && v.fade.to == 128;
         },
         VisualWaitKind::Fade},
        {"flash", S::FlashVisual, {100, 50, 1},
         [](VisualState& r) {
             r.BlendMode = 32;
             r.BlendLevel = 128;
         },
         [](CVisual& v) {
             return v.IsFadeRunning() && v.drawFlags == static_cast<int32_t>(DrawMode::Lighten) && v.fade.to == 128;
         },
         VisualWaitKind::Flash},
    };
    for (const Row& row : rows) {
        for (const bool live : {true, false}) {
            for (const int32_t wait : {1, 0}) {
                SCOPED_TRACE(testing::Message() << row.name << (live ? " live" : " no picture") << " wait " << wait);
                // Starts each combination from a fresh record, so values from the row before can't
                // hide a field that a command failed to write.
                ClearGameState(g_gameState, kW, kH);
                // A new picture for each live case, so a channel still running from an earlier
                // case can't pass for the one under test.
                CVisual* v = live ? Picture() : nullptr;
                if (!live) VisualHandle.Reset();
                ASSERT_EQ(live, v != nullptr);
                g_pMain->SetWait(WaitState::Run);
                VisualState expected = g_gameState.VisualState;
                row.record(expected);
                std::vector<int32_t> args = row.args;
                // The last argument in the row is only a placeholder for the wait flag; the loop
                // sets it here.
                args.back() = wait;
                CallBody(row.id, args);
                EXPECT_TRUE(SameRecord(g_gameState.VisualState, expected));
                if (v) {
                    EXPECT_TRUE(row.runs(*v));
                }
                // Both are needed: the flag alone sets no wait when there is no picture to wait
                // for.
                if (live && wait) {
                    EXPECT_EQ(g_pMain->Wait, WaitState::Visual);
                    EXPECT_EQ(g_pMain->VisualWait, static_cast<int32_t>(row.kind));
                } else {
                    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
                }
            }
        }
    }
}

TEST_F(ViewCommandsTest, ZoomCentreMarkBecomesTheMiddleOfThePicture) {
    CVisual* v = Picture();
    ASSERT_NE(v, nullptr);
    CallBody(S::ZoomVisual, {0, 200, 200, -999999, -999999, 0});
    // The middle of the 80 by 60 picture, not of the 64 by 48 screen.
    EXPECT_EQ(v->zoomCentreX, 40);
    EXPECT_EQ(v->zoomCentreY, 30);
    // Other values pass through unchanged, negative ones included, so a centre may lie outside the
    // picture.
    CallBody(S::ZoomVisual, {0, 200, 200, 5, -6, 0});
    EXPECT_EQ(v->zoomCentreX, 5);
    EXPECT_EQ(v->zoomCentreY, -6);
    EXPECT_EQ(v->zoomX.GetValue(), 512) << "time 0 jumps to the target";
}

TEST_F(ViewCommandsTest, AFadeDarkensFromFullOverItsFramesThenAFlashStartsFromNothing) {
    CVisual* v = Picture();
    ASSERT_NE(v, nullptr);
    CallBody(S::FadeVisual, {60, 0, 1});
    EXPECT_EQ(v->drawFlags, static_cast<int32_t>(DrawMode::Darken));
    EXPECT_EQ(v->fade.GetValue(), 256);
    // Script time counts hundredths of a second and a pass is a sixtieth: 60 * 60 / 100 = 36
    // passes.
    EXPECT_EQ(PassesUntilRun(), 36);
    EXPECT_EQ(v->fade.GetValue(), 0);

    // Another fade in the same mode goes on from where the picture is.
    CallBody(S::FadeVisual, {100, 50, 0});
    EXPECT_EQ(v->fade.GetValue(), 0);

    // No pass runs between these calls, so the value read next is the one the flash starts from,
    // with its target at 50 percent, or 128.
    CallBody(S::FlashVisual, {100, 50, 0});
    EXPECT_EQ(v->drawFlags, static_cast<int32_t>(DrawMode::Lighten));
    EXPECT_EQ(v->fade.GetValue(), 0);
    EXPECT_EQ(v->fade.to, 128);
}

// Only the zoom runs, for 10 passes. Waiting for it or for any channel takes all 10, while a wait
// for an idle channel ends at the first test, after 1 pass.
TEST_F(ViewCommandsTest, WaitCommandsWaitForTheirChannelOnly) {
    CVisual* v = Picture();
    ASSERT_NE(v, nullptr);
    const struct {
        S id;
        VisualWaitKind kind;
        int32_t passes;  // until the script runs again
    } rows[] = {
        {S::WaitVisual, VisualWaitKind::Any, 10}, {S::WaitZoomVisual, VisualWaitKind::Zoom, 10},
        {S::WaitPinbokeVisual, VisualWaitKind::Pinboke, 1}, {S::WaitFadeVisual, VisualWaitKind::Fade, 1},
        {S::WaitFlashVisual, VisualWaitKind::Flash, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(ScriptCommandName(static_cast<int32_t>(row.id)));
        // Restarted for each row, because the row before may have run the zoom to its end.
        v->StartZoom(10, 0, 256, 256);
        g_pMain->SetWait(WaitState::Run);
        CallBody(row.id, {});
        EXPECT_EQ(g_pMain->Wait, WaitState::Visual);
        EXPECT_EQ(g_pMain->VisualWait, static_cast<int32_t>(row.kind));
        EXPECT_EQ(PassesUntilRun(), row.passes);
    }
    // Without a picture a wait ends at the next test.
    v->StartZoom(10, 0, 512, 512);
    // Kill marks the picture dead and the first Pass deletes it, so v must not be used after that.
    v->Kill();
    CallBody(S::WaitZoomVisual, {});
    EXPECT_EQ(PassesUntilRun(), 1);
}

TEST_F(ViewCommandsTest, DeletingRemovesThePictureAndShowsTheScreen) {
    CVisual* v = Picture();
    g_gameState.VisualState.PictureIndex = 0;
    g_gameState.ScreenHidden = 1;
    // The command kills the picture without freeing it, so v can still be asked whether it is
    // dead. DeleteKilled then frees it, and the handle empties by itself.
    CallBody(S::DelVisual, {});
    EXPECT_EQ(g_gameState.VisualState.PictureIndex, -1);
    EXPECT_EQ(g_gameState.ScreenHidden, 0);
    EXPECT_TRUE(v->IsDead());
    g_pObjectManager->DeleteKilled();
    EXPECT_FALSE(VisualHandle);
}

TEST_F(ViewCommandsTest, AQuickSkipOnlyRecords) {
    CVisual* v = Picture();
    ASSERT_NE(v, nullptr);
    // Entry 6 is the camera zoom; 200 percent should be recorded as 512 while the live camera
    // keeps its old value.
    g_gameDef.ViewPreset[6] = 200;
    g_pMain->SetWait(WaitState::Run);
    QuickSkipActive = 1;
    CallBody(S::SetVisual, {1, 0, 0, 0, 0});
    EXPECT_EQ(g_gameState.VisualState.PictureIndex, 1);
    EXPECT_EQ(g_gameState.ScreenEffectState.CameraZoom, 512);
    EXPECT_EQ(g_userVectors.CGSeen[1], 1) << "seen even when skipped over";
    EXPECT_NE(g_pMain->CameraZoom.GetValue(), 512) << "the live camera waits for the rebuild";
    // These ask for a wait with their last argument, yet the script must still be in Run at the
    // end.
    CallBody(S::ZoomVisual, {100, 50, 50, 0, 0, 1});
    CallBody(S::PinbokeVisual, {100, 1, 50, 5, 2, 1});
    CallBody(S::FadeVisual, {100, 0, 1});
    CallBody(S::FlashVisual, {100, 0, 1});
    CallBody(S::WaitVisual, {});
    EXPECT_EQ(g_gameState.VisualState.ZoomX, 128);
    EXPECT_EQ(g_gameState.VisualState.PinbokeStrength, 128);
    // The flash came after the fade, so its 32 replaced the 16 in the record.
    EXPECT_EQ(g_gameState.VisualState.BlendMode, 32);
    EXPECT_FALSE(v->IsActionRunning());
    EXPECT_EQ(v->drawFlags, 0);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    CallBody(S::DelVisual, {});
    EXPECT_EQ(g_gameState.VisualState.PictureIndex, -1);
    EXPECT_FALSE(v->IsDead()) << "the rebuild after the skip removes it";
    QuickSkipActive = 0;
}

// Every command of the family with every odd argument a script could pass,
// with and without a live picture and a quick skip: each does what it
// should or nothing, and none crashes, hangs or reads out of bounds (the
// sanitizer build runs this too).
TEST_F(ViewCommandsTest, EveryViewCommandSurvivesOddArguments) {
    // A real surface to draw on, so that odd values are also carried through rendering and not
    // just stored.
    SharedSurface target = CreateSharedSurface(kW, kH, SurfaceKind::RenderTexture);
    ASSERT_TRUE(target);
    ForEachOddArgument({105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115},
                       [&](int32_t id, int32_t v, const std::string& t) {
        // With a live picture (but one run without), the values reaching it
        // over the script's time and, with time 0, at once.
        if (v != -1) Picture();
        g_pMain->SetWait(WaitState::Run);
        // The run with 99999 takes the quick-skip path, the others the live one.
        QuickSkipActive = v == 99999 ? 1 : 0;
        for (const int32_t time : {v, 0}) {
            for (const uint32_t mask : {0u, 0x3Fu, 1u}) {
                std::vector<int32_t> args(13, v);
                // The first argument is the time for the channel commands, but the picture index
                // for the show command, which therefore gets both the odd value and entry 0.
                args[0] = time;
                RunWith(static_cast<S>(id), args, std::vector<std::string>(13, t), mask);
                g_pObjectManager->CommitNew();
                for (int i = 0; i < 3; ++i) Pass();
                g_pObjectManager->RenderFrame(*target, 0, 0, true, true);
            }
        }
        QuickSkipActive = 0;
        // The size is cast to a signed type because -1, no picture, is a valid result; compared as
        // unsigned it would count as a huge index.
        EXPECT_LT(g_gameState.VisualState.PictureIndex, static_cast<int32_t>(CGTable.size()));
        // A wait may last as long as a script's time can; without the
        // picture it ends at once.
        if (CObject* picture = VisualHandle.Get()) picture->Kill();
        g_pObjectManager->DeleteKilled();
        // 0 when no wait was set, 1 when one was and the missing picture ended it.
        EXPECT_LE(PassesUntilRun(), 1);
    });
}

}  // namespace
