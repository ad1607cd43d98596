// The sample game's bars of play in the real program, frame by frame: the
// control bar rises while the pointer is at the bottom edge and sinks when
// it leaves, the save bar enters at the right edge, a pinned bar stays up
// from one start of the game to the next, and the evening's LoadSystem
// dresses the bars in the night record's colours.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "captured_pixels.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"

namespace {

// The bars' colours (demo/system/system_bars_picture.cpp): the light rim
// along a bar's edge towards the screen, by day and at night.
constexpr uint32_t kDayRim = 0x8CA8E0, kNightRim = 0xE8A8D0;
// The control bar stands from x 232, 44 pixels high on the 600-pixel
// screen; the save bar is 56 wide at the right edge.
constexpr int32_t kProbeX = 240;
constexpr int32_t kBarTop = 556;

class SampleSystemBarsTest : public SampleProgramTest {};

// While the first page waits for its click the scene stands still, and only
// the bars move: the control bar at its start, half-way and open, gone again
// 8 frames after the pointer left; then the save bar at the right edge,
// the pointer below its slots and the probes in a gap between two of them.
TEST_F(SampleSystemBarsTest, ThePointerAtAnEdgeOpensItsBar) {
    // The save slots stand in the bar 48 pixels apart, 46 high, from y 64.
    constexpr int32_t kSlotGap = 64 + 5 * 48 - 1;
    EXPECT_TRUE(game_.WriteBarPins({0, 0, 0, 0, 0}));
    // The bar rises by an eighth of its 44 pixels a frame from the frame of
    // the move on.
    run_.Run("300 move 400 580\n340 move 400 300\n400 move 790 552\n",
             {.frames = 410, .captureAt = {299, 300, 303, 307, 348, 400, 408}, .folder = "edges"});
    const CBitmap& still = run_.Capture("edges", 299);
    const CBitmap& start = run_.Capture("edges", 300);
    const CBitmap& half = run_.Capture("edges", 303);
    const CBitmap& open = run_.Capture("edges", 307);
    const CBitmap& gone = run_.Capture("edges", 348);
    ASSERT_TRUE(still.GetBits() && start.GetBits() && half.GetBits() && open.GetBits() && gone.GetBits());

    EXPECT_NE(PixelRgb(start, kProbeX, 598), PixelRgb(still, kProbeX, 598)) << "the bar's first rise";
    EXPECT_EQ(PixelRgb(start, kProbeX, 590), PixelRgb(still, kProbeX, 590));
    EXPECT_NE(PixelRgb(half, kProbeX, 580), PixelRgb(still, kProbeX, 580)) << "half of the bar up, half seen";
    EXPECT_EQ(PixelRgb(half, kProbeX, 576), PixelRgb(still, kProbeX, 576));
    EXPECT_EQ(PixelRgb(open, kProbeX, kBarTop), kDayRim) << "open: its rim at the top";
    EXPECT_EQ(PixelRgb(open, kProbeX, kBarTop - 2), PixelRgb(still, kProbeX, kBarTop - 2));
    EXPECT_EQ(PixelRgb(open, 231, 590), PixelRgb(still, 231, 590)) << "the bar starts at x 232";
    for (const int32_t y : {kBarTop, 580, 598}) EXPECT_EQ(PixelRgb(gone, kProbeX, y), PixelRgb(still, kProbeX, y)) << y;

    const CBitmap& saveStart = run_.Capture("edges", 400);
    const CBitmap& saveOpen = run_.Capture("edges", 408);
    EXPECT_EQ(PixelRgb(saveOpen, 744, kSlotGap), kDayRim) << "the save bar's rim at its left edge";
    EXPECT_EQ(PixelRgb(saveOpen, 743, kSlotGap), PixelRgb(still, 743, kSlotGap));
    EXPECT_EQ(PixelRgb(saveStart, 760, kSlotGap), PixelRgb(still, 760, kSlotGap)) << "not yet that far in";
}

// The pin is the player's: a bar pinned in the settings file stands up from
// the start without the pointer, and still does after the game is started
// again from the settings the first play wrote back.
TEST_F(SampleSystemBarsTest, APinnedBarStaysUpFromOneStartToTheNext) {
    EXPECT_TRUE(game_.WriteBarPins({0, 0, 0, 0, 0}));
    run_.Run("", {.frames = 300, .captureAt = {299}, .folder = "unpinned"});
    EXPECT_NE(PixelRgb(run_.Capture("unpinned", 299), kProbeX, kBarTop), kDayRim);

    EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    run_.Run("", {.frames = 300, .captureAt = {299}, .folder = "pinned"});
    EXPECT_EQ(PixelRgb(run_.Capture("pinned", 299), kProbeX, kBarTop), kDayRim);
    run_.Run("", {.frames = 300, .captureAt = {299}, .folder = "restarted"});
    EXPECT_EQ(PixelRgb(run_.Capture("restarted", 299), kProbeX, kBarTop), kDayRim);
}

// The evening of the second visit switches the player's system to the record
// Night.dat: the bars are built anew from its rows.
TEST_F(SampleSystemBarsTest, TheEveningsLoadSystemRebuildsTheBarsInTheNightsColours) {
    EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    const std::string schedule = SampleSchedule().ClickEvery(160, 250, 10, SampleSchedule::kMiddle).Text();
    run_.Run(schedule, {.frames = 460, .captureAt = {366, 460}, .folder = "night"});
    EXPECT_EQ(PixelRgb(run_.Capture("night", 366), kProbeX, kBarTop), kDayRim) << "the field by day";
    EXPECT_EQ(PixelRgb(run_.Capture("night", 460), kProbeX, kBarTop), kNightRim) << "the dusk";
}

}  // namespace
