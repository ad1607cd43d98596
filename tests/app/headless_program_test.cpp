#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/host_path.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// The 16-bit stereo frames of a wave file's data chunk.
std::vector<std::array<int16_t, 2>> WaveFrames(const fs::path& path) {
    const std::string bytes = ReadAll(path);
    std::vector<std::array<int16_t, 2>> frames;
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                     static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                     static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
    };
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        if (bytes.compare(at, 4, "data") != 0) continue;
        const size_t end = std::min(bytes.size(), at + 8 + u32(at + 4));
        for (size_t i = at + 8; i + 4 <= end; i += 4) {
            auto s16 = [&](size_t b) {
                return static_cast<int16_t>(static_cast<uint8_t>(bytes[b]) | static_cast<uint8_t>(bytes[b + 1]) << 8);
            };
            frames.push_back({s16(i), s16(i + 2)});
        }
        break;
    }
    return frames;
}

// The sample game as the build made it, copied so that a test may damage
// it, under a class name of its own (from its unique folder): a game's
// instance lock is the machine's, and other tests (or other people's test
// runs) may be playing the sample game at the same time.
class HeadlessProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        fs::copy(fs::path(VEMRA_BINARY_DIR) / "game", work_.Path() / "game", fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << "the demo_game target builds the sample game";
        const fs::path config = fs::path(VEMRA_SOURCE_DIR) / "demo" / "config";
        std::string definition = ReadAll(config / "game.txt");
        const std::string name = "ClassName = \"VemraDemo\"";
        const size_t at = definition.find(name);
        ASSERT_NE(at, std::string::npos);
        definition.replace(at, name.size(), "ClassName = \"VemraHeadless" + std::to_string(std::hash<std::string>{}(work_.Path().string()) % 1000000) + "\"");
        {
            std::ofstream out(work_.Path() / "game.txt", std::ios::binary);
            out << definition;
        }
        const std::string build = Quoted(fs::path(VEMRA_BINARY_DIR) / "tools" / "vemra-gamedef") + " build -o " +
                                  Quoted(work_.Path() / "game" / "Config.pac") + " " +
                                  Quoted(work_.Path() / "game.txt") + " " + Quoted(config / "tables.txt") + " " +
                                  Quoted(config / "text_sizes.txt");
        ASSERT_EQ(std::system(build.c_str()), 0) << build;
    }

    // Runs the real program on the copy with its own documents folder; the
    // log is the standard error and output together. A program that waits
    // for an answer nobody gives is stopped after `limitSeconds` and reports
    // the 124 of `timeout`.
    int Run(const std::string& environment, const std::string& args, const std::string& tag,
            int limitSeconds = 60) {
        const fs::path documents = work_.Path() / ("documents-" + tag);
        fs::create_directories(documents);
        log_ = work_.Path() / (tag + ".log");
        const std::string command =
            "cd " + Quoted(work_.Path()) + " && " + environment + " VEMRA_DOCUMENTS_DIR=" + Quoted(documents) +
            " timeout " + std::to_string(limitSeconds) + " " + Quoted(fs::path(VEMRA_BINARY_DIR) / "vemra") +
            " --game=game " + args + " > " + Quoted(log_) + " 2>&1; echo $? > " + Quoted(work_.Path() / "code.txt");
        EXPECT_EQ(std::system(command.c_str()), 0);
        int code = -1;
        std::ifstream(work_.Path() / "code.txt") >> code;
        return code;
    }
    std::string Log() const { return ReadAll(log_); }

    ScopedTempFolder work_;
    fs::path log_;
};

