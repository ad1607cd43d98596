#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/game_definition.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "private_display.h"
#include "platform/fake/x11_session.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned long kKeyReturn = 0xFF0D, kKeyY = 'y';

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Polls until `ready` holds or a generous time has passed; the program
// under test runs at its own pace.
bool WaitFor(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

// The real executable playing the sample game in the background; its exit
// status is written to a file when it ends.
class RunningProgram {
public:
    RunningProgram(const fs::path& game, const fs::path& work, const std::string& tag)
        : pid_(work / (tag + ".pid")), status_(work / (tag + ".status")), log_(work / (tag + ".log")) {
        const fs::path exe = fs::path(VEMRA_BINARY_DIR) / "vemra";
        const std::string command = "( " + Quoted(exe) + " --game=" + Quoted(game) + " > " + Quoted(log_) +
                                    " 2>&1 & echo $! > " + Quoted(pid_) + "; wait $!; echo $? > " +
                                    Quoted(status_) + ".part; mv " + Quoted(status_) + ".part " + Quoted(status_) +
                                    " ) &";
        started_ = std::system(command.c_str()) == 0;
    }
    ~RunningProgram() {
        if (!ExitStatus() && fs::exists(pid_)) std::system(("kill $(cat " + Quoted(pid_) + ") 2>/dev/null").c_str());
    }

    bool Started() const { return started_; }
    std::optional<int> ExitStatus() const {
        std::ifstream in(status_);
        int status = 0;
        if (in >> status) return status;
        return std::nullopt;
    }
    std::optional<int> WaitForExit() const {
        WaitFor([&] { return ExitStatus().has_value(); });
        return ExitStatus();
    }
    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path pid_, status_, log_;
    bool started_ = false;
};

// A picture of the whole virtual screen, kept in the build folder for people
// to look at.
void Screenshot(const std::string& name) {
    const fs::path out = fs::path(VEMRA_BINARY_DIR) / name;
    std::system(("import -window root " + Quoted(out) + " 2>/dev/null").c_str());
}

class ProgramEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent only starts the child and takes over its result.
        child_ = RunsOnPrivateDisplay();
        if (!child_) return;
        ASSERT_TRUE(game_.Ready());
        ASSERT_TRUE(GiveOwnClassName(game_.GameFolder(), "VemraEndToEnd"));
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        title_ = platform::Cp932ToUtf8(g_gameDef.Title);
        ASSERT_TRUE(x11_.Open());
        x11_.SetDesktopColour(0x4060A0);
    }

    // The first mapped top-level window with the game's title that is not
    // `except`.
    std::optional<X11Session::TopWindow> FindTitled(unsigned long except = 0) {
        for (const X11Session::TopWindow& w : x11_.TopWindows()) {
            if (w.mapped && w.name == title_ && w.id != except) return w;
        }
        return std::nullopt;
    }
    bool Exists(unsigned long id) {
        for (const X11Session::TopWindow& w : x11_.TopWindows()) {
            if (w.id == id && w.mapped) return true;
        }
        return false;
    }

    // A persistent flag as the settings file holds it now; -1 while the file
    // cannot be read.
    int32_t SavedSystemFlag(size_t index) {
        g_userFolder = platform::ToEnginePath(game_.UserFolder().string()) + "\\";
        g_userVectors = UserVectors{};
        SizeUserVectors();
        const bool read = ReadConfigDat();
        g_userFolder.clear();
        return read && index < g_userVectors.SystemFlags.size() ? g_userVectors.SystemFlags[index] : -1;
    }

    bool child_ = false;
    ScopedSampleGame game_;
    ScopedTempFolder work_;
    X11Session x11_;
    std::string title_;
};

TEST_F(ProgramEndToEndTest, StartsRefusesASecondCopyAndEndsWhenTheCloseIsConfirmed) {
    if (!child_) return;
    RunningProgram first(game_.GameFolder(), work_.Path(), "first");
    ASSERT_TRUE(first.Started());
    std::optional<X11Session::TopWindow> window;
    ASSERT_TRUE(WaitFor([&] { return (window = FindTitled()).has_value(); })) << first.Log();
    EXPECT_EQ(window->width, g_gameDef.ScreenWidth);
    EXPECT_EQ(window->height, g_gameDef.ScreenHeight);
    // The game's scene comes in within its first seconds: the window shows
    // the sky above, the figures and the text, no black and no desktop.
    std::vector<uint32_t> shown;
    int32_t width = 0, height = 0;
    // The bars of the player's system stand over the black before the scene
    // has come in, so it is the sky that says the scene is there.
    auto showsTheScene = [&] {
        if (!x11_.ReadImage(window->id, shown, width, height) || width <= 0) return false;
        const uint32_t top = shown[static_cast<size_t>(10) * width + width / 2];
        return std::set<uint32_t>(shown.begin(), shown.end()).size() > 100 && (top & 0xFF) > (top >> 16 & 0xFF) + 60;
    };
    EXPECT_TRUE(WaitFor(showsTheScene)) << first.Log();
    Screenshot("e2e-game-window.png");
    ASSERT_EQ(width, g_gameDef.ScreenWidth);
    ASSERT_EQ(height, g_gameDef.ScreenHeight);
    const uint32_t sky = shown[static_cast<size_t>(10) * width + width / 2];
    EXPECT_GT(sky & 0xFF, (sky >> 16 & 0xFF) + 60) << std::hex << sky << ": the sky is blue";
    EXPECT_NE(sky, 0x4060A0u) << "the desktop, not the game";

    // The sample game's script keeps a flag with write-now: it is in the
    // settings file while the game still runs, before the exit writes it.
    EXPECT_TRUE(WaitFor([&] { return SavedSystemFlag(0) == 1; })) << first.Log();

    // A second copy says why it does not start and ends unsuccessfully.
    {
        RunningProgram second(game_.GameFolder(), work_.Path(), "second");
        std::optional<X11Session::TopWindow> box;
        ASSERT_TRUE(WaitFor([&] { return (box = FindTitled(window->id)).has_value(); })) << second.Log();
        EXPECT_LT(box->width, window->width);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Screenshot("e2e-second-copy-refused.png");
        ASSERT_TRUE(x11_.PressKey(box->id, kKeyReturn));
        EXPECT_EQ(second.WaitForExit(), std::optional<int>(1)) << second.Log();
    }
    EXPECT_FALSE(first.ExitStatus().has_value());

    // Closing the window asks first; yes ends the game.
    ASSERT_TRUE(x11_.RequestClose(window->id));
    std::optional<X11Session::TopWindow> question;
    ASSERT_TRUE(WaitFor([&] { return (question = FindTitled(window->id)).has_value(); })) << first.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Screenshot("e2e-exit-question.png");
    ASSERT_TRUE(x11_.PressKey(question->id, kKeyY));
    EXPECT_EQ(first.WaitForExit(), std::optional<int>(0)) << first.Log();
    EXPECT_TRUE(WaitFor([&] { return !Exists(window->id); }));
    // The settings were written on the way out, still asking for the card
    // back-end: it passed its check and was not given up.
    EXPECT_TRUE(fs::is_regular_file(game_.UserFolder() / "Save" / "Config.dat"));
    g_userFolder = GetMyDocumentsPath();
    AddTrailingBackslash(g_userFolder);
    g_userFolder += g_gameDef.UserFolderName;
    AddTrailingBackslash(g_userFolder);
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_userSettings.UseDirect3D, 1);
}

}  // namespace
