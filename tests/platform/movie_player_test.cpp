/*
 * Plays small movies, written by the tests themselves, through FfmpegMoviePlayer and checks
 * pictures, sound, timing and refusals. Movie time moves only as a test moves it: mixing sound
 * drives a player that has a mixer, and the fake clock drives one that has none. Open comes first,
 * then Play, then repeated Advance calls until IsFinished. Pictures are read back from the fake
 * presenter or the player, while counters and peak memory bound the work spent on awkward files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_presenter.h"
#include "platform/fake/fake_window.h"
#include "platform/fake/process_memory.h"
#include "platform/host_path.h"
#include "platform/movie_writer.h"
#include "platform/sdl/ffmpeg_movie_player.h"
#include "platform/sound_format.h"
#include "platform/sound_mixer.h"
#include "tests/support/scoped_temp_folder.h"

namespace platform {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kStepMs = 10;

// A tiny movie made here: ten pictures at 25 a second (0.4 s), each one
// flat colour whose red rises with the frame, and a tone.
class MoviePlayerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // movie.
    void SetUp() override {
        path_ = folder_.EnginePath() + "\\tiny.mpg";
        MovieRecipe recipe;
        recipe.width = 64;
        recipe.height = 48;
        recipe.frames = 10;
        recipe.paint = [](int32_t index, uint32_t* pixels) {
            // Red is 25 times the index: 0 for the first picture and 225 for the last, index 9.
            // Steps this wide keep early and late pictures apart even after lossy compression.
            std::fill(pixels, pixels + 64 * 48, 0xFF000040u | (static_cast<uint32_t>(index * 25) << 16));
        };
        std::string error;
        ASSERT_TRUE(WriteMovie(path_, recipe, error)) << error;
    }

    // Plays on until the end (or 3 s of mixing), a step of sound at a time;
    // returns the milliseconds mixed.
    uint32_t PlayToEnd(MoviePlayer& player, SoundMixer* mixer, std::vector<int16_t>* sound = nullptr) {
        uint32_t ms = 0;
        // Two channels interleaved: 44100 * 10 / 1000 is 441 sample pairs, or 882 values. Mix is
        // given the count of pairs, not of values.
        std::vector<int16_t> out(kRate * kStepMs / 1000 * 2);
        // The cap ends the loop after 300 steps for a player that never finishes.
        while (!player.IsFinished() && ms < 3000) {
            if (mixer) {
                mixer->Mix(out.data(), kRate * kStepMs / 1000);
                if (sound) sound->insert(sound->end(), out.begin(), out.end());
            }
            // Sound and clock both move by 10 ms before Advance, so the player sees the new time
            // whichever of the two it follows.
            clock_->Advance(kStepMs);
            ms += kStepMs;
            player.Advance();
        }
        return ms;
    }

    // Samples the middle of the rectangle. The pictures are flat colour, so one pixel away from
    // the edges speaks for the whole. Red sits in bits 16 to 23.
    static uint32_t Red(FakePresenter& presenter, const Rect& at) {
        std::vector<uint32_t> pixels;
        int32_t w = 0, h = 0;
        presenter.ReadBack(pixels, w, h);
        const int32_t x = (at.left + at.right) / 2, y = (at.top + at.bottom) / 2;
        return (pixels[static_cast<size_t>(y) * w + x] >> 16) & 0xFF;
    }

    // The players are locals of the tests and are given plain pointers to the window and the
    // mixer, so they are gone before these members are destroyed.
    ScopedTempFolder folder_;
    ScopedFakeClock clock_{1000};
    FakeWindow window_{WindowDesc{"movie", 320, 240}};
    std::shared_ptr<SoundMixer> mixer_ = std::make_shared<SoundMixer>(kRate);
    std::string path_;
};

TEST_F(MoviePlayerTest, PlaysToItsEndIntoTheRectangleWithItsSoundOnTheMixersClock) {
    sdl::FfmpegMoviePlayer player(&window_, mixer_.get());
    ASSERT_TRUE(player.Open(path_));
    int32_t w = 0, h = 0;
    player.GetVideoSize(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    const Rect rect{40, 30, 280, 210};
    player.Play(0, rect);
    // The presenter must exist by the time Play returns; the reference below depends on it, hence
    // the fatal check.
    ASSERT_EQ(window_.presenters.size(), 1u);
    FakePresenter& presenter = *window_.presenters[0];
    EXPECT_EQ(presenter.lastDestination, rect);
    EXPECT_LT(Red(presenter, rect), 30u);  // the first picture at once

    // The clock is the sound played: with the mixer standing still the
    // movie stands still, whatever the wall and the installed clock do.
    clock_->Advance(5000);
    player.Advance();
    // Still only the picture shown by Play. The 5000 ms just added would have carried a player
    // following that clock far past the end of a 400 ms movie.
    EXPECT_EQ(presenter.presents, 1);
    EXPECT_FALSE(player.IsFinished());

    std::vector<int16_t> sound;
    const uint32_t ms = PlayToEnd(player, mixer_.get(), &sound);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_GE(ms, 330u);  // the last picture is due at 360 ms
    EXPECT_LE(ms, 600u);
    // Steps of 10 ms are finer than the 40 ms between pictures, so ten can be shown; the check
    // lets one be missed.
    EXPECT_GE(presenter.presents, 9);
    EXPECT_EQ(presenter.lastDestination, rect);
    EXPECT_GT(Red(presenter, rect), 180u);  // the last picture
    int16_t loudest = 0;
    for (int16_t s : sound) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(loudest, 2000);
}

TEST_F(MoviePlayerTest, SilencedStartedLaterOrWithoutSoundItStillEndsOnTime) {
    struct Case {
        const char* name;
        bool mixer;
        uint32_t startMs;
        int32_t volume;
        uint32_t minMs, maxMs;
        bool heard;
    };
    // The time limits follow what is left to play: from 0 the last picture is due at 360 ms, from
    // 200 it is due 160 ms later, hence the floors of 330 and 130. Volume 0 is not silence: the
    // second row uses it and is heard.
    const Case cases[] = {
        {"silenced", true, 0, kSoundVolumeMin, 330, 600, false},
        {"from 200 ms", true, 200, 0, 130, 400, true},
        {"no mixer: the installed clock", false, 0, 0, 330, 460, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no window here, so the movie has to reach its end with nowhere to show its
        // pictures.
        sdl::FfmpegMoviePlayer player(nullptr, c.mixer ? mixer_.get() : nullptr);
        ASSERT_TRUE(player.Open(path_));
        player.SetVolume(c.volume);
        player.Play(c.startMs, Rect{0, 0, 64, 48});
        std::vector<int16_t> sound;
        const uint32_t ms = PlayToEnd(player, c.mixer ? mixer_.get() : nullptr, &sound);
        EXPECT_TRUE(player.IsFinished());
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
        bool heard = false;
        // One nonzero sample is enough. Without a mixer nothing is collected and heard stays
        // false.
        for (int16_t s : sound) heard = heard || s != 0;
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(MoviePlayerTest, TheSameClockGivesTheSamePictures) {
    std::vector<std::vector<uint32_t>> runs[2];
    for (auto& run : runs) {
        // Each run gets a window and a mixer of its own, so the second starts from the same sound
        // position as the first.
        FakeWindow window{WindowDesc{"movie", 320, 240}};
        auto mixer = std::make_shared<SoundMixer>(kRate);
        sdl::FfmpegMoviePlayer player(&window, mixer.get());
        ASSERT_TRUE(player.Open(path_));
        player.Play(0, Rect{0, 0, 320, 240});
        // 44100 * 17 / 1000 truncates to 749 pairs. Thirty such steps make 22470 pairs, about 510
        // ms, so the loop runs on past the end of the 400 ms movie.
        std::vector<int16_t> out(kRate * 17 / 1000 * 2);
        for (int i = 0; i < 30; ++i) {
            mixer->Mix(out.data(), kRate * 17 / 1000);
            player.Advance();
            std::vector<uint32_t> pixels;
            int32_t w = 0, h = 0;
            // The last steps fall after the end of the movie, so a picture must still be there to
            // read then.
            ASSERT_TRUE(player.ReadBack(pixels, w, h));
            run.push_back(pixels);
        }
    }
    EXPECT_TRUE(runs[0] == runs[1]);
    // Gives the comparison above its meaning: two runs stuck on one unchanging picture would be
    // equal as well.
    EXPECT_FALSE(runs[0].front() == runs[0].back());
}

TEST_F(MoviePlayerTest, AFileWhereNothingDecodesDoesNotOpen) {
    folder_.WriteFile("empty.mpg", "");
    folder_.WriteFile("text.mpg", "this is not a movie at all, only words\n");
    std::string head(1, '\0');
    {
        // The start of a real movie: its headers, no whole picture.
        std::string whole;
        FILE* f = std::fopen((folder_.Path() / "tiny.mpg").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buffer[64];
        const size_t got = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
        // Takes the count actually read, at most 64 bytes, rather than the size of the buffer.
        head.assign(buffer, got);
    }
    folder_.WriteFile("head.mpg", head);
    for (const char* name : {"missing.mpg", "empty.mpg", "text.mpg", "head.mpg"}) {
        SCOPED_TRACE(name);
        sdl::FfmpegMoviePlayer player(&window_, mixer_.get());
        EXPECT_FALSE(player.Open(folder_.EnginePath() + "\\" + name));
        EXPECT_TRUE(player.IsFinished());
        player.Play(0, Rect{0, 0, 10, 10});  // harmless when closed
        player.Advance();
        // Checked after Play and Advance, so neither the refused Open nor the calls on a closed
        // player may leave a sound buffer in the mixer.
        EXPECT_EQ(mixer_->BufferCount(), 0u);
    }
}


// A file as bytes, and bytes as a file, in the test's folder.
std::string ReadBytes(const ScopedTempFolder& folder, const std::string& name) {
    std::ifstream in(folder.Path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(MoviePlayerTest, OnlyTheMovieContainersOpenAndNothingOutsideTheFileItself) {
    MovieRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.frames = 4;
    recipe.paint = [](int32_t, uint32_t* pixels) { std::fill(pixels, pixels + 32 * 32, 0xFF808080u); };
    std::string error;
    // These files end in .mpg whatever they hold, so the name cannot be what separates the refused
    // matroska from the accepted AVI and transport stream. The recipe leaves the loop set to
    // mpegts, which outside.ts then uses too.
    for (const char* container : {"matroska", "avi", "mpegts"}) {
        recipe.container = container;
        ASSERT_TRUE(WriteMovie(folder_.EnginePath() + "\\" + container + ".mpg", recipe, error)) << error;
    }
    // A piece of a list, standing for a file outside the game.
    ASSERT_TRUE(WriteMovie(folder_.EnginePath() + "\\outside.ts", recipe, error)) << error;
    folder_.WriteFile("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nfile:" +
                                       ToHostPath(folder_.EnginePath() + "\\outside.ts") + "\n#EXT-X-ENDLIST\n");
    // Both files named here open on their own in the rows below, so a refusal is about the list
    // and not about its parts.
    folder_.WriteFile("concat.mpg", "ffconcat version 1.0\nfile 'tiny.mpg'\nfile 'avi.mpg'\n");
    struct Row {
        std::string name;
        std::string path;
        bool opens;
    };
    const Row rows[] = {
        {"a playlist naming files", folder_.EnginePath() + "\\list.m3u8", false},
        {"a list of files to join", folder_.EnginePath() + "\\concat.mpg", false},
        {"a container movies do not come in", folder_.EnginePath() + "\\matroska.mpg", false},
        {"a protocol before the path", "concat:" + folder_.EnginePath() + "\\tiny.mpg", false},
        {"AVI", folder_.EnginePath() + "\\avi.mpg", true},
        {"a transport stream", folder_.EnginePath() + "\\mpegts.mpg", true},
        {"a program stream", path_, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sdl::FfmpegMoviePlayer player(&window_, mixer_.get());
        EXPECT_EQ(player.Open(row.path), row.opens);
        if (!row.opens) {
            EXPECT_TRUE(player.IsFinished());
            EXPECT_EQ(mixer_->BufferCount(), 0u);
        }
    }
}

// The tiny movie with every sequence header claiming 4095 x 4095 pictures,
// past the bound: the probe's decoders refuse them as the player's own do.
TEST_F(MoviePlayerTest, APictureClaimedBeyondTheBoundCostsNeitherItsMemoryNorItsTime) {
    std::string bytes = ReadBytes(folder_, "tiny.mpg");
    int headers = 0;
    // The length 4 is passed because the pattern begins with zero bytes, which would end a plain C
    // string at once. The second condition keeps the three writes below inside the data when a
    // start code lies at its very end.
    for (size_t at = bytes.find(std::string("\0\0\x01\xB3", 4)); at != std::string::npos && at + 7 <= bytes.size();
         at = bytes.find(std::string("\0\0\x01\xB3", 4), at + 4)) {
        // The three bytes after the start code hold width and height at 12 bits each; all ones
        // give 0xFFF, or 4095, for both.
        bytes[at + 4] = '\xFF';
        bytes[at + 5] = '\xFF';
        bytes[at + 6] = '\xFF';
        ++headers;
    }
    // With no header patched, the file would be the ordinary tiny movie and say nothing about the
    // bound.
    ASSERT_GT(headers, 0);
    folder_.WriteFile("huge.mpg", bytes);

    // A peak never falls by itself, so it is reset first; the reading that follows is the base
    // from which growth is measured.
    ASSERT_TRUE(ResetPeakResidentBytes());
    const uint64_t before = PeakResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    {
        sdl::FfmpegMoviePlayer player(&window_, mixer_.get());
        // Open may refuse the file or accept it without a picture size. Both are fine, so its
        // result is not checked; the memory and time limits hold either way.
        if (player.Open(folder_.EnginePath() + "\\huge.mpg")) {
            int32_t w = 0, h = 0;
            player.GetVideoSize(w, h);
            EXPECT_EQ(w, 0) << "no picture beyond the bound is shown";
            player.Play(0, Rect{0, 0, 64, 48});
            PlayToEnd(player, mixer_.get());
            EXPECT_EQ(player.GetCounts().picturesConverted, 0u);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // One such picture alone is 25 MB, and a decoder holds several.
    EXPECT_LT(PeakResidentBytes() - before, uint64_t{24} << 20);
    EXPECT_LT(took.count(), 5.0);
}

// Pictures stamped 12 microseconds apart (a tick of the transport stream's
// clock) are all due at once: each step decodes a bounded number and
// converts only the newest of them, so the pictures fall behind instead of
// the frames.
TEST_F(MoviePlayerTest, PicturesFasterThanTheFramesCostOneConversionAStep) {
    MovieRecipe recipe;
    recipe.width = 64;
    recipe.height = 48;
    recipe.frames = 200;
    recipe.toneHz = 0;
    recipe.container = "mpegts";
    // 200 pictures at 12 microseconds span 2.4 ms, less than the first 10 ms step.
    recipe.pictureSpacingUs = 12;
    recipe.paint = [](int32_t index, uint32_t* pixels) {
        std::fill(pixels, pixels + 64 * 48, 0xFF000000u | static_cast<uint32_t>(index));
    };
    std::string error;
    ASSERT_TRUE(WriteMovie(folder_.EnginePath() + "\\fast.ts", recipe, error)) << error;

    // With no mixer, the fake clock times this movie.
    sdl::FfmpegMoviePlayer player(&window_, nullptr);
    ASSERT_TRUE(player.Open(folder_.EnginePath() + "\\fast.ts"));
    player.Play(0, Rect{0, 0, 64, 48});
    sdl::FfmpegMoviePlayer::Counts last = player.GetCounts();
    EXPECT_LE(last.picturesConverted, 1u);
    int steps = 0;
    while (!player.IsFinished() && steps < 100) {
        clock_->Advance(kStepMs);
        player.Advance();
        ++steps;
        const sdl::FfmpegMoviePlayer::Counts now = player.GetCounts();
        EXPECT_LE(now.picturesConverted - last.picturesConverted, 1u);
        EXPECT_LE(now.picturesDecoded - last.picturesDecoded, 16u);
        last = now;
    }
    EXPECT_TRUE(player.IsFinished());
    EXPECT_GE(last.picturesDecoded, 190u) << "the pictures are still decoded";
    // 200 pictures at 16 a call take 13 calls. Play can account for one of them, which leaves 12
    // steps.
    EXPECT_GE(steps, 12) << "at most 16 a step";
    // One conversion a step, and one more for the picture Play may show.
    EXPECT_LE(last.picturesConverted, static_cast<uint64_t>(steps) + 1);
}

}  // namespace
}  // namespace platform
