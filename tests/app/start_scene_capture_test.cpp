// The sample game's start-up scene, run in the deterministic mode and
// captured: its background and both characters composed, then zoomed in
// about the centre and warmed by a tint.
#include <gtest/gtest.h>

#include <string>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"
#include "support/scoped_environment_variable.h"

namespace {

struct Rgb {
    int r, g, b;
};

class StartSceneCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        platform::SetClock(&clock_);
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        platform::SetInputSystem(nullptr);
    }
    Rgb At(const CBitmap& bitmap, int32_t x, int32_t y) {
        // Bottom-up rows of blue, green, red (and alpha) bytes.
        const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
        const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                           static_cast<size_t>(x) * bytes;
        return Rgb{p[2], p[1], p[0]};
    }

    ScopedEnvironmentVariable scene_{"VEMRA_START_SCENE", "1"};
    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    platform::SteppedClock clock_;
    ScopedTempFolder captures_;
};

TEST_F(StartSceneCaptureTest, TheBackgroundAndBothCharactersAreComposedThenZoomedAndTinted) {
    platform::ScriptedInputSystem input({});
    platform::SetInputSystem(&input);
    CDeterministicVemra app({.frames = 190, .seed = 1, .captureFolder = captures_.EnginePath(),
                             .captureAt = {2, 190}},
                            &input, &*fakes_.sound);
    ASSERT_EQ(RunProgramEntry("", app), kExitPlayed);
    CBitmap first, last;
    ASSERT_TRUE(first.LoadFromFile(captures_.EnginePath() + "\\frame-000002.png"));
    ASSERT_TRUE(last.LoadFromFile(captures_.EnginePath() + "\\frame-000190.png"));
    ASSERT_EQ(first.GetWidth(), 800);
    ASSERT_EQ(last.GetWidth(), 800);

    // The sky, the blue and the red figure, the meadow.
    const Rgb sky = At(first, 400, 40), blue = At(first, 220, 500), red = At(first, 580, 500),
              meadow = At(first, 60, 560);
    EXPECT_GT(sky.b, sky.r + 60);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_GT(red.r, red.b + 60);
    EXPECT_GT(meadow.g, meadow.r + 40);
    EXPECT_GT(meadow.g, meadow.b + 40);

    // At 300 / 256 about (400, 300) the blue figure's hem reaches out over
    // the meadow's place, and the tint of blue 190 / 255 cools nothing but
    // takes a quarter of the sky's blue.
    const Rgb hem = At(last, 100, 560);
    EXPECT_GT(hem.b, hem.g + 30);
    const Rgb warmSky = At(last, 400, 40);
    EXPECT_LT(warmSky.b, sky.b * 200 / 255);
    EXPECT_GT(warmSky.r * 256 / warmSky.b, sky.r * 256 / sky.b);
}

}  // namespace
