// The sample game's stage on its second visit, as the real program shows
// it: out to black, the field with both standing characters, a cross-fade
// to the dusk, a warm tone and a shake, and a wipe out through a rule image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <utility>

#include "app/program_entry.h"
#include "captured_pixels.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"

namespace {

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

class SampleStageTest : public SampleProgramTest {
protected:
    const CBitmap& Capture(int32_t frame) {
        const CBitmap& bitmap = run_.Capture(static_cast<uint32_t>(frame));
        EXPECT_EQ(bitmap.GetWidth(), 800);
        return bitmap;
    }
    // Where the blue figure begins on a row: its left edge.
    static int32_t BlueEdge(const CBitmap& bitmap, int32_t y) {
        for (int32_t x = 0; x < 400; ++x) {
            const PixelColour c = ColourAt(bitmap, x, y);
            // The figure's blue; the sky's is paler, with more green in it.
            if (c.b * 10 > c.r * 17 && c.b * 10 > c.g * 17) return x;
        }
        return -1;
    }
};

TEST_F(SampleStageTest, FadesOutCrossFadesToDuskShakesAndWipesOut) {
    const std::string schedule = SampleSchedule().ClickEvery(160, 250, 10, SampleSchedule::kMiddle).Text();
    ASSERT_EQ(run_.Start(schedule, {.frames = kFrames,
                                    .captureAt = {kBlack, kField, kCrossHalf, kDusk, kBeforeShake, kShaken, kRuleHalf}})
                  .code,
              kExitPlayed);

    // Out to black: nothing of the scene is left (the cursor stands in the
    // middle, away from the points).
    const CBitmap& black = Capture(kBlack);
    for (const auto& [x, y] : {std::pair{20, 20}, {780, 20}, {200, 400}, {600, 400}, {20, 590}, {780, 590}}) {
        const PixelColour c = ColourAt(black, x, y);
        EXPECT_EQ(c.r + c.g + c.b, 0) << x << "," << y;
    }

    // The field's blue sky and the figures on it: the blue one on the left,
    // the red one on the right.
    const CBitmap& field = Capture(kField);
    const PixelColour daySky = ColourAt(field, 400, 40), blue = ColourAt(field, 200, 400),
                      red = ColourAt(field, 600, 400);
    EXPECT_GT(daySky.b, daySky.r + 100);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_GT(red.r, red.b + 60);

    // Half-way through the cross-fade the sky is half the day's and half
    // the dusk's, channel by channel; the figures stand where they stood.
    const PixelColour duskSky = ColourAt(Capture(kDusk), 400, 40), halfSky = ColourAt(Capture(kCrossHalf), 400, 40);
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
    const PixelColour left = ColourAt(wipe, 20, 300), middle = ColourAt(wipe, 400, 200),
                      right = ColourAt(wipe, 780, 300);
    EXPECT_LE(right.r + right.g + right.b, 30);
    EXPECT_GT(left.r, 100);
    EXPECT_GT(left.r + left.g + left.b, middle.r + middle.g + middle.b);
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
}

}  // namespace
