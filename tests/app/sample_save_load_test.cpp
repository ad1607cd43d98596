// A save taken at a still page of the sample game's second visit, loaded by a
// second play of the program from its start: once the load has faded in, the
// screen shows what it showed when the save was taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "captured_pixels.h"
#include "core/game_definition.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"

namespace {

// With seed 1 and the clicks of the first run, the first page of the
// second visit is fully typed by frame 630 and waits, over the dusk with
// both characters; the save is taken before frame 700.
constexpr uint32_t kSaveFrame = 700;
// The second run loads during the first visit; the scene fades out, the
// save loads and the scene fades in by frame 160, with the music's title
// banner and the load's notice in the information line, both gone by this
// frame. The pointer has faded out in both runs, the mouse standing still.
constexpr uint32_t kLoadFrame = 100;
constexpr uint32_t kAfterLoad = 320;

// Both plays share the documents folder, so the second finds the first
// one's save.
class SampleSaveLoadTest : public SampleProgramTest {};

TEST_F(SampleSaveLoadTest, TheFrameAfterALoadShowsTheSceneAtTheSave) {
    // The pointer ends at the same place in both runs.
    const std::string first =
        SampleSchedule().ClickEvery(160, 250, 10, SampleSchedule::kMiddle).Event(kSaveFrame, "save 5").Text();
    run_.Run(first, {.frames = kSaveFrame, .captureAt = {kSaveFrame - 1}, .folder = "save"});
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));
    run_.Run("1 move 400 300\n" + std::to_string(kLoadFrame) + " load 5\n",
             {.frames = kAfterLoad, .captureAt = {kAfterLoad}, .folder = "load"});

    const CBitmap& saved = run_.Capture("save", kSaveFrame - 1);
    const CBitmap& loaded = run_.Capture("load", kAfterLoad);
    ASSERT_EQ(saved.GetWidth(), 800);
    ASSERT_EQ(loaded.GetWidth(), 800);
    ASSERT_EQ(loaded.GetHeight(), saved.GetHeight());

    // The stands are in both: the blue figure on the left, the red one on
    // the right.
    for (const CBitmap* b : {&saved, &loaded}) {
        const PixelColour blue = ColourAt(*b, 200, 400), red = ColourAt(*b, 600, 400);
        EXPECT_GT(blue.b, blue.r + 30);
        EXPECT_GT(red.r, red.b + 60);
    }
    // The standing characters take the tint of the event picture's entry
    // when their pictures are made. In the play they were made over the
    // field by day (no tint) and kept their picture through the cross-fade
    // to the dusk; the load makes them over the dusk, whose entry tints
    // them (255, 205, 180). Their pixels are the saved ones so tinted; the
    // rest of the screen, the event picture, the message window and its
    // text and the pointer, is the same pixel for pixel.
    constexpr int kDuskTint[3] = {255, 205, 180};
    for (const auto& [x, y] : {std::pair{200, 400}, {200, 250}, {600, 400}, {600, 250}}) {
        const PixelColour s = ColourAt(saved, x, y), l = ColourAt(loaded, x, y);
        EXPECT_NEAR(l.r, s.r * kDuskTint[0] >> 8, 2) << x << "," << y;
        EXPECT_NEAR(l.g, s.g * kDuskTint[1] >> 8, 2) << x << "," << y;
        EXPECT_NEAR(l.b, s.b * kDuskTint[2] >> 8, 2) << x << "," << y;
    }
    // The click-wait icon fades and bobs on its own time, which no save
    // keeps: the place of its 24 x 24 cell is left out too.
    const int32_t iconX = g_gameDef.MessageWindowLayout[5] + g_gameDef.ModeIconLayout[4];
    const int32_t iconY = g_gameDef.MessageWindowLayout[6] + g_gameDef.ModeIconLayout[5];
    auto excluded = [&](int32_t x, int32_t y) {
        const bool icon = x >= iconX && x < iconX + 24 && y >= iconY && y < iconY + 24;
        return icon || (y >= 100 && ((x >= 90 && x < 310) || (x >= 480 && x < 720)));
    };
    int32_t compared = 0, different = 0;
    for (int32_t y = 0; y < saved.GetHeight(); ++y) {
        for (int32_t x = 0; x < saved.GetWidth(); ++x) {
            if (excluded(x, y)) continue;
            ++compared;
            if (!(ColourAt(saved, x, y) == ColourAt(loaded, x, y))) {
                if (++different <= 5) ADD_FAILURE() << "differs at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(compared, 240000);
    EXPECT_EQ(different, 0);
}

}  // namespace