// A box nobody can see is answered from the log instead of waiting for ever:
// with an invisible video driver asked for by name, and in a timed run.
TEST_F(HeadlessProgramTest, ADamagedGameDefinitionEndsAtOnceWithTheBoxInTheLog) {
    {
        std::ofstream damaged(work_.Path() / "game" / "Config.pac", std::ios::binary | std::ios::trunc);
        damaged << "PAC but nothing after it";
    }
    struct Case {
        const char* name;
        const char* environment;
        const char* args;
    };
    const Case cases[] = {
        {"offscreen", "SDL_VIDEODRIVER=offscreen", ""},
        {"timed, without an X server", "env -u DISPLAY", "--headless-seconds=30"},
        {"timed", "", "--headless-seconds=30"},
        {"frames", "", "--frames=600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.environment, c.args, c.name, 10), 1) << Log();
        EXPECT_NE(Log().find("[message] エラー: 設定ファイルの読み込みに失敗しました。 [OK] -> OK"), std::string::npos)
            << Log();
    }
}

// A person's start never falls back to a driver that shows nothing: without
// a display it ends at once, unsuccessfully, instead of playing unseen.
TEST_F(HeadlessProgramTest, ANormalStartWithoutADisplayRefusesToPlayUnseen) {
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", "normal", 10), 1) << Log();
}

// Same arguments, same pictures and sound: the stepped clock, the fixed seed,
// the scripted input and the sound mixed by the frame leave nothing to
// chance, and the run ends as a closed game.
TEST_F(HeadlessProgramTest, TwoRunsWithTheSameClicksWriteIdenticalCaptures) {
    {
        std::ofstream schedule(work_.Path() / "clicks.txt");
        schedule << "# click through the opening lines\n"
                    "20 click 400 300\n40 click 400 300\n41 click 401 300\n"
                    "60 rclick 10 10\n70 key Enter\n72 keyup Enter\n80 wheel -1\n85 move 0 0\n";
    }
    const std::vector<std::string> names = {"frame-000001.png", "frame-000045.png", "frame-000090.png", "audio.wav"};
    std::vector<std::string> pictures[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string tag = "run" + std::to_string(run);
        const std::string args = "--frames=90 --seed=7 --input=clicks.txt --capture=" + tag + " --capture-at=45,1,90";
        ASSERT_EQ(Run("", args, tag), 0) << Log();
        for (const std::string& name : names) {
            const fs::path file = work_.Path() / tag / name;
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            pictures[run].push_back(ReadAll(file));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(work_.Path() / tag), fs::directory_iterator()), 4);
        EXPECT_TRUE(fs::is_regular_file(work_.Path() / ("documents-" + tag) / "VemraDemo" / "Save" / "Config.dat"));
    }
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(pictures[0][i].empty());
        EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << names[i];
    }
}

