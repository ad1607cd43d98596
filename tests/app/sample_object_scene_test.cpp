// The sample game's object scene as the real program shows it: the same
// frames every run, and the figures where the script moves, fades, tilts and
// shrinks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "captured_pixels.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SampleObjectSceneTest : public SampleProgramTest {
protected:
    // One run of the game, capturing frames 65 and 190 into the folder.
    void Run(const std::string& folder) {
        run_.Run("", {.frames = 190, .captureAt = {65, 190}, .folder = folder, .seed = 5});
    }
};

TEST_F(SampleObjectSceneTest, TheFiguresComeInAsTheScriptSaysAndEveryRunShowsTheSame) {
    Run("a");
    Run("b");
    for (const char* name : {"frame-000065.png", "frame-000190.png"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> a = ReadFileBytes(run_.Folder("a") / name);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, ReadFileBytes(run_.Folder("b") / name));
    }
    const CBitmap& early = run_.Capture("a", 65);
    const CBitmap& late = run_.Capture("a", 190);
    ASSERT_TRUE(early.GetBits() && late.GetBits());
    ASSERT_GE(late.GetBitsPerPixel(), 24);

    // At rest, the first page over the scene: figure 1's blue dress at its
    // walk's end, figure 2's red dress after its step aside (above the
    // message window), the sky where figure 2 stood while fading in.
    const auto blue = ColourAt(late, 220, 400), red = ColourAt(late, 640, 400), sky = ColourAt(late, 560, 250);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 100);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 100);
    EXPECT_GT(sky.b, sky.r + 50);
    // The snapshot of the upper left quarter at half size: figure 1's dress
    // again, small, in the upper right.
    const auto snapshot = ColourAt(late, 510, 120);
    EXPECT_GT(snapshot.b, 150);
    EXPECT_LT(snapshot.g, 110);
    // Half way in: figure 1 has not reached x 220 yet, and figure 2 shows
    // the sky through its half-opaque dress.
    const auto notYet = ColourAt(early, 220, 400), halfway = ColourAt(early, 560, 250);
    EXPECT_GT(notYet.g, blue.g + 40);
    EXPECT_GT(halfway.r, sky.r + 30);
    EXPECT_LT(halfway.r, 190);
}

}  // namespace
