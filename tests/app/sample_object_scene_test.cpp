// The sample game's object scene as the real program shows it: the same
// frames every run, and the figures where the script moves, fades, tilts and
// shrinks them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Blue, green, red of a pixel of a loaded capture (rows bottom to top).
std::array<int, 3> PixelAt(const CBitmap& b, int x, int y) {
    const int row = b.GetHeight() - 1 - y;
    const uint8_t* p = b.GetBits() + static_cast<size_t>(row) * b.GetStride() + static_cast<size_t>(x) * (b.GetBitsPerPixel() / 8);
    return {p[0], p[1], p[2]};
}

class SampleObjectSceneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game"; }

    // One run of the game, capturing frames 65 and 190 into the folder.
    void Run(const std::string& folder) {
        ScopedPlatformFakes fakes;
        platform::SteppedClock clock;
        platform::SetClock(&clock);
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        platform::ScriptedInputSystem input({});
        platform::SetInputSystem(&input);
        CDeterministicVemra app({.frames = 190, .seed = 5, .captureFolder = captures_.EnginePath() + "\\" + folder,
                                 .captureAt = {65, 190}},
                                &input, &*fakes.sound);
        EXPECT_EQ(RunProgramEntry("", app), kExitPlayed);
        EXPECT_FALSE(app.Failed());
        platform::SetInputSystem(nullptr);
        platform::SetClock(nullptr);
    }

    ScopedSampleGame game_;
    ScopedTempFolder captures_;
};

TEST_F(SampleObjectSceneTest, TheFiguresComeInAsTheScriptSaysAndEveryRunShowsTheSame) {
    Run("a");
    Run("b");
    for (const char* name : {"frame-000065.png", "frame-000190.png"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> a = ReadFileBytes(captures_.Path() / "a" / name);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, ReadFileBytes(captures_.Path() / "b" / name));
    }
    CBitmap early, late;
    ASSERT_TRUE(early.LoadFromFile(captures_.EnginePath() + "\\a\\frame-000065.png"));
    ASSERT_TRUE(late.LoadFromFile(captures_.EnginePath() + "\\a\\frame-000190.png"));
    ASSERT_GE(late.GetBitsPerPixel(), 24);

    // At rest, the first page over the scene: figure 1's blue dress at its
    // walk's end, figure 2's red dress after its step aside (above the
    // message window), the sky where figure 2 stood while fading in.
    const auto blue = PixelAt(late, 220, 400), red = PixelAt(late, 640, 400), sky = PixelAt(late, 560, 250);
    EXPECT_GT(blue[0], 150);
    EXPECT_LT(blue[2], 100);
    EXPECT_GT(red[2], 150);
    EXPECT_LT(red[1], 100);
    EXPECT_GT(sky[0], sky[2] + 50);
    // The snapshot of the upper left quarter at half size: figure 1's dress
    // again, small, in the upper right.
    const auto snapshot = PixelAt(late, 510, 120);
    EXPECT_GT(snapshot[0], 150);
    EXPECT_LT(snapshot[1], 110);
    // Half way in: figure 1 has not reached x 220 yet, and figure 2 shows
    // the sky through its half-opaque dress.
    const auto notYet = PixelAt(early, 220, 400), halfway = PixelAt(early, 560, 250);
    EXPECT_GT(notYet[1], blue[1] + 40);
    EXPECT_GT(halfway[2], sky[2] + 30);
    EXPECT_LT(halfway[2], 190);
}

}  // namespace