// The sample game's music in the deterministic mode: the day theme from the
// first frame, over its loop point (two seconds, back to its first second),
// a one-second cross-fade into the night theme after three seconds, and the
// night theme round its own loop. What the mixer wrote is the pieces' own
// samples at one gain, placed where the frames put them.
TEST_F(HeadlessProgramTest, TheMusicLoopsAndCrossFadesSampleForSampleInTheCapture) {
    ASSERT_EQ(Run("", "--frames=420 --seed=1 --capture=music", "music"), 0) << Log();
    const auto mix = WaveFrames(work_.Path() / "music" / "audio.wav");
    const fs::path pieces = fs::path(VEMRA_BINARY_DIR) / "demo" / "sounds" / "Bgm";
    const auto day = WaveFrames(pieces / "Theme.wav");
    const auto night = WaveFrames(pieces / "ThemeNight.wav");
    constexpr size_t kSecond = 44100, kLoopStart = 44100;
    ASSERT_EQ(day.size(), 2 * kSecond);
    ASSERT_EQ(night.size(), day.size());
    ASSERT_GE(mix.size(), 6 * kSecond);
    auto at = [&](size_t j) { return j < day.size() ? j : kLoopStart + (j - day.size()) % (day.size() - kLoopStart); };

    // Where the music starts and its gain: the best fit over a stretch where
    // nothing else sounds.
    size_t start = 0;
    double gain = 0, best = -1;
    for (size_t s0 = 0; s0 < 4000; ++s0) {
        double num = 0, den = 0;
        for (size_t k = 2 * kSecond; k < 2 * kSecond + 400; ++k) {
            num += static_cast<double>(mix[k][0]) * day[at(k - s0)][0];
            den += static_cast<double>(day[at(k - s0)][0]) * day[at(k - s0)][0];
        }
        const double g = den > 0 ? num / den : 0;
        double error = 0;
        for (size_t k = 2 * kSecond; k < 2 * kSecond + 400; ++k) error += std::pow(mix[k][0] - g * day[at(k - s0)][0], 2);
        if (best < 0 || error < best) best = error, start = s0, gain = g;
    }
    ASSERT_GT(gain, 0.05);
    EXPECT_LT(start, 1500u) << "the music starts in the first frame";
    auto deviation = [&](const std::vector<std::array<int16_t, 2>>& piece, size_t k) {
        const auto& e = piece[at(k - start)];
        return std::max(std::abs(mix[k][0] - std::lround(e[0] * gain)), std::abs(mix[k][1] - std::lround(e[1] * gain)));
    };
    // The day theme alone once the greetings are over, across its loop point.
    for (size_t k = 3 * kSecond / 2; k < 3 * kSecond - 300; ++k) ASSERT_LE(deviation(day, k), 1) << "frame " << k;
    // The cross-fade: every sample between the two pieces (each weighted
    // part is cut to a whole sample on its own, so two units either way).
    for (size_t k = 3 * kSecond; k < 4 * kSecond; ++k) {
        for (int c = 0; c < 2; ++c) {
            const double a = day[at(k - start)][c] * gain, b = night[at(k - start)][c] * gain;
            ASSERT_GE(mix[k][c], std::min(a, b) - 2) << "frame " << k;
            ASSERT_LE(mix[k][c], std::max(a, b) + 2) << "frame " << k;
        }
    }
    // The night theme alone, at the same place, round two more loops.
    for (size_t k = 4 * kSecond + 1500; k < mix.size(); ++k) ASSERT_LE(deviation(night, k), 1) << "frame " << k;
}

// The closing movie, 320 x 180, is captured as it was presented: fitted into
// the 800 x 600 client area at 800 x 450 between black bars, on the frames'
// clock. A click ends it: the next frames are the game's own again, and the
// copy exported for it is gone.
TEST_F(HeadlessProgramTest, TheClosingMovieIsCapturedInItsFittedRectangleAndAClickEndsIt) {
    {
        // Clicks through the pages of three visits (the second with its
        // stage) to the farewell, whose click starts the movie at about
        // frame 791; one more ends it.
        std::ofstream schedule(work_.Path() / "click.txt");
        for (int frame = 160; frame <= 790; frame += 10) schedule << frame << " click 400 300\n";
        schedule << "801 click 400 300\n";
    }
    // Three visits are long under the sanitizers on a loaded machine.
    ASSERT_EQ(Run("", "--frames=814 --input=click.txt --capture=movie --capture-at=797,814", "movie", 240), 0)
        << Log();
    auto pixel = [&](const char* name, int32_t x, int32_t y) -> uint32_t {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadFromFile(platform::ToEnginePath((work_.Path() / "movie" / name).string())));
        if (bitmap.GetWidth() != 800 || bitmap.GetHeight() != 600 || bitmap.GetBitsPerPixel() < 24) {
            ADD_FAILURE() << name << " is not an 800 x 600 picture";
            return 0;
        }
        const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
        const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(599 - y) * bitmap.GetStride() + x * bytes;
        return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    };
    struct Case {
        int32_t x, y;
        bool black;
    };
    const Case movie[] = {{400, 10, true},  {400, 72, true},  {400, 80, false},
                          {10, 300, false}, {400, 519, false}, {400, 528, true}, {400, 590, true}};
    for (const Case& c : movie) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(pixel("frame-000797.png", c.x, c.y) == 0, c.black);
    }
    // After the click the scene shows again, its sky over the whole top,
    // as the ending's fade to black begins.
    EXPECT_NE(pixel("frame-000814.png", 400, 10), 0u);
    EXPECT_FALSE(fs::exists(work_.Path() / "documents-movie" / "VemraDemo" / "Save" / "Op.mpg"));
}

