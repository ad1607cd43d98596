// The sample game's gallery as the program plays it: from the guide's last
// choice, the picture list with the field unlocked and the night locked, the
// viewer and its slideshow, the music chaining two marked pieces with their
// badges, the scene replay and the way back to its list, the character
// viewer's clothes and backgrounds, and the play again after leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "captured_pixels.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"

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

bool IsGold(PixelColour c) { return c.r > 220 && c.g > 170 && c.b < 140; }

// The pixels of the playing look's gold title in a music cell's middle (its
// gold mark at the left and the badge at the right left out).
int GoldInCell(const CBitmap& bitmap, int32_t top) {
    int n = 0;
    for (int32_t y = top + 10; y < top + 42; ++y) {
        for (int32_t x = 270; x < 520; ++x) n += IsGold(ColourAt(bitmap, x, y)) ? 1 : 0;
    }
    return n;
}

class SampleGalleryTest : public SampleProgramTest {};

TEST_F(SampleGalleryTest, TheGalleryFromTheGuidesChoiceShowsWhatWasSeenAndLeadsBack) {
    SampleSchedule first;
    first.ToTheGuidesChoice().Event(960, "click 400 168");
    first.ClickEvery(1000, 1299, 15, {700, 480}).Click(1320, {280, 206});
    first.ClickEvery(1360, 1479, 15, {700, 480}).Event(kHubFrame, "save 5");
    run_.Run(first.Text(), {.frames = kHubFrame, .captureAt = {kHubFrame}, .folder = "hub"});
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));

    run_.Run(kGallery, {.frames = 2400,
                        .captureAt = {380, 420, 700, 880, 1450, 1700, 1900, 2060, 2120, 2200, 2400},
                        .folder = "gallery"});

    // The picture list: the field's cell shows its small copy (a sky), the
    // night's the dark placeholder.
    const CBitmap& list = run_.Capture("gallery", 380);
    ASSERT_EQ(list.GetWidth(), 800);
    EXPECT_GT(ColourAt(list, 168, 180).b, 200);
    EXPECT_LT(ColourAt(list, 330, 150).r, 40);
    EXPECT_LT(ColourAt(list, 330, 150).b, 60);
    // The viewer: the field fills the screen, the list's title gone; the
    // slideshow goes on to the dusk.
    const CBitmap& field = run_.Capture("gallery", 420);
    const CBitmap& dusk = run_.Capture("gallery", 700);
    EXPECT_GT(ColourAt(field, 400, 250).b, ColourAt(field, 400, 250).r);
    EXPECT_GT(ColourAt(field, 20, 20).b, 200) << "the sky where the title stood";
    EXPECT_GT(ColourAt(dusk, 400, 250).r, ColourAt(dusk, 400, 250).b);
    // The music: both pieces marked (their badges), the first opened plays in
    // the playing look; once it has played through and faded, the list
    // chains to the other.
    const CBitmap& playing = run_.Capture("gallery", 880);
    const CBitmap& chained = run_.Capture("gallery", 1450);
    for (int32_t y : {146, 210}) {
        const PixelColour badge = ColourAt(playing, 529, y);
        EXPECT_GT(badge.r, 150) << y;
        EXPECT_LT(badge.g, 100) << y;
    }
    EXPECT_GT(GoldInCell(playing, 120), 20);
    EXPECT_EQ(GoldInCell(playing, 184), 0);
    EXPECT_EQ(GoldInCell(chained, 120), 0);
    EXPECT_GT(GoldInCell(chained, 184), 20);
    // The scene replays (its figures over the field), then the scene list
    // is back with its cell.
    const CBitmap& replay = run_.Capture("gallery", 1700);
    const CBitmap& back = run_.Capture("gallery", 1900);
    bool figure = false;
    for (int32_t x = 500; x < 800 && !figure; x += 4) {
        const PixelColour c = ColourAt(replay, x, 500);
        figure = c.r > 180 && c.g < 100 && c.b < 100;
    }
    EXPECT_TRUE(figure) << "the red figure of the scene";
    const PixelColour frame = ColourAt(back, 85, 180);
    EXPECT_GT(frame.r, 200) << "the scene cell's frame";
    EXPECT_GT(frame.b, 180);
    // The character viewer: the heroine in her school clothes, then in her
    // own, then the background at dusk.
    const CBitmap& uniform = run_.Capture("gallery", 2060);
    const CBitmap& clothes = run_.Capture("gallery", 2120);
    const CBitmap& evening = run_.Capture("gallery", 2200);
    EXPECT_GT(ColourAt(uniform, 400, 450).r, ColourAt(uniform, 400, 450).g);
    EXPECT_GT(ColourAt(clothes, 400, 450).g, ColourAt(clothes, 400, 450).r);
    EXPECT_GT(ColourAt(evening, 600, 150).r, ColourAt(evening, 600, 150).g);
    // Left: the field again under the guide's choice.
    const CBitmap& again = run_.Capture("gallery", 2400);
    EXPECT_GT(ColourAt(again, 400, 30).b, 200);
    const PixelColour answer = ColourAt(again, 400, 287);
    EXPECT_LT(answer.r, 80);
    EXPECT_GT(answer.b, answer.r);
}

}  // namespace
