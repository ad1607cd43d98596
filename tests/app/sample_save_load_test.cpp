// A save taken at a still page of the sample game's second visit, loaded by a
// second play of the program from its start: once the load has faded in, the
// screen shows what it showed when the save was taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/input_schedule.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"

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

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const CBitmap& bitmap, int32_t x, int32_t y) {
    const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
    const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                       static_cast<size_t>(x) * bytes;
    return Rgb{p[2], p[1], p[0]};
}

class SampleSaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game"; }

    // One play of the program from its start; both share the documents
    // folder, so the second finds the first one's save.
    void Run(const std::string& schedule, uint32_t frames, uint32_t capture, const std::string& folder) {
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
                                 .captureAt = {capture}},
                                &input, &*fakes.sound);
        EXPECT_EQ(RunProgramEntry("", app), kExitPlayed);
        EXPECT_FALSE(app.Failed());
        platform::SetInputSystem(nullptr);
        platform::SetClock(nullptr);
    }
    void Capture(const std::string& folder, uint32_t frame, CBitmap& bitmap) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        EXPECT_TRUE(bitmap.LoadFromFile(captures_.EnginePath() + "\\" + folder + name)) << folder << name;
    }

    ScopedSampleGame game_;
    ScopedTempFolder captures_;
};

TEST_F(SampleSaveLoadTest, TheFrameAfterALoadShowsTheSceneAtTheSave) {
    // The pointer ends at the same place in both runs.
    std::string first;
    for (int32_t frame = 160; frame <= 250; frame += 10) first += std::to_string(frame) + " click 400 300\n";
    first += std::to_string(kSaveFrame) + " save 5\n";
    Run(first, kSaveFrame, kSaveFrame - 1, "save");
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));
    Run("1 move 400 300\n" + std::to_string(kLoadFrame) + " load 5\n", kAfterLoad, kAfterLoad, "load");

    CBitmap saved, loaded;
    Capture("save", kSaveFrame - 1, saved);
    Capture("load", kAfterLoad, loaded);
    ASSERT_EQ(saved.GetWidth(), 800);
    ASSERT_EQ(loaded.GetWidth(), 800);
    ASSERT_EQ(loaded.GetHeight(), saved.GetHeight());

    // The stands are in both: the blue figure on the left, the red one on
    // the right.
    for (const CBitmap* b : {&saved, &loaded}) {
        const Rgb blue = At(*b, 200, 400), red = At(*b, 600, 400);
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
        const Rgb s = At(saved, x, y), l = At(loaded, x, y);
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
            if (!(At(saved, x, y) == At(loaded, x, y))) {
                if (++different <= 5) ADD_FAILURE() << "differs at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(compared, 240000);
    EXPECT_EQ(different, 0);
}

}  // namespace
