// The sample game's gallery as the program plays it: from the guide's last
// choice, the picture list with the field unlocked and the night locked, the
// viewer and its slideshow, the music chaining two marked pieces with their
// badges, the scene replay and the way back to its list, the character
// viewer's clothes and backgrounds, and the play again after leaving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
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

// With seed 1, the clicks of the first play (those of the choice test, the
// seaside, the stones) bring the guide's choice of menus by frame 1420; it is
// saved at 1480. The second play loads it; the choice stands by frame 150.
constexpr uint32_t kHubFrame = 1480;

// The second play, frame by frame. The gallery's tabs stand at y 72 (pictures
// x 288, music 392, scenes 496, characters 704); the picture and scene
// cells' first at (88, 120), 160 x 120; the music cells at (240, 120) and
// (240, 184), 320 x 52; the character viewer's first and last right arrows
// at (248, 112) and (248, 460); the sound bar's leave button at (706, 578);
// the slideshow bar's speed slider from x 572 on its line at y 578.
const char* const kGallery = R"(1 move 400 300
100 load 5
140 move 401 300
141 move 400 300
200 move 400 287
210 click 400 287
270 click 700 480
390 move 168 180
400 click 168 180
440 move 574 578
460 press 574 578
470 move 642 578
480 release 752 578
500 move 400 300
720 rclick 400 300
780 move 392 72
790 click 392 72
830 move 400 210
840 mclick 400 210
845 move 400 146
850 mclick 400 146
860 click 400 146
1480 move 496 72
1490 click 496 72
1540 move 168 180
1550 click 168 180
1830 click 700 480
2000 move 704 72
2010 click 704 72
2080 move 264 128
2090 click 264 128
2140 move 264 476
2150 click 264 476
2220 move 706 578
2230 click 706 578
)";

struct Rgb {
    int r, g, b;
};

Rgb At(const CBitmap& bitmap, int32_t x, int32_t y) {
    const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
    const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                       static_cast<size_t>(x) * bytes;
    return Rgb{p[2], p[1], p[0]};
}

bool IsGold(Rgb c) { return c.r > 220 && c.g > 170 && c.b < 140; }

// The pixels of the playing look's gold title in a music cell's middle (its
// gold mark at the left and the badge at the right left out).
int GoldInCell(const CBitmap& bitmap, int32_t top) {
    int n = 0;
    for (int32_t y = top + 10; y < top + 42; ++y) {
        for (int32_t x = 270; x < 520; ++x) n += IsGold(At(bitmap, x, y)) ? 1 : 0;
    }
    return n;
}

class SampleGalleryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game"; }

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
    void Capture(uint32_t frame, CBitmap& bitmap) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        EXPECT_TRUE(bitmap.LoadFromFile(captures_.EnginePath() + "\\gallery" + name)) << name;
    }

    ScopedSampleGame game_;
    ScopedTempFolder captures_;
};

TEST_F(SampleGalleryTest, TheGalleryFromTheGuidesChoiceShowsWhatWasSeenAndLeadsBack) {
    std::string first;
    for (int32_t frame = 160; frame <= 790; frame += 10) first += std::to_string(frame) + " click 400 300\n";
    first += "801 click 400 300\n900 click 400 300\n960 click 400 168\n";
    for (int32_t frame = 1000; frame < 1300; frame += 15) first += std::to_string(frame) + " click 700 480\n";
    first += "1310 move 280 206\n1320 click 280 206\n";
    for (int32_t frame = 1360; frame < 1480; frame += 15) first += std::to_string(frame) + " click 700 480\n";
    first += std::to_string(kHubFrame) + " save 5\n";
    Run(first, kHubFrame, {kHubFrame}, "hub");
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));

    Run(kGallery, 2400, {380, 420, 700, 880, 1450, 1700, 1900, 2060, 2120, 2200, 2400}, "gallery");

    // The picture list: the field's cell shows its small copy (a sky), the
    // night's the dark placeholder.
    CBitmap list;
    Capture(380, list);
    ASSERT_EQ(list.GetWidth(), 800);
    EXPECT_GT(At(list, 168, 180).b, 200);
    EXPECT_LT(At(list, 330, 150).r, 40);
    EXPECT_LT(At(list, 330, 150).b, 60);
    // The viewer: the field fills the screen, the list's title gone; the
    // slideshow goes on to the dusk.
    CBitmap field, dusk;
    Capture(420, field);
    Capture(700, dusk);
    EXPECT_GT(At(field, 400, 250).b, At(field, 400, 250).r);
    EXPECT_GT(At(field, 20, 20).b, 200) << "the sky where the title stood";
    EXPECT_GT(At(dusk, 400, 250).r, At(dusk, 400, 250).b);
    // The music: both pieces marked (their badges), the first opened plays in
    // the playing look; once it has played through and faded, the list
    // chains to the other.
    CBitmap playing, chained;
    Capture(880, playing);
    Capture(1450, chained);
    for (int32_t y : {146, 210}) {
        const Rgb badge = At(playing, 529, y);
        EXPECT_GT(badge.r, 150) << y;
        EXPECT_LT(badge.g, 100) << y;
    }
    EXPECT_GT(GoldInCell(playing, 120), 20);
    EXPECT_EQ(GoldInCell(playing, 184), 0);
    EXPECT_EQ(GoldInCell(chained, 120), 0);
    EXPECT_GT(GoldInCell(chained, 184), 20);
    // The scene replays (its figures over the field), then the scene list
    // is back with its cell.
    CBitmap replay, back;
    Capture(1700, replay);
    Capture(1900, back);
    bool figure = false;
    for (int32_t x = 500; x < 800 && !figure; x += 4) {
        const Rgb c = At(replay, x, 500);
        figure = c.r > 180 && c.g < 100 && c.b < 100;
    }
    EXPECT_TRUE(figure) << "the red figure of the scene";
    const Rgb frame = At(back, 85, 180);
    EXPECT_GT(frame.r, 200) << "the scene cell's frame";
    EXPECT_GT(frame.b, 180);
    // The character viewer: the heroine in her school clothes, then in her
    // own, then the background at dusk.
    CBitmap uniform, clothes, evening;
    Capture(2060, uniform);
    Capture(2120, clothes);
    Capture(2200, evening);
    EXPECT_GT(At(uniform, 400, 450).r, At(uniform, 400, 450).g);
    EXPECT_GT(At(clothes, 400, 450).g, At(clothes, 400, 450).r);
    EXPECT_GT(At(evening, 600, 150).r, At(evening, 600, 150).g);
    // Left: the field again under the guide's choice.
    CBitmap again;
    Capture(2400, again);
    EXPECT_GT(At(again, 400, 30).b, 200);
    const Rgb answer = At(again, 400, 287);
    EXPECT_LT(answer.r, 80);
    EXPECT_GT(answer.b, answer.r);
}

}  // namespace
