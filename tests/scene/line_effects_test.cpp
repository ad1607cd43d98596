// The speed and radial line overlays: spawn rates, the managers' ends, the
// lines' entry edges and angles, the tint, and the starters' records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/pack.h"
#include "core/random_seed.h"
#include "graphics/memory_surface_manager.h"
#include "scene/anime_manager.h"
#include "scene/line_ramp.h"
#include "scene/object_handle.h"
#include "scene/object_manager.h"
#include "scene/radial_line.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_globals.h"
#include "scene/scene_handles.h"
#include "scene/speed_line.h"
#include "scene/speed_line_manager.h"
#include "scene/spm_file.h"
#include "script/game_state.h"
#include "script/script_globals.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

// Sets up an 800 x 600 screen, one 10 x 10 pattern for each line type and the global managers they
// need. Tests advance frames by hand through Start and Pass.
class LineEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildMathTables();
        g_gameDef.ScreenWidth = 800;
        g_gameDef.ScreenHeight = 600;
        const std::vector<uint8_t> bytes = WriteSpm(spm_fixture::Patterns(1));  // 10 x 10
        for (const char* name : {"SpeedLine.spm", "RadialLine.spm"})
            folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pSurfaceManager = &cache;
        g_pPack = &pack;
        g_pAnimeManager = new CAnimeManager();
        g_pObjectManager = new CObjectManager();
        RandomSeed = 1;
        ResetSceneGlobals();
        ResetScriptGlobals();
    }
    void TearDown() override {
        // The objects go before the sprite manager, and the pack and surface pointers are cleared
        // before the members they point to are destroyed.
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pPack = nullptr;
        g_pSurfaceManager = nullptr;
        ResetSceneGlobals();
        ResetScriptGlobals();
    }
    // Commits the object at once, so the first Pass already updates it. The object manager owns it
    // from here on, and the returned pointer dangles once a pass has deleted it.
    template <class T>
    T* Start(T* manager) {
        g_pObjectManager->Add(manager);
        g_pObjectManager->CommitNew();
        return manager;
    }
    // One logic pass; what the pass made is committed for the next.
    void Pass() {
        // Lines made in this update get their own first update in the next pass.
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
    }

    ScopedTempFolder folder;
    CPack pack;
    CMemorySurfaceManager cache{1 << 20};
};

