// The sample game's bars of play in the real program, frame by frame: the
// control bar rises while the pointer is at the bottom edge and sinks when
// it leaves, the save bar enters at the right edge, a pinned bar stays up
// from one start of the game to the next, and the evening's LoadSystem
// dresses the bars in the night record's colours.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/bitmap.h"
#include "platform/host_path.h"
#include "platform/input_schedule.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"

namespace {

// The bars' colours (demo/system/system_bars_picture.cpp): the light rim
// along a bar's edge towards the screen, by day and at night.
constexpr uint32_t kDayRim = 0x8CA8E0, kNightRim = 0xE8A8D0;
// The control bar stands from x 232, 44 pixels high on the 600-pixel
// screen; the save bar is 56 wide at the right edge.
constexpr int32_t kProbeX = 240;
constexpr int32_t kBarTop = 556;

uint32_t Rgb(const CBitmap& bitmap, int32_t x, int32_t y) {
    const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
    const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                       static_cast<size_t>(x) * bytes;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

class SampleSystemBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
    }

    // The player's settings file with these bar pins, as the game writes it.
    void WritePins(const std::array<int32_t, 5>& pins) {
        g_userFolder = platform::ToEnginePath(game_.UserFolder().string()) + "\\";
        CreateDirectoryTree(g_userFolder + "Save\\");
        g_userVectors = UserVectors{};
        SizeUserVectors();
        ReadConfigDat();
        g_userSettings.BarPinFlags = pins;
        EXPECT_TRUE(WriteConfigDat());
        g_userFolder.clear();
    }

    // One play of the program from its start with that input.
    void Run(const std::string& schedule, uint32_t frames, std::vector<uint32_t> captures, const std::string& folder) {
        ScopedPlatformFakes fakes;
        platform::SteppedClock clock;
        platform::SetClock(&clock);
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        std::vector<platform::ScheduledInput> events;
        std::string error;
        ASSERT_TRUE(platform::ParseInputSchedule(schedule, events, error)) << error;
        platform::ScriptedInputSystem input(events);
        platform::SetInputSystem(&input);
        CDeterministicVemra app({.frames = frames, .seed = 1, .captureFolder = captures_.EnginePath() + "\\" + folder,
                                 .captureAt = std::move(captures)},
                                &input, &*fakes.sound);
        EXPECT_EQ(RunProgramEntry("", app), kExitPlayed);
        EXPECT_FALSE(app.Failed());
        platform::SetInputSystem(nullptr);
        platform::SetClock(nullptr);
    }

    const CBitmap& Capture(const std::string& folder, uint32_t frame) {
        std::unique_ptr<CBitmap>& bitmap = loaded_[folder + std::to_string(frame)];
        if (!bitmap) {
            char name[32];
            std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
            bitmap = std::make_unique<CBitmap>();
            EXPECT_TRUE(bitmap->LoadFromFile(captures_.EnginePath() + "\\" + folder + name)) << folder << name;
        }
        return *bitmap;
    }

    ScopedSampleGame game_;
    std::map<std::string, std::unique_ptr<CBitmap>> loaded_;
    ScopedTempFolder captures_;
};

// While the first page waits for its click the scene stands still, and only
// the bars move: the control bar at its start, half-way and open, gone again
// 8 frames after the pointer left; then the save bar at the right edge,
// the pointer below its slots and the probes in a gap between two of them.
TEST_F(SampleSystemBarsTest, ThePointerAtAnEdgeOpensItsBar) {
    // The save slots stand in the bar 48 pixels apart, 46 high, from y 64.
    constexpr int32_t kSlotGap = 64 + 5 * 48 - 1;
    WritePins({0, 0, 0, 0, 0});
    // The bar rises by an eighth of its 44 pixels a frame from the frame of
    // the move on.
    Run("300 move 400 580\n340 move 400 300\n400 move 790 552\n", 410, {299, 300, 303, 307, 348, 400, 408},
        "edges");
    const CBitmap& still = Capture("edges", 299);
    const CBitmap& start = Capture("edges", 300);
    const CBitmap& half = Capture("edges", 303);
    const CBitmap& open = Capture("edges", 307);
    const CBitmap& gone = Capture("edges", 348);
    ASSERT_TRUE(still.GetBits() && start.GetBits() && half.GetBits() && open.GetBits() && gone.GetBits());

    EXPECT_NE(Rgb(start, kProbeX, 598), Rgb(still, kProbeX, 598)) << "the bar's first rise";
    EXPECT_EQ(Rgb(start, kProbeX, 590), Rgb(still, kProbeX, 590));
    EXPECT_NE(Rgb(half, kProbeX, 580), Rgb(still, kProbeX, 580)) << "half of the bar up, half seen";
    EXPECT_EQ(Rgb(half, kProbeX, 576), Rgb(still, kProbeX, 576));
    EXPECT_EQ(Rgb(open, kProbeX, kBarTop), kDayRim) << "open: its rim at the top";
    EXPECT_EQ(Rgb(open, kProbeX, kBarTop - 2), Rgb(still, kProbeX, kBarTop - 2));
    EXPECT_EQ(Rgb(open, 231, 590), Rgb(still, 231, 590)) << "the bar starts at x 232";
    for (const int32_t y : {kBarTop, 580, 598}) EXPECT_EQ(Rgb(gone, kProbeX, y), Rgb(still, kProbeX, y)) << y;

    const CBitmap& saveStart = Capture("edges", 400);
    const CBitmap& saveOpen = Capture("edges", 408);
    EXPECT_EQ(Rgb(saveOpen, 744, kSlotGap), kDayRim) << "the save bar's rim at its left edge";
    EXPECT_EQ(Rgb(saveOpen, 743, kSlotGap), Rgb(still, 743, kSlotGap));
    EXPECT_EQ(Rgb(saveStart, 760, kSlotGap), Rgb(still, 760, kSlotGap)) << "not yet that far in";
}

// The pin is the player's: a bar pinned in the settings file stands up from
// the start without the pointer, and still does after the game is started
// again from the settings the first play wrote back.
TEST_F(SampleSystemBarsTest, APinnedBarStaysUpFromOneStartToTheNext) {
    WritePins({0, 0, 0, 0, 0});
    Run("", 300, {299}, "unpinned");
    EXPECT_NE(Rgb(Capture("unpinned", 299), kProbeX, kBarTop), kDayRim);

    WritePins({1, 0, 0, 0, 0});
    Run("", 300, {299}, "pinned");
    EXPECT_EQ(Rgb(Capture("pinned", 299), kProbeX, kBarTop), kDayRim);
    Run("", 300, {299}, "restarted");
    EXPECT_EQ(Rgb(Capture("restarted", 299), kProbeX, kBarTop), kDayRim);
}

// The evening of the second visit switches the player's system to the record
// Night.dat: the bars are built anew from its rows.
TEST_F(SampleSystemBarsTest, TheEveningsLoadSystemRebuildsTheBarsInTheNightsColours) {
    WritePins({1, 0, 0, 0, 0});
    std::string schedule;
    for (int32_t frame = 160; frame <= 250; frame += 10) schedule += std::to_string(frame) + " click 400 300\n";
    Run(schedule, 460, {366, 460}, "night");
    EXPECT_EQ(Rgb(Capture("night", 366), kProbeX, kBarTop), kDayRim) << "the field by day";
    EXPECT_EQ(Rgb(Capture("night", 460), kProbeX, kBarTop), kNightRim) << "the dusk";
}

}  // namespace
