// The screen-effect commands: each id to what its setter records and ramps
// and the wait it sets, the tone's neutral starts, the shake's wait at the
// top skip level, the line overlays' waits, a quick skip, and that no
// argument from a script can break them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/math_tables.h"
#include "core/pack.h"
#include "core/random_seed.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/anime_manager.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_handles.h"
#include "scene/spm_fixture.h"
#include "scene/speed_line_manager.h"
#include "scene/visual.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;
using K = EffectWaitKind;
// The fake game is this small so that a drawn frame stays cheap. The same two numbers size the
// canvas, the cleared game state and the render target in the last test, so change them together.
constexpr int32_t kW = 64, kH = 48;

// The three records the screen-effect commands write.
struct EffectRecords {
    ScreenEffectState screen;
    SpeedLineState speedLines;
    RadialLineState radialLines;

    // Returns copies, not references, so a snapshot taken before a command keeps the old values
    // after the command has written to g_gameState.
    static EffectRecords Now() {
        return {g_gameState.ScreenEffectState, g_gameState.SpeedLineState, g_gameState.RadialLineState};
    }
    // Compares raw bytes, not named fields, so a command that touches a field its row does not
    // list fails the test too. The result is only yes or no; to find the field that differs, look
    // at the records in a debugger.
    bool operator==(const EffectRecords& o) const {
        return std::memcmp(&screen, &o.screen, sizeof screen) == 0 &&
               std::memcmp(&speedLines, &o.speedLines, sizeof speedLines) == 0 &&
               std::memcmp(&radialLines, &o.radialLines, sizeof radialLines) == 0;
    }
};

class ScreenEffectCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // The script does nothing but end. The tests call the command bodies themselves, so no
        // other command disturbs the wait or the effects between two checks.
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        BuildMathTables();
        // g_gameDef is a global that outlives the fixture. It is saved before the sizes are
        // overwritten and put back in TearDown, otherwise later tests in the same program would
        // run with a 64 by 48 screen.
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        // The line overlays draw from sprite sets of the system archive;
        // the main object's shutdown deletes both managers.
        const std::vector<uint8_t> bytes = WriteSpm(spm_fixture::Patterns(1));
        // Both sprite sets get the same bytes, a set built with Patterns(1), because these tests
        // look at the overlays' counters and lifetime and not at their pictures.
        for (const char* name : {"SpeedLine.spm", "RadialLine.spm"})
            folder_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
        g_pPack = &pack_;
        g_pSurfaceManager = new CMemorySurfaceManager(16 << 20);
        g_pAnimeManager = new CAnimeManager();
        // A fixed seed makes anything drawn from the random generator repeat from run to run, so a
        // failure can be reproduced.
        RandomSeed = 1;
        g_pMain->Reset();
    }
    void TearDown() override {
        g_pPack = nullptr;  // ours, not the archives' to close
        ScriptWorld::TearDown();
        g_gameDef = savedDefinition_;
    }

    // One logic pass in the frame's order; every pass is drawn.
    void Pass() {
        // The order matters to the counts below. Screen effects step before the wait is tested, so
        // a finished ramp is noticed in the same pass; objects step after it, so an overlay's ramp
        // is noticed one pass late. RedrawDone is set last, so a wait for a drawn frame can end no
        // earlier than the next pass.
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
        g_pMain->UpdateScreenEffects();
        g_pMain->UpdateWaitState();
        g_pObjectManager->UpdateAll(0);
        g_pMain->RedrawDone = 1;
    }
    // Passes until the main script no longer waits, at most limit.
    int32_t PassesUntilRun(int32_t limit = 1000) {
        // Idle and Run both count as no longer waiting: a wait that finishes leaves Idle, while
        // Run is what the tests set beforehand as a marker. A wait that never ends returns limit,
        // so the caller's expected count fails instead of the test hanging.
        int32_t n = 0;
        while (g_pMain->Wait != WaitState::Idle && g_pMain->Wait != WaitState::Run && n < limit) {
            Pass();
            ++n;
        }
        return n;
    }
    // Null when the handle is empty, as before the first start or after the overlay has ended, so
    // callers test the result before using it. The cast does not check the type; it relies on this
    // handle holding nothing but a speed line manager.
    CSpeedLineManager* SpeedLines() { return static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get()); }
    CRadialLineManager* RadialLines() { return static_cast<CRadialLineManager*>(RadialLineManagerHandle.Get()); }

    // g_pPack points at this member, so the pointer must be cleared before the fixture is
    // destroyed.
    CPack pack_;
    GameDefinition savedDefinition_;
};