// Rate times speed over 1000 gives the lines per frame, with fractions adding up: 100 x 10 makes
// one in each frame, 10 x 10 one in ten, hence 2 after 20. The last row's product passes 32 bits
// and is held to 256 lines a frame.
TEST_F(LineEffectsTest, SpeedLinesSpawnByRateTimesSpeed) {
    const struct {
        int32_t rate, speed;
        size_t afterTwenty;
    } cases[] = {{100, 10, 20}, {10, 10, 2}, {100, 0, 0}, {1000000, 1000000, 20 * 256}};
    for (const auto& c : cases) {
        auto* m = Start(new CSpeedLineManager());
        m->SetParameters(c.rate, 0, 0, 0xFFFFFF, 0, c.speed, 4, 40, 256);
        // Lines of speed 10 cannot leave the screen in 20 frames; the
        // fastest leave at once, but no frame made more than its bound.
        for (int i = 0; i < 20; ++i) Pass();
        if (c.speed < 100) {
            EXPECT_EQ(m->LineCount(), c.afterTwenty) << c.rate;
        } else {
            EXPECT_LE(m->LineCount(), c.afterTwenty);
        }
        m->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(LineEffectsTest, SpeedLinesWithoutAlphaLiveUntilTheAlphaEndsAtZero) {
    // Alpha 0 over five frames: nothing spawns, the manager lives until the
    // alpha counter has ended.
    CObjectHandle dark(Start(new CSpeedLineManager()));
    static_cast<CSpeedLineManager*>(dark.Get())->SetParameters(100, 0, 5, 0xFFFFFF, 0, 10, 4, 40, 0);
    for (int i = 0; i < 4; ++i) {
        Pass();
        // Stops the test before the next line would call through an empty handle.
        ASSERT_TRUE(dark) << i;
        EXPECT_EQ(static_cast<CSpeedLineManager*>(dark.Get())->LineCount(), 0u);
    }
    Pass();
    EXPECT_FALSE(dark);

    auto* fading = Start(new CSpeedLineManager());
    CObjectHandle held(fading);
    fading->SetParameters(100, 0, 0, 0xFFFFFF, 0, 10, 4, 40, 256);
    Pass();
    Pass();
    EXPECT_EQ(fading->LineCount(), 2u);
    fading->FadeOut(3);
    for (int i = 0; i < 2; ++i) Pass();
    EXPECT_TRUE(held);
    Pass();
    // Gone, and its lines with it.
    EXPECT_FALSE(held);
    EXPECT_EQ(g_pObjectManager->LiveCount(), 0u);
}

TEST_F(LineEffectsTest, ARateRampedToZeroWaitsForTheLastLine) {
    auto* m = Start(new CSpeedLineManager());
    CObjectHandle held(m);
    m->SetParameters(100, 0, 0, 0xFFFFFF, 0, 10, 4, 40, 256);
    Pass();
    // A ramp length of 0 takes effect at once, so no second line is made, yet the manager must
    // stay while the first is under way.
    m->SetParameters(0, 0, 0, 0xFFFFFF, 0, 10, 4, 40, 256);
    Pass();
    EXPECT_TRUE(held);
    // 10 pixels a frame across 800 and out: about 85 frames.
    int passes = 0;
    // The handle is tested and not m, which dangles once the manager is deleted. The bound of 200
    // makes a manager that never ends fail the test, not hang it.
    for (; passes < 200 && held; ++passes) Pass();
    EXPECT_FALSE(held);
    EXPECT_GT(passes, 50);
}

// A full turn is 65536, so 16384 is a quarter and -16384 wraps to 49152. Angle 0 enters at the
// left, 16384 at the top, 32768 at the right and 49152 at the bottom. Positions are in 256ths of a
// pixel.
TEST_F(LineEffectsTest, SpeedLinesEnterThroughTheEdgeTheyComeFrom) {
    const struct {
        int32_t angle;
        int32_t x;  // -1: anywhere along the edge
        int32_t y;
        int32_t wrapped;
    } cases[] = {{0, 0, -1, 0}, {16384, -1, 0, 16384}, {32768, 800 * 256, -1, 32768},
                 {-16384, -1, 600 * 256, 49152}, {65536 + 16384, -1, 0, 16384}};
    auto set = GetAnime("SpeedLine.spm");
    for (const auto& c : cases) {
        CSpeedLine line(40, set, c.angle, 10, 4, 256, 255, 255, 255);
        EXPECT_EQ(line.angle_, c.wrapped) << c.angle;
        if (c.x >= 0) {
            EXPECT_EQ(line.x, c.x) << c.angle;
        }
        if (c.y >= 0) {
            EXPECT_EQ(line.y, c.y) << c.angle;
        }
        // A scale of 256 is full size: 4 pixels out of the 10-pixel image give 1024 / 10 = 102.
        EXPECT_EQ(line.scaleX_, 4 * 256 / 10);
        EXPECT_EQ(line.scaleY_, 40 * 256 / 10);
    }
}

// Each frame adds the rate to what was left over and makes a line per full 16. Rate 40 gives 2
// with 8 left, then 48 gives 3 with none left.
TEST_F(LineEffectsTest, RadialLinesSpawnOnePerSixteenOfRate) {
    const struct {
        int32_t rate;
        std::vector<size_t> perFrame;
    } cases[] = {{8, {0, 1, 0, 1}}, {40, {2, 3, 2, 3}}};
    for (const auto& c : cases) {
        auto* m = Start(new CRadialLineManager());
        // The lifetime of 1000 frames outlasts the four passes, so LineCount can only grow and its
        // difference is what the frame made.
        m->SetParameters(c.rate, 0, 0, 400, 300, 100, 4, 40, 256, 1000, 0xFFFFFF);
        size_t last = 0;
        for (size_t expected : c.perFrame) {
            Pass();
            EXPECT_EQ(m->LineCount() - last, expected) << c.rate;
            last = m->LineCount();
        }
        m->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(LineEffectsTest, ARadialLineSitsAtItsDistanceAndFadesOut) {
    auto set = GetAnime("RadialLine.spm");
    RandomSeed = 7;
    auto* line = Start(new CRadialLine(set, 400, 300, 100, 4 | 0x1000000, 40, 256, 3, 255, 255, 255));
    EXPECT_EQ(line->angle_ % 2, 0);
    // The tables hold 1024 for 1.0, and adding 512 rounds to the nearest pixel: an entry of 1024
    // gives (102400 + 512) >> 10 = 100, so x is 300. These are whole pixels, unlike a speed line's
    // position.
    EXPECT_EQ(line->x, 400 - ((100 * g_cosTable[line->angle_] + 512) >> 10));
    EXPECT_EQ(line->y, 300 - ((100 * g_sinTable[line->angle_] + 512) >> 10));
    EXPECT_EQ(line->scaleX_, 4 * 256 / 10);  // the top byte of the width is dropped
    for (int i = 0; i < 2; ++i) {
        // Updated directly and not through Pass, so nothing deletes the line when its lifetime of
        // 3 runs out, and IsDead can still be read.
        line->Update();
        EXPECT_FALSE(line->IsDead());
    }
    line->Update();
    EXPECT_TRUE(line->IsDead());
}

// The product is shifted down by 8 and cut to a byte, not clamped: 255 x 300 >> 8 is 298, which
// wraps to 42.
TEST_F(LineEffectsTest, TheTintWrapsItsLowByte) {
    const struct {
        int32_t channel, brightness;
        uint32_t expected;
    } cases[] = {{255, 300, 42}, {255, 256, 255}, {255, 128, 127}, {128, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(LineTintChannel(c.channel, c.brightness), c.expected);
    EXPECT_EQ(LineTint(255, 128, 0, 300), (42u << 16) | (150u << 8));
}

TEST_F(LineEffectsTest, TheStartersRecordAndOnlyRecordInAQuickSkip) {
    // Never shut down: its shutdown writes the player's files.
    static CMain* const main = new CMain();
    CMain& m = *main;
    QuickSkipActive = 1;
    m.StartSpeedLines(100, 50, -16384, 8, 4, 40, 50, 0x123456);
    m.StartRadialLines(100, 8, 10, 20, 30, 4, 40, 100, 50, 0xABCDEF);
    EXPECT_FALSE(SpeedLineManagerHandle);
    EXPECT_FALSE(RadialLineManagerHandle);
    const SpeedLineState& s = g_gameState.SpeedLineState;
    // 50 percent is stored as 50 x 256 / 100 = 128, while the angle below stays signed and
    // unwrapped.
    EXPECT_EQ(s.Alpha, 128);
    EXPECT_EQ(s.Angle, -16384);
    EXPECT_EQ(s.Colour, 0x123456);
    EXPECT_EQ(g_gameState.RadialLineState.Lifetime, 30);
    EXPECT_EQ(g_gameState.RadialLineState.Brightness, 256);
    QuickSkipActive = 0;
    m.StartSpeedLines(100, 50, -16384, 8, 4, 40, 50, 0x123456);
    m.StartRadialLines(100, 8, 10, 20, 30, 4, 40, 100, 50, 0xABCDEF);
    ASSERT_TRUE(SpeedLineManagerHandle);
    ASSERT_TRUE(RadialLineManagerHandle);
    auto* speed = static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get());
    // The first argument of 100 becomes a ramp of 60 steps, and the colour is split into channels:
    // 0x12 is the red byte of 0x123456.
    EXPECT_EQ(speed->rate.total, 60);
    EXPECT_EQ(speed->rate.to, 50);
    EXPECT_EQ(speed->red.to, 0x12);
    // A second start ramps the same manager.
    m.StartSpeedLines(0, 20, 0, 8, 4, 40, 50, 0x123456);
    EXPECT_EQ(SpeedLineManagerHandle.Get(), speed);
    EXPECT_EQ(speed->rate.GetValue(), 20);
}

}  // namespace
