// The sample game's stage on its second visit, as the real program shows
// it: out to black, the field with both standing characters, a cross-fade
// to the dusk, a warm tone and a shake, and a wipe out through a rule image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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

struct Rgb {
    int r, g, b;
};

// Clicks through the first visit; the stage runs by itself. The frames of
// its moments with seed 1 (the first visit ends at about frame 270):
constexpr int32_t kBlack = 296;        // the fade-out's last frame
constexpr int32_t kField = 366;        // the field with both characters in place
constexpr int32_t kCrossHalf = 398;    // half-way through the 60-frame cross-fade
constexpr int32_t kDusk = 428;         // the dusk, before the tone
constexpr int32_t kBeforeShake = 470;  // the tone nearly at its end, still
constexpr int32_t kShaken = 490;
constexpr int32_t kRuleHalf = 538;     // half-way through the wipe out
constexpr int32_t kFrames = 540;

class SampleStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        platform::SetClock(&clock_);
        std::string schedule, error;
        for (int32_t frame = 160; frame <= 250; frame += 10) schedule += std::to_string(frame) + " click 400 300\n";
        ASSERT_TRUE(platform::ParseInputSchedule(schedule, events_, error)) << error;
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        platform::SetInputSystem(nullptr);
    }
    const CBitmap& Capture(int32_t frame) {
        std::unique_ptr<CBitmap>& bitmap = loaded_[frame];
        if (!bitmap) {
            bitmap = std::make_unique<CBitmap>();
            char name[32];
            std::snprintf(name, sizeof name, "\\frame-%06d.png", frame);
            EXPECT_TRUE(bitmap->LoadFromFile(captures_.EnginePath() + name)) << name;
            EXPECT_EQ(bitmap->GetWidth(), 800);
        }
        return *bitmap;
    }
    static Rgb At(const CBitmap& bitmap, int32_t x, int32_t y) {
        // Bottom-up rows of blue, green, red (and alpha) bytes.
        const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
        const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                           static_cast<size_t>(x) * bytes;
        return Rgb{p[2], p[1], p[0]};
    }
    // Where the blue figure begins on a row: its left edge.
    static int32_t BlueEdge(const CBitmap& bitmap, int32_t y) {
        for (int32_t x = 0; x < 400; ++x) {
            const Rgb c = At(bitmap, x, y);
            // The figure's blue; the sky's is paler, with more green in it.
            if (c.b * 10 > c.r * 17 && c.b * 10 > c.g * 17) return x;
        }
        return -1;
    }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    platform::SteppedClock clock_;
    ScopedTempFolder captures_;
    std::vector<platform::ScheduledInput> events_;
    std::map<int32_t, std::unique_ptr<CBitmap>> loaded_;
};

TEST_F(SampleStageTest, FadesOutCrossFadesToDuskShakesAndWipesOut) {
    platform::ScriptedInputSystem input(events_);
    platform::SetInputSystem(&input);
    CDeterministicVemra app({.frames = kFrames, .seed = 1, .captureFolder = captures_.EnginePath(),
                             .captureAt = {kBlack, kField, kCrossHalf, kDusk, kBeforeShake, kShaken, kRuleHalf}},
                            &input, &*fakes_.sound);
    ASSERT_EQ(RunProgramEntry("", app), kExitPlayed);

    // Out to black: nothing of the scene is left (the cursor stands in the
    // middle, away from the points).
    const CBitmap& black = Capture(kBlack);
    for (const auto& [x, y] : {std::pair{20, 20}, {780, 20}, {200, 400}, {600, 400}, {20, 590}, {780, 590}}) {
        const Rgb c = At(black, x, y);
        EXPECT_EQ(c.r + c.g + c.b, 0) << x << "," << y;
    }

    // The field's blue sky and the figures on it: the blue one on the left,
    // the red one on the right.
    const CBitmap& field = Capture(kField);
    const Rgb daySky = At(field, 400, 40), blue = At(field, 200, 400), red = At(field, 600, 400);
    EXPECT_GT(daySky.b, daySky.r + 100);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_GT(red.r, red.b + 60);

    // Half-way through the cross-fade the sky is half the day's and half
    // the dusk's, channel by channel; the figures stand where they stood.
    const Rgb duskSky = At(Capture(kDusk), 400, 40), halfSky = At(Capture(kCrossHalf), 400, 40);
    EXPECT_GT(duskSky.r, duskSky.g + 20) << "the dusk's sky is red and purple";
    for (const auto& [day, dusk, half] : {std::tuple{daySky.r, duskSky.r, halfSky.r},
                                         {daySky.g, duskSky.g, halfSky.g}, {daySky.b, duskSky.b, halfSky.b}}) {
        EXPECT_NEAR(half, (day + dusk) / 2, 6);
    }
    EXPECT_EQ(BlueEdge(Capture(kCrossHalf), 400), BlueEdge(field, 400));

    // The shake moves the whole scene sideways: the blue figure's edge is
    // displaced, by no more than the shake's 12 pixels.
    const int32_t still = BlueEdge(Capture(kBeforeShake), 300), shaken = BlueEdge(Capture(kShaken), 300);
    ASSERT_GE(still, 0);
    ASSERT_GE(shaken, 0);
    EXPECT_NE(shaken, still);
    EXPECT_LE(std::abs(shaken - still), 12);

    // Half-way through the wipe out the right side of the screen is black
    // and the left still shows the dusk, with the dark coming in between.
    const CBitmap& wipe = Capture(kRuleHalf);
    const Rgb left = At(wipe, 20, 300), middle = At(wipe, 400, 200), right = At(wipe, 780, 300);
    EXPECT_LE(right.r + right.g + right.b, 30);
    EXPECT_GT(left.r, 100);
    EXPECT_GT(left.r + left.g + left.b, middle.r + middle.g + middle.b);
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
}

}  // namespace
