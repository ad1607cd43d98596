/*
 * Checks how files and wallpapers are handed to the desktop's own programs. The first tests look
 * at the argument lists as they are built; the fixture further down runs the real opener against
 * scripts placed first on PATH and reads back what they received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop_opener.h"
#include "platform/folders.h"
#include "support/scoped_environment_variable.h"
#include "support/scoped_temp_folder.h"

namespace {

TEST(DesktopOpener, TheOpenerGetsTheTargetAsItsOneArgument) {
    // The space and the semicolon would split this in a shell; as one element of the argument list
    // it must arrive unchanged.
    const std::string target = "https://example.com/a?b=1; rm -rf ~";
    EXPECT_EQ(platform::OpenerCommand(target), (std::vector<std::string>{"xdg-open", target}));
}

TEST(DesktopOpener, TheWallpaperIsAPercentEncodedFileAddressForBothStyles) {
    const auto commands = platform::GnomeWallpaperCommands("/home/p/My Game/壁紙'1.png");
    ASSERT_EQ(commands.size(), 2u);
    // Slashes stay, while the space, the quote and each UTF-8 byte of the two characters are
    // encoded, three bytes for each character.
    const std::string uri = "file:///home/p/My%20Game/%E5%A3%81%E7%B4%99%271.png";
    EXPECT_EQ(commands[0], (std::vector<std::string>{"gsettings", "set", "org.gnome.desktop.background",
                                                     "picture-uri", uri}));
    EXPECT_EQ(commands[1][3], "picture-uri-dark");
    EXPECT_EQ(commands[1][4], uri);
}

TEST(DesktopOpener, ADesktopWithoutAKnownWallpaperSettingIsRefused) {
    ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_FALSE(platform::GetDesktopOpener().SetWallpaper("wall.png"));
}

}  // namespace

namespace {

// The system's opener runs the programs it finds on PATH: stand-ins that
// write down their arguments, and whether a file the game holds open reached
// them, show what a real opener would be given.
class SystemOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = platform::GetCurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
        // The script writes to a .part file and renames it at the end, so an .args file is
        // complete as soon as it exists. The line "held" is added when the descriptor numbered in
        // VEMRA_HELD_FD is open in the script's process.
        const std::string script =
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > \"$0.part\"\n"
            "if [ -e /proc/$$/fd/$VEMRA_HELD_FD ]; then echo held >> \"$0.part\"; fi\n"
            "mv \"$0.part\" \"$0.args\"\n";
        for (const char* name : {"bin/xdg-open", "bin/gsettings"}) {
            folder_.WriteFile(name, script);
            std::filesystem::permissions(folder_.Path() / name, std::filesystem::perms::owner_all);
        }
        folder_.WriteFile("My Game/wall.png", "png");
        held_ = std::fopen((folder_.Path() / "My Game" / "wall.png").c_str(), "r");
        ASSERT_NE(held_, nullptr);
        heldFd_.emplace("VEMRA_HELD_FD", std::to_string(fileno(held_)));
        path_.emplace("PATH", (folder_.Path() / "bin").string() + ":/usr/bin:/bin");
    }
    void TearDown() override {
        // TearDown also runs when SetUp has stopped early, and then the file may never have been
        // opened.
        if (held_) std::fclose(held_);
        platform::SetCurrentFolder(previousFolder_);
    }

    // The lines the stand-in wrote, once it has finished.
    std::vector<std::string> Arguments(const char* program) {
        const auto file = folder_.Path() / "bin" / (std::string(program) + ".args");
        // The opener may return before the program has finished, so this waits up to 500 x 10 ms =
        // 5 seconds. If the file never appears, the result is empty and the comparison in the test
        // fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    ScopedTempFolder folder_;
    std::string previousFolder_;
    std::FILE* held_ = nullptr;
    // These are optional because their values are known only once SetUp has opened the file and
    // written the scripts.
    std::optional<ScopedEnvironmentVariable> heldFd_, path_;
};

TEST_F(SystemOpenerTest, OpensTheAbsolutePathAsOneArgumentWithoutTheGamesFiles) {
    // The path goes in relative and with a backslash, and must come out absolute with forward
    // slashes. An inherited file would add a second line, "held", and fail the comparison.
    ASSERT_TRUE(platform::GetDesktopOpener().OpenFile("My Game\\wall.png"));
    EXPECT_EQ(Arguments("xdg-open"), (std::vector<std::string>{(folder_.Path() / "My Game" / "wall.png").string()}));
}

TEST_F(SystemOpenerTest, SetsTheGnomeWallpaperWithAnArgumentVector) {
    ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    ASSERT_TRUE(platform::GetDesktopOpener().SetWallpaper("My Game\\wall.png"));
    const auto args = Arguments("gsettings");
    // The four are set, the schema, the key and the address.
    ASSERT_EQ(args.size(), 4u) << "no inherited file";
    EXPECT_EQ(args[0], "set");
    EXPECT_EQ(args[2], "picture-uri-dark");  // the second run wrote last
    EXPECT_EQ(args[3], "file://" + (folder_.Path() / "My%20Game" / "wall.png").string());
}

}  // namespace
