// The real program started with "-i" beside another game's settings: the
// offer, the import list (OK without a game asks for one), the question and
// the imported settings in the file, driven with key strokes on a display of
// its own, with screenshots kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/game_definition.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/fake/x11_session.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "private_display.h"
#include "sample_game.h"

namespace {

namespace fs = std::filesystem;

// These are X11 keysyms; a printable Latin-1 character is its own keysym, so 'y' needs no table.
constexpr unsigned long kKeyReturn = 0xFF0D, kKeyDown = 0xFF54, kKeyY = 'y';

// Single quotes keep spaces and shell characters in the path literal; the path itself must not
// contain a single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Polls every 50 ms for up to 30 seconds. The condition runs many times, and callers use that to
// store the window they found in a captured variable.
bool WaitFor(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, so that a condition that came true during the final sleep still counts.
    return ready();
}

// The command's result is ignored: a machine without the `import` tool loses the pictures but does
// not fail the test.
void Screenshot(const std::string& name) {
    const fs::path out = fs::path(VEMRA_BINARY_DIR) / name;
    std::system(("import -window root " + Quoted(out) + " 2>/dev/null").c_str());
}

// A settings file of the game's own kind for the user folder `folder`,
// written by the engine's writer under the title `title` (code page 932).
void WriteSettings(const fs::path& folder, const std::string& title, int32_t masterVolume) {
    // The title is swapped in the global definition only for the write and put back below, because
    // the rest of the test compares window names with it.
    const std::string savedTitle = g_gameDef.Title;
    g_gameDef.Title = title;
    g_userFolder = platform::ToEnginePath(folder.string()) + "\\";
    CreateDirectoryTree(g_userFolder + "Save\\");
    g_userVectors = UserVectors{};
    SizeUserVectors();
    // The volume is set after this read so that the read cannot overwrite it. The result is not
    // checked, as the folder need not hold a settings file yet.
    ReadConfigDat();
    g_settings[SettingId::MasterVolume] = masterVolume;
    EXPECT_TRUE(WriteConfigDat());
    g_gameDef.Title = savedTitle;
    g_userFolder.clear();
}

// Reads the file back through the engine, replacing this process's global settings. A failed read
// gives -1, which matches none of the volumes the test writes.
int32_t SavedMasterVolume(const fs::path& folder) {
    g_userFolder = platform::ToEnginePath(folder.string()) + "\\";
    g_userVectors = UserVectors{};
    SizeUserVectors();
    const bool read = ReadConfigDat();
    g_userFolder.clear();
    return read ? g_settings[SettingId::MasterVolume] : -1;
}

// The test process uses the engine's own code only to write and read settings files. The program
// runs as a separate process, reached through its windows, key strokes, log and exit status.
TEST(ImportProgram, DashIShowsTheImportListAndTakesTheChosenGamesSettings) {
    if (!RunsOnPrivateDisplay()) return;
    ScopedSampleGame game;
    ScopedTempFolder work;
    ASSERT_TRUE(game.Ready());
    // A class name of its own: the game's instance lock is the machine's,
    // and other tests play the sample game at the same time.
    {
        const fs::path config = fs::path(VEMRA_SOURCE_DIR) / "demo" / "config";
        std::ifstream in(config / "game.txt", std::ios::binary);
        std::string definition((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = "ClassName = \"VemraDemo\"";
        const size_t at = definition.find(name);
        ASSERT_NE(at, std::string::npos);
        // The remainder keeps the suffix to at most six digits: a hash of 1234567890 gives
        // "VemraImport567890".
        definition.replace(at, name.size(), "ClassName = \"VemraImport" +
                                                std::to_string(std::hash<std::string>{}(work.Path().string()) % 1000000) +
                                                "\"");
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // closed before the build tool reads it.
        std::ofstream(work.Path() / "game.txt", std::ios::binary) << definition;
        const std::string build = Quoted(fs::path(VEMRA_BINARY_DIR) / "tools" / "vemra-gamedef") + " build -o " +
                                  Quoted(game.GameFolder() / "Config.pac") + " " +
                                  Quoted(work.Path() / "game.txt") + " " + Quoted(config / "tables.txt");
        ASSERT_EQ(std::system(build.c_str()), 0) << build;
    }
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    // The definition holds the title in code page 932, while window names are compared as UTF-8.
    const std::string title = platform::Cp932ToUtf8(g_gameDef.Title);
    X11Session x11;
    ASSERT_TRUE(x11.Open());
    x11.SetDesktopColour(0x4060A0);

    // Our settings and two other games' beside them.
    WriteSettings(game.UserFolder(), g_gameDef.Title, 70);
    const fs::path documents = game.UserFolder().parent_path();
    WriteSettings(documents / "StarTown", platform::Utf8ToCp932("星の降る町"), 11);
    WriteSettings(documents / "SummerEnd", platform::Utf8ToCp932("夏のおわりの物語"), 22);

    const fs::path status = work.Path() / "status", log = work.Path() / "log";
    // The subshell runs in the background, so the zero checked below only says that it was
    // launched. The exit code is written to a ".part" file and then renamed, so "status" never
    // appears before its content is complete.
    const std::string command = "( " + Quoted(fs::path(VEMRA_BINARY_DIR) / "vemra") + " --game=" +
                                Quoted(game.GameFolder()) + " -i > " + Quoted(log) + " 2>&1; echo $? > " +
                                Quoted(status) + ".part; mv " + Quoted(status) + ".part " + Quoted(status) + " ) &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto logText = [&] {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Returns a copy of the first mapped window with exactly this name, so its size and id are
    // those of the moment of the query.
    auto find = [&](const std::string& name) -> std::optional<X11Session::TopWindow> {
        for (const X11Session::TopWindow& w : x11.TopWindows()) {
            if (w.mapped && w.name == name) return w;
        }
        return std::nullopt;
    };
    // The extra 400 ms give a box that has just been mapped time to draw itself and take keys. On
    // a timeout the result is empty, which the callers assert on.
    auto await = [&](const std::string& name) {
        std::optional<X11Session::TopWindow> w;
        WaitFor([&] { return (w = find(name)).has_value(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return w;
    };
    // A key that reaches a box before it listens is pressed again.
    auto answer = [&](const X11Session::TopWindow& box, unsigned long key) {
        // Up to five presses, each given three seconds to make the box disappear. Disappearing
        // means that no mapped window has the box's name, so this suits only boxes whose name is
        // not taken over by another window.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!x11.PressKey(box.id, key)) return false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (std::chrono::steady_clock::now() < deadline) {
                if (!find(box.name)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return false;
    };

    // The offer comes before any game window.
    std::optional<X11Session::TopWindow> offer = await(title);
    ASSERT_TRUE(offer) << logText();
    Screenshot("import-program-offer.png");
    ASSERT_TRUE(answer(*offer, kKeyY)) << logText();

    const std::string caption = "設定ファイル選択";
    std::optional<X11Session::TopWindow> list = await(caption);
    ASSERT_TRUE(list) << logText();
    Screenshot("import-program-list.png");
    // Pressed directly rather than through answer(), because the list stays open behind the box
    // that asks for a choice.
    ASSERT_TRUE(x11.PressKey(list->id, kKeyReturn));
    std::optional<X11Session::TopWindow> ask = await(std::string(platform::kDefaultBoxCaptionUtf8));
    ASSERT_TRUE(ask) << logText();
    Screenshot("import-program-choose-one.png");
    ASSERT_TRUE(answer(*ask, kKeyReturn));
    // The list must have outlived that box, since its id is used again for the next keys.
    ASSERT_TRUE(find(caption).has_value());
    // The rows come in the order the folder lists its games; the second is
    // chosen.
    ASSERT_TRUE(x11.PressKey(list->id, kKeyDown));
    // With nothing chosen yet, the first Down lands on the first row and this one on the second.
    ASSERT_TRUE(x11.PressKey(list->id, kKeyDown));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Screenshot("import-program-chosen.png");
    ASSERT_TRUE(x11.PressKey(list->id, kKeyReturn));

    std::optional<X11Session::TopWindow> question = await(title);
    ASSERT_TRUE(question) << logText();
    Screenshot("import-program-question.png");
    // Not answer() here: the game window that follows has the same title and would look like the
    // question still being open.
    ASSERT_TRUE(x11.PressKey(question->id, kKeyY));

    // Then the game starts; closing it asks first.
    std::optional<X11Session::TopWindow> window;
    ASSERT_TRUE(WaitFor([&] {
        window = find(title);
        // The question box shares the title, so the width tells the game window from it.
        return window && window->width == g_gameDef.ScreenWidth;
    })) << logText();
    ASSERT_TRUE(x11.RequestClose(window->id));
    std::optional<X11Session::TopWindow> exit;
    ASSERT_TRUE(WaitFor([&] {
        for (const X11Session::TopWindow& w : x11.TopWindows()) {
            // The exit box also has the game's title; only its different id sets it apart from the
            // window being closed.
            if (w.mapped && w.name == title && w.id != window->id) exit = w;
        }
        return exit.has_value();
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(x11.PressKey(exit->id, kKeyY));
    // The status file appears only after the program has ended, so the settings read below are its
    // final ones.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(status); })) << logText();
    std::ifstream in(status);
    int code = -1;
    in >> code;
    EXPECT_EQ(code, 0) << logText();

    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(platform::ToEnginePath(documents.string()), entries));
    std::vector<std::string> others;
    for (const platform::FolderEntry& e : entries) {
        if (e.folder && e.name != "VemraDemo") others.push_back(e.name);
    }
    ASSERT_EQ(others.size(), 2u);
    // The folder order is not fixed, so the expected volume follows whichever game was listed
    // second: StarTown then SummerEnd expects 22, the reverse 11. The player's own 70 fits
    // neither, so a run that imported nothing fails.
    EXPECT_EQ(SavedMasterVolume(game.UserFolder()), others[1] == "SummerEnd" ? 22 : 11);
}

}  // namespace