// Each command with time 0 and the wait flag: the values its setter
// records (nothing else in the three records changes), the live parameter
// at its target at once, and the wait kind.
TEST_F(ScreenEffectCommandsTest, EachCommandRecordsItsSetterValuesAndWaits) {
    const struct Row {
        const char* name;
        S id;
        std::vector<int32_t> args;  // the wait flag last
        // Applies the expected changes to a snapshot taken before the call. Fields it leaves alone
        // must come out of the command unchanged.
        void (*record)(EffectRecords&);
        // Reads one live parameter of the row's effect, to show that the command reached the
        // running game and not just the record. A plain function pointer is enough because the
        // lambdas capture nothing.
        int32_t (*live)(const CMain&);
        int32_t liveValue;
        K kind;
    } rows[] = {
        {"darken", S::DarkenScreen, {0, 50, 1},
         [](EffectRecords& r) {
             r.screen.ToneMode = 1;
             // Levels are given in percent and stored in 256ths: 50 * 256 / 100 = 128. For a
             // darkening this is the brightness that remains, so 100 would leave the picture as it
             // is and 0 makes it black.
             r.screen.ToneValues[0] = 128;
         },
         [](const CMain& m) { return m.ScreenTone[0].GetValue(); }, 128, K::Tone},
        {"lighten", S::LightenScreen, {0, 25, 1},
         [](EffectRecords& r) {
             r.screen.ToneMode = 2;
             // The same scale, 25 * 256 / 100 = 64, but here it is the amount of lightening added,
             // so 0 is the neutral end.
             r.screen.ToneValues[0] = 64;
         },
         [](const CMain& m) { return m.ScreenToneMode; }, 2, K::Tone},
        {"tint", S::TintScreen, {0, 10, 20, 30, 1},
         [](EffectRecords& r) {
             r.screen.ToneMode = 9;
             // Tint and brighten take their three colour values as they are, with no percent
             // conversion.
             r.screen.ToneValues[0] = 10;
             r.screen.ToneValues[1] = 20;
             r.screen.ToneValues[2] = 30;
         },
         [](const CMain& m) { return m.ScreenTone[2].GetValue(); }, 30, K::Tone},
        {"brighten", S::BrightenScreen, {0, 1, 2, 3, 1},
         [](EffectRecords& r) {
             r.screen.ToneMode = 10;
             r.screen.ToneValues[0] = 1;
             r.screen.ToneValues[1] = 2;
             r.screen.ToneValues[2] = 3;
         },
         [](const CMain& m) { return m.ScreenTone[1].GetValue(); }, 2, K::Tone},
        {"endless shake", S::ShakeScreen, {0, 0, 8, 10, 1},
         [](EffectRecords& r) {
             // Flags passed as 0 are recorded as 0x3000, while the next row's 0x1000 is kept as
             // given. With time 0 the shake has no end, so its amplitude of 8 stays in the record.
             r.screen.ShakeFlags = 0x3000;
             r.screen.ShakeAmplitude = 8;
             // The period is given in hundredths and stored in frames at 60 to the hundred: 10 *
             // 60 / 100 = 6.
             r.screen.ShakePeriod = 6;
         },
         [](const CMain& m) { return m.Shake.period; }, 6, K::Shake},
        {"timed shake", S::ShakeScreen, {100, 0x1000, 8, 1, 1},
         [](EffectRecords& r) {
             r.screen.ShakeFlags = 0x1000;
             // The record holds the state the effect ends in. A timed shake dies away, so 0 is
             // recorded although the live amplitude starts from 8 and takes 60 frames to fall.
             r.screen.ShakeAmplitude = 0;
             // A period of 1 would convert to 1 * 60 / 100 = 0 frames; the setter keeps it at 1 or
             // more.
             r.screen.ShakePeriod = 1;
         },
         [](const CMain& m) { return m.Shake.amplitude.total; }, 60, K::Shake},
        {"raster x", S::RasterXScreen, {0, 5, 6, 7, 1},
         [](EffectRecords& r) {
             r.screen.RasterXAmplitude = 5;
             r.screen.RasterXLineStep = 6;
             r.screen.RasterXPhaseSpeed = 7;
         },
         [](const CMain& m) { return m.ScreenRasterX.phaseSpeed.GetValue(); }, 7, K::RasterX},
        {"raster y", S::RasterYScreen, {0, 5, 6, 7, 1},
         [](EffectRecords& r) {
             r.screen.RasterYAmplitude = 5;
             r.screen.RasterYLineStep = 6;
             r.screen.RasterYPhaseSpeed = 7;
         },
         [](const CMain& m) { return m.ScreenRasterY.lineStep; }, 6, K::RasterY},
        {"wave x", S::WaveXScreen, {0, 5, 6, 7, 1},
         [](EffectRecords& r) {
             r.screen.WaveXAmplitude = 5;
             r.screen.WaveXLineStep = 6;
             r.screen.WaveXPhaseSpeed = 7;
         },
         [](const CMain& m) { return m.ScreenWaveX.amplitude.GetValue(); }, 5, K::WaveX},
        {"wave y", S::WaveYScreen, {0, 5, 6, 7, 1},
         [](EffectRecords& r) {
             r.screen.WaveYAmplitude = 5;
             r.screen.WaveYLineStep = 6;
             r.screen.WaveYPhaseSpeed = 7;
         },
         [](const CMain& m) { return m.ScreenWaveY.amplitude.GetValue(); }, 5, K::WaveY},
        {"noise x", S::NoiseXScreen, {0, 4, 9, 1},
         [](EffectRecords& r) {
             r.screen.NoiseXAmplitude = 4;
             r.screen.NoiseXProbability = 9;
         },
         [](const CMain& m) { return m.ScreenNoiseX.probability.GetValue(); }, 9, K::NoiseX},
        {"noise y", S::NoiseYScreen, {0, 4, 9, 1},
         [](EffectRecords& r) {
             r.screen.NoiseYAmplitude = 4;
             r.screen.NoiseYProbability = 9;
         },
         [](const CMain& m) { return m.ScreenNoiseY.amplitude.GetValue(); }, 4, K::NoiseY},
        {"pinboke", S::PinbokeScreen, {0, 2, 50, 7, 0, 1},
         [](EffectRecords& r) {
             r.screen.PinbokePattern = 2;
             // The strength is a percentage, 50 becoming 128, while the spread of 7 is stored as
             // given.
             r.screen.PinbokeStrength = 128;
             r.screen.PinbokeSpread = 7;
             // The script passed 0 rings and 1 is recorded, so the setter raises the count to at
             // least one.
             r.screen.PinbokeRings = 1;
         },
         [](const CMain& m) { return m.ScreenPinboke.strength.GetValue(); }, 128, K::Pinboke},
        {"camera zoom", S::ZoomCamera, {0, 200, 1}, [](EffectRecords& r) { r.screen.CameraZoom = 512; },
         [](const CMain& m) { return m.CameraZoom.GetValue(); }, 512, K::CameraZoom},
        {"camera move", S::MoveCamera, {0, -5, 7, 1},
         [](EffectRecords& r) {
             r.screen.CameraX = -5;
             r.screen.CameraY = 7;
         },
         [](const CMain& m) { return m.CameraPosition[0].GetValue(); }, -5, K::CameraPosition},
        {"screen zoom", S::ZoomScreen, {0, 50, 150, -999999, 20, 1},
         [](EffectRecords& r) {
             // Zoom is in 256ths per axis, where 256 is actual size: 50 percent gives 128 and 150
             // percent gives 384.
             r.screen.ScreenZoomX = 128;
             r.screen.ScreenZoomY = 384;
             // The large negative centre is recorded untouched, not clamped to the screen.
             r.screen.ZoomCentreX = -999999;
             r.screen.ZoomCentreY = 20;
         },
         [](const CMain& m) { return m.ScreenZoom[1].GetValue(); }, 384, K::ScreenZoom},
        {"rotate", S::RotateScreen, {0, 90, 1}, [](EffectRecords& r) { r.screen.Rotation = 16384; },
         [](const CMain& m) { return m.ScreenRotate.GetValue(); }, 16384, K::Rotation},
        {"turn", S::TurnScreen, {0, -90, 180, 1},
         [](EffectRecords& r) {
             // Degrees become units of 65536 to the full turn: -90 * 65536 / 360 = -16384, and 180
             // gives 32768. The sign is kept and the angle is not wrapped, so a turn can run in
             // either direction.
             r.screen.TurnAngle1 = -16384;
             r.screen.TurnAngle2 = 32768;
         },
         [](const CMain& m) { return m.ScreenTurn[1].GetValue(); }, 32768, K::Turn},
        {"trail of 3", S::TrailScreen, {0, 3, 1}, [](EffectRecords& r) { r.screen.TrailOpacity = 64; },
         [](const CMain& m) { return m.ScreenTrail.opacity.GetValue(); }, 64, K::Trail},
        {"trail of 0", S::TrailScreen, {0, 0, 1}, [](EffectRecords& r) { r.screen.TrailOpacity = 256; },
         [](const CMain& m) { return m.ScreenTrail.opacity.GetValue(); }, 256, K::Trail},
        {"longest trail", S::TrailScreen, {0, INT32_MAX, 1}, [](EffectRecords& r) { r.screen.TrailOpacity = 0; },
         [](const CMain& m) { return m.ScreenTrail.opacity.GetValue(); }, 0, K::Trail},
        {"trail shift", S::TrailScreenShift, {0, 1, 90, 50, 1},
         [](EffectRecords& r) {
             // A trail length n is recorded as the opacity 256 / (n + 1): 1 gives 128, and in the
             // rows above 3 gives 64 and 0 gives 256, which is no trail. The longest length,
             // INT32_MAX, must give 0, so adding the 1 must not overflow 32 bits.
             r.screen.TrailOpacity = 128;
             r.screen.TrailAngle = 16384;
             // The shift is recorded in 256ths, 50 percent as 128, but the live counter below
             // holds the plain 50. Code that rebuilds the effect from the record has to convert
             // back.
             r.screen.TrailShift = 128;
         },
         [](const CMain& m) { return m.ScreenTrail.shift.GetValue(); }, 50, K::Trail},
        {"trail zoom", S::TrailScreenZoom, {0, 2, -8, 1},
         [](EffectRecords& r) {
             // 256 / (2 + 1) rounds down to 85. The zoom of -8 is stored with its sign and no
             // conversion.
             r.screen.TrailOpacity = 85;
             r.screen.TrailZoom = -8;
         },
         [](const CMain& m) { return m.ScreenTrail.zoomOut.GetValue(); }, -8, K::Trail},
        {"scroll", S::ScrollScreen, {0, 10, -20, 1},
         [](EffectRecords& r) {
             r.screen.ScrollX = 10;
             r.screen.ScrollY = -20;
         },
         [](const CMain& m) { return m.ScreenScroll[1].GetValue(); }, -20, K::Scroll},
        {"mosaic", S::MosaicScreen, {0, 8, 1}, [](EffectRecords& r) { r.screen.Mosaic = 8; },
         [](const CMain& m) { return m.ScreenMosaic.GetValue(); }, 8, K::Mosaic},
        {"speed lines", S::SpeedLine, {0, 5, 90, 3, 4, 40, 100, 0x112, 0x34, 0x56, 1},
         [](EffectRecords& r) { r.speedLines = {5, 16384, 3, 4, 40, 256, 0x123456}; },
         [](const CMain&) {
             // The handle must resolve right after the call, before any CommitNew. A missing
             // manager gives -1, which fails the comparison instead of crashing. The row also
             // shows the colour packing: each part keeps its low byte, so the red 0x112 becomes
             // 0x12 and the record holds 0x123456.
             auto* m = static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get());
             return m ? m->angle.GetValue() : -1;
         },
         16384, K::SpeedLines},
        {"radial lines", S::RadialLine, {0, 8, 10, 20, 30, 4, 40, 50, 100, 0xAB, 0xCD, 0xEF, 1},
         [](EffectRecords& r) { r.radialLines = {8, 10, 20, 30, 4, 40, 128, 60, 0xABCDEF}; },
         [](const CMain&) {
             // In this row's record the brightness of 50 percent is 128, and the 100 that follows
             // it is a time, recorded as 60 frames.
             auto* m = static_cast<CRadialLineManager*>(RadialLineManagerHandle.Get());
             return m ? m->brightness.GetValue() : -1;
         },
         128, K::RadialLines},
        {"clip", S::ClipScreen, {0, 1, 2, 3, 4, 1},
         [](EffectRecords& r) {
             r.screen.ClipLeft = 1;
             r.screen.ClipTop = 2;
             r.screen.ClipRight = 3;
             r.screen.ClipBottom = 4;
         },
         [](const CMain& m) { return m.ScreenClip[3].GetValue(); }, 4, K::Clip},
        {"back colour", S::BackColorScreen, {0, 9, 8, 7, 1},
         [](EffectRecords& r) {
             r.screen.BackRed = 9;
             r.screen.BackGreen = 8;
             r.screen.BackBlue = 7;
         },
         [](const CMain& m) { return m.BackColour[2].GetValue(); }, 7, K::BackColour},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both values of the wait flag run against the same expected records, which shows that the
        // flag affects the wait and nothing that is saved.
        for (const int32_t wait : {1, 0}) {
            // Start each run from a cleared state, or values left by the row before would hide a
            // field that the command failed to write.
            ClearGameState(g_gameState, kW, kH);
            g_pMain->Reset();
            // Run is a marker: with the flag at 0 the command must leave it standing, which the
            // last check looks for.
            g_pMain->SetWait(WaitState::Run);
            EffectRecords expected = EffectRecords::Now();
            row.record(expected);
            std::vector<int32_t> args = row.args;
            args.back() = wait;
            CallBody(row.id, args);
            EXPECT_TRUE(EffectRecords::Now() == expected);
            EXPECT_EQ(row.live(*g_pMain), row.liveValue);
            if (wait) {
                EXPECT_EQ(g_pMain->Wait, WaitState::Effect);
                EXPECT_EQ(g_pMain->EffectWait, static_cast<int32_t>(row.kind));
            } else {
                EXPECT_EQ(g_pMain->Wait, WaitState::Run);
            }
        }
    }
}