// The sound of a click-through as the program mixes it: the pages speak
// with their own voices, and the closing movie's tone, played to its end,
// dies away instead of stopping at full level (a click in the speakers).
TEST_F(HeadlessProgramTest, ThePagesSpeakAndTheMoviesSoundEndsAtSilence) {
    {
        // The pages as in the movie test, then the movie plays its two
        // seconds out.
        std::ofstream schedule(work_.Path() / "click.txt");
        for (int frame = 160; frame <= 790; frame += 10) schedule << frame << " click 400 300\n";
    }
    ASSERT_EQ(Run("", "--frames=940 --input=click.txt --capture=sound", "sound", 240), 0) << Log();
    const auto mix = WaveFrames(work_.Path() / "sound" / "audio.wav");
    constexpr size_t kSecond = 44100;
    ASSERT_GT(mix.size(), 15 * kSecond);

    // The same run once more with the pages' voices taken out of Voice.pac:
    // what differs is what they said. Until the first voiced page (about
    // frame 161) nothing differs; from the heroine's and the hero's pages
    // on, their voices do. (After the ruby page, whose voice mark has no
    // voice to wait for, the two runs go their own ways.)
    const fs::path staged = fs::path(VEMRA_BINARY_DIR) / "demo" / "content" / "Voice";
    const fs::path mute = work_.Path() / "mute-voices";
    fs::create_directories(mute);
    for (const auto& entry : fs::directory_iterator(staged)) {
        if (!entry.path().filename().string().starts_with("Hero")) fs::copy_file(entry.path(), mute / entry.path().filename());
    }
    const std::string pack = Quoted(fs::path(VEMRA_BINARY_DIR) / "tools" / "vemra-pac") + " pack " + Quoted(mute) +
                             " " + Quoted(work_.Path() / "game" / "Voice.pac") + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
    ASSERT_EQ(Run("", "--frames=200 --input=click.txt --capture=silent", "silent", 240), 0) << Log();
    const auto unvoiced = WaveFrames(work_.Path() / "silent" / "audio.wav");
    ASSERT_GT(unvoiced.size(), 3 * kSecond);
    auto difference = [&](double from, double to) {
        double sum = 0;
        for (auto k = static_cast<size_t>(from * kSecond); k < static_cast<size_t>(to * kSecond); ++k) {
            for (int c = 0; c < 2; ++c) sum += std::abs(mix[k][c] - unvoiced[k][c]);
        }
        return sum;
    };
    EXPECT_EQ(difference(0.0, 2.6), 0.0) << "the runs agree before the first voiced page";
    EXPECT_GT(difference(2.7, 3.0) / (0.3 * kSecond * 2), 300.0) << "the pages' voices are in the mix";

    // The movie's tone: from about frame 791 on, with nothing else playing.
    size_t last = 0;
    int peak = 0;
    for (size_t k = 13 * kSecond; k < mix.size(); ++k) {
        const int level = std::abs(mix[k][0]);
        if (level > 50) last = k;
        peak = std::max(peak, level);
    }
    ASSERT_GT(peak, 1000) << "the movie's tone is in the mix";
    ASSERT_LT(last + kSecond / 10, mix.size()) << "the movie ended before the run did";
    // Its last millisecond is far below its level: it faded rather than
    // stopped.
    int tail = 0;
    for (size_t k = last - kSecond / 1000; k <= last; ++k) tail = std::max(tail, std::abs(int{mix[k][0]}));
    EXPECT_LT(tail, peak / 10) << "peak " << peak << ", tail " << tail;
}

}  // namespace