// Changing to another tone mode starts from the mode's neutral values (a
// darkening from full, a lightening from nothing, a tint from white, a
// brightening from black); staying in a mode goes on from where it is.
TEST_F(ScreenEffectCommandsTest, ANewToneStartsFromItsNeutralValues) {
    // In the first row the mode changes from 0 to darken, so the first counter jumps from 40 to
    // 256. The other two stay at 50 and 60 because a darkening uses one value, yet they ramp to 0
    // with it. "darken again" keeps its mode and so goes on from 100. Tint and brighten use all
    // three counters and reset all three.
    const struct Row {
        const char* name;
        int32_t mode;           // the tone before
        int32_t values[3];      // its counters
        S id;
        std::vector<int32_t> args;
        int32_t start[3];       // the counters as the ramp begins
        int32_t target[3];
    } rows[] = {
        {"darken from normal", 0, {40, 50, 60}, S::DarkenScreen, {100, 0, 0}, {256, 50, 60}, {0, 0, 0}},
        {"lighten from normal", 0, {40, 50, 60}, S::LightenScreen, {100, 50, 0}, {0, 50, 60}, {128, 0, 0}},
        {"tint after darken", 1, {100, 0, 0}, S::TintScreen, {100, 10, 20, 30, 0}, {255, 255, 255}, {10, 20, 30}},
        {"brighten after tint", 9, {10, 20, 30}, S::BrightenScreen, {100, 1, 2, 3, 0}, {0, 0, 0}, {1, 2, 3}},
        {"darken after tint", 9, {10, 20, 30}, S::DarkenScreen, {100, 50, 0}, {256, 20, 30}, {128, 0, 0}},
        {"darken again", 1, {100, 0, 0}, S::DarkenScreen, {100, 0, 0}, {100, 0, 0}, {0, 0, 0}},
        {"tint again", 9, {10, 20, 30}, S::TintScreen, {100, 0, 0, 0, 0}, {10, 20, 30}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_pMain->ScreenToneMode = row.mode;
        // The counters are set at rest on the row's values, so a start value that differs can only
        // come from the command.
        for (int i = 0; i < 3; ++i) g_pMain->ScreenTone[i] = FinishedCounter(row.values[i]);
        CallBody(row.id, row.args);
        for (int i = 0; i < 3; ++i) {
            // No pass has run since the call, so this reads the ramp's very first value. The time
            // of 100 gives a total of 60 frames in all three counters, used or not.
            EXPECT_EQ(g_pMain->ScreenTone[i].GetValue(), row.start[i]) << i;
            EXPECT_EQ(g_pMain->ScreenTone[i].to, row.target[i]) << i;
            EXPECT_EQ(g_pMain->ScreenTone[i].total, 60) << i;
        }
    }
}

// A time of 60 is 60 * 60 / 100 = 36 frames, and the wait ends in the pass in which the ramp does.
// The loop calls the two steps itself instead of Pass, which would set RedrawDone and so let the
// wait for the drawn frame run out.
TEST_F(ScreenEffectCommandsTest, ADarkeningRunsItsFramesThenWaitsForOneDrawnFrame) {
    CallBody(S::DarkenScreen, {60, 0, 1});
    EXPECT_EQ(g_pMain->ScreenToneMode, 1);
    EXPECT_EQ(g_pMain->ScreenTone[0].GetValue(), 256);
    EXPECT_EQ(g_pMain->Wait, WaitState::Effect);
    int32_t passes = 0;
    while (g_pMain->Wait == WaitState::Effect && passes < 100) {
        g_pMain->UpdateScreenEffects();
        g_pMain->UpdateWaitState();
        ++passes;
    }
    EXPECT_EQ(passes, 36);
    EXPECT_EQ(g_pMain->ScreenTone[0].GetValue(), 0);
    EXPECT_EQ(g_pMain->Wait, WaitState::Redraw) << "the dark frame is drawn before the script goes on";
    g_pMain->RedrawDone = 1;
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
}

// A tone over a recorded picture shows it again after an out transition:
// the record at once, the live picture and the screen fill when it exists.
TEST_F(ScreenEffectCommandsTest, AToneShowsTheRecordedPictureAgain) {
    g_gameState.ScreenHidden = 1;
    CallBody(S::TintScreen, {0, 1, 2, 3, 0});
    EXPECT_EQ(g_gameState.ScreenHidden, 1) << "no picture recorded";

    // Index 0 is a real picture, so the test for a recorded picture must not treat 0 as none.
    g_gameState.VisualState.PictureIndex = 0;
    QuickSkipActive = 1;
    CallBody(S::TintScreen, {0, 1, 2, 3, 0});
    QuickSkipActive = 0;
    EXPECT_EQ(g_gameState.ScreenHidden, 0) << "the record changes during a skip too";

    auto* picture = new CVisual(-1, 0, 0, 0, 0);
    VisualHandle = g_pObjectManager->Add(picture);
    ASSERT_TRUE(VisualHandle);
    // The record already says the screen is visible by now. The command must still bring back a
    // live picture that is hidden and clear the fill, whatever the record held before.
    picture->shown = 0;
    ScreenFilled = 1;
    CallBody(S::DarkenScreen, {0, 50, 0});
    EXPECT_EQ(picture->shown, 1);
    EXPECT_EQ(ScreenFilled, 0);
}

// At the top skip level a shake is still recorded, but its wait flag is ignored. The rotation that
// follows shows that this exception belongs to the shake and not to waits in general.
TEST_F(ScreenEffectCommandsTest, AShakeAtTheTopSkipLevelDoesNotWait) {
    SkipLevel = kMaxSkipLevel;
    CallBody(S::ShakeScreen, {100, 0, 8, 10, 1});
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
    EXPECT_EQ(g_gameState.ScreenEffectState.ShakePeriod, 6);
    CallBody(S::RotateScreen, {100, 90, 1});
    EXPECT_EQ(g_pMain->Wait, WaitState::Effect) << "other effects still wait";
    EXPECT_EQ(g_pMain->ScreenRotate.GetValue(), 16384) << "and a view effect ends at once";
    SkipLevel = 0;
    // Clears the wait the rotation left behind, so that the Effect wait seen next can only come
    // from the shake.
    g_pMain->SetWait(WaitState::Run);
    CallBody(S::ShakeScreen, {100, 0, 8, 10, 1});
    EXPECT_EQ(g_pMain->Wait, WaitState::Effect);
    // The time of 100 gives 60 frames. The count is exactly 60, so no extra pass for a drawn frame
    // follows a shake, unlike a darkening.
    EXPECT_EQ(PassesUntilRun(), 60) << "until the amplitude has died away";
}

// The table covers each wait kind used by the setters above except Trail, which has no wait
// command of its own; the last lines check that gap.
TEST_F(ScreenEffectCommandsTest, WaitCommandsSetTheirKind) {
    const struct {
        S id;
        K kind;
    } rows[] = {
        {S::WaitTone, K::Tone},           {S::WaitShakeScreen, K::Shake},       {S::WaitRasterXScreen, K::RasterX},
        {S::WaitRasterYScreen, K::RasterY}, {S::WaitWaveXScreen, K::WaveX},     {S::WaitWaveYScreen, K::WaveY},
        {S::WaitNoiseXScreen, K::NoiseX}, {S::WaitNoiseYScreen, K::NoiseY},     {S::WaitPinbokeScreen, K::Pinboke},
        {S::WaitZoomCamera, K::CameraZoom}, {S::WaitMoveCamera, K::CameraPosition},
        {S::WaitZoomScreen, K::ScreenZoom}, {S::WaitRotateScreen, K::Rotation}, {S::WaitTurnScreen, K::Turn},
        {S::WaitScrollScreen, K::Scroll}, {S::WaitMosaicScreen, K::Mosaic},     {S::WaitSpeedLine, K::SpeedLines},
        {S::WaitRadialLine, K::RadialLines}, {S::WaitClipScreen, K::Clip},      {S::WaitBackColorScreen, K::BackColour},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(ScriptCommandName(static_cast<int32_t>(row.id)));
        g_pMain->SetWait(WaitState::Run);
        // An impossible kind, so a command that sets the wait but forgets the kind cannot pass on
        // the value left by the row before.
        g_pMain->EffectWait = -1;
        CallBody(row.id, {});
        EXPECT_EQ(g_pMain->Wait, WaitState::Effect);
        EXPECT_EQ(g_pMain->EffectWait, static_cast<int32_t>(row.kind));
        EXPECT_LE(PassesUntilRun(), 2) << "nothing runs, so the wait ends at once (or after one drawn frame)";

        QuickSkipActive = 1;
        g_pMain->SetWait(WaitState::Run);
        CallBody(row.id, {});
        EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "no wait during a quick skip";
        QuickSkipActive = 0;
    }
    // Click is a state that no effect command sets, so finding it unchanged shows that the empty
    // command did nothing.
    g_pMain->SetWait(WaitState::Click);
    RunWith(S::Nop213, {}, {}, 0);
    EXPECT_EQ(g_pMain->Wait, WaitState::Click) << "there is no wait for the trail";
}

// The line overlays have no end of their own to wait for: their wait lasts
// while the last start still ramps, and ends when the overlay has gone.
TEST_F(ScreenEffectCommandsTest, ALineOverlayWaitLastsWhileItsStartRamps) {
    // The overlay steps with the objects, after the wait's test: a ramp of
    // 30 frames is seen over in the 31st pass.
    CallBody(S::SpeedLine, {50, 20, 0, 10, 4, 40, 100, 255, 255, 255, 1});
    ASSERT_TRUE(SpeedLines());
    EXPECT_EQ(PassesUntilRun(), 31);
    EXPECT_GT(SpeedLines()->LineCount(), 0u);

    CallBody(S::RadialLine, {100, 32, 10, 20, 30, 4, 40, 50, 50, 1, 2, 3, 1});
    ASSERT_TRUE(RadialLines());
    EXPECT_EQ(PassesUntilRun(), 61);

    // A click ends the wait and leaves the overlay ramping.
    CallBody(S::SpeedLine, {1000, 0, 0, 10, 4, 40, 100, 255, 255, 255, 1});
    Pass();
    EXPECT_EQ(g_pMain->Wait, WaitState::Effect);
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    Pass();
    // Release the button, or the later waits in this test would end at once for the wrong reason.
    g_inputState.mouseLeft = 0;
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
    ASSERT_TRUE(SpeedLines());
    EXPECT_FALSE(SpeedLines()->rate.IsEnd());

    // A rate ramped to 0 ends the overlay; its wait ends with it.
    CallBody(S::RadialLine, {0, 0, 10, 20, 30, 4, 40, 0, 0, 1, 2, 3, 0});
    g_pMain->SetWait(WaitState::Run);
    CallBody(S::WaitRadialLine, {});
    EXPECT_LE(PassesUntilRun(), 100);
    // The wait may end before the manager itself is gone, so keep passing until its handle
    // empties, with a bound in case it never does.
    for (int i = 0; i < 100 && RadialLines(); ++i) Pass();
    EXPECT_FALSE(RadialLines());
}

TEST_F(ScreenEffectCommandsTest, AQuickSkipOnlyRecords) {
    // Remember the live values before the skip, to compare with afterwards instead of assuming
    // what Reset leaves.
    const int32_t zoom = g_pMain->CameraZoom.GetValue();
    const int32_t tone = g_pMain->ScreenToneMode;
    g_pMain->SetWait(WaitState::Run);
    QuickSkipActive = 1;
    CallBody(S::DarkenScreen, {100, 50, 1});
    CallBody(S::ShakeScreen, {0, 0, 8, 10, 1});
    CallBody(S::ZoomCamera, {100, 200, 1});
    CallBody(S::TrailScreenShift, {0, 1, 90, 50, 1});
    CallBody(S::SpeedLine, {0, 5, 90, 3, 4, 40, 100, 1, 2, 3, 1});
    CallBody(S::RadialLine, {0, 8, 10, 20, 30, 4, 40, 50, 100, 1, 2, 3, 1});
    QuickSkipActive = 0;
    const ScreenEffectState& r = g_gameState.ScreenEffectState;
    EXPECT_EQ(r.ToneMode, 1);
    EXPECT_EQ(r.ShakeAmplitude, 8);
    EXPECT_EQ(r.CameraZoom, 512);
    EXPECT_EQ(r.TrailShift, 128);
    EXPECT_EQ(g_gameState.SpeedLineState.Rate, 5);
    EXPECT_EQ(g_gameState.RadialLineState.Rate, 8);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_EQ(g_pMain->ScreenToneMode, tone);
    EXPECT_EQ(g_pMain->CameraZoom.GetValue(), zoom);
    EXPECT_EQ(g_pMain->Shake.amplitude.GetValue(), 0);
    EXPECT_EQ(g_pMain->ScreenTrail.shift.GetValue(), 0);
    // A manager created by mistake could still be waiting in the list of new objects, so commit
    // them before checking that there is none.
    g_pObjectManager->CommitNew();
    EXPECT_FALSE(SpeedLines());
    EXPECT_FALSE(RadialLines());

    // The rebuild puts every parameter at its recorded target, the trail
    // shift in the unit the live ramp uses.
    g_pMain->RestoreScreenEffects(r);
    EXPECT_EQ(g_pMain->CameraZoom.GetValue(), 512);
    // The recorded 128 comes back as 128 * 100 / 256 = 50.
    EXPECT_EQ(g_pMain->ScreenTrail.shift.GetValue(), 50);
}

// Every command of the family with every odd argument a script could pass,
// with and without a picture and a quick skip, drawn after each: each does
// what it should or nothing, and none crashes, hangs or reads out of bounds
// (the sanitizer build runs this too).
TEST_F(ScreenEffectCommandsTest, EveryScreenEffectCommandSurvivesOddArguments) {
    SharedSurface target = CreateSharedSurface(kW, kH, SurfaceKind::RenderTexture);
    ASSERT_TRUE(target);
    std::vector<int32_t> ids;
    // The range takes in every id of the family. A command added outside it is not tested until
    // the bounds change.
    for (int32_t id = 173; id <= 219; ++id) ids.push_back(id);
    for (const int32_t id : ids) {
        // Exactly one of the two must hold: the id has a body, or it is the empty command. A
        // missing body fails here by id, before the long loops start.
        ASSERT_NE(GetCommandBody(id) != nullptr, id == static_cast<int32_t>(S::Nop213)) << id;
    }
    for (const int32_t id : ids) {
        for (const int32_t v : kOddIntegers) {
            for (const std::string& t : kOddTexts) {
                SCOPED_TRACE(testing::Message() << ScriptCommandName(id) << " " << v << " text of " << t.size());
                ClearGameState(g_gameState, kW, kH);
                g_pMain->Reset();
                // Three of the odd values also switch on a condition: 0 adds a picture, -1 sets
                // the top skip level and 99999 a quick skip. If one of them is dropped from
                // kOddIntegers, its condition is no longer tested.
                if (v == 0) {
                    g_gameState.VisualState.PictureIndex = 0;
                    VisualHandle = g_pObjectManager->Add(new CVisual(-1, 0, 0, 0, 0));
                }
                g_pMain->SetWait(WaitState::Run);
                SkipLevel = v == -1 ? kMaxSkipLevel : 0;
                QuickSkipActive = v == 99999 ? 1 : 0;
                // The values over the script's time, and with time 0 at once.
                for (const int32_t time : {v, 0}) {
                    // The masks cover none, all 13 and only the first of the arguments.
                    for (const uint32_t mask : {0u, 0x1FFFu, 1u}) {
                        // Thirteen is the length of the longest list in these tests, the radial
                        // lines with their wait flag, so shorter commands simply get more than
                        // they need.
                        std::vector<int32_t> args(13, v);
                        args[0] = time;
                        RunWith(static_cast<S>(id), args, std::vector<std::string>(13, t), mask);
                        for (int i = 0; i < 3; ++i) Pass();
                        g_pObjectManager->RenderFrame(*target, 0, 0, true, true);
                    }
                }
                QuickSkipActive = 0;
                SkipLevel = 0;
                // Remove what this round created, so that objects do not pile up over thousands of
                // rounds and a failure belongs to the values in the trace. Any of the handles may
                // be empty here.
                if (CObject* picture = VisualHandle.Get()) picture->Kill();
                if (CObject* lines = SpeedLineManagerHandle.Get()) lines->Kill();
                if (CObject* lines = RadialLineManagerHandle.Get()) lines->Kill();
                g_pObjectManager->DeleteKilled();
            }
        }
    }
}

}  // namespace
