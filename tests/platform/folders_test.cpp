/*
 * Checks how the documents, program and current folders are chosen, and that the answers come back
 * as engine paths. The sources are environment variables, a user-dirs file, command line options
 * and the process's current folder. The tests change such process-wide state, so they use scoped
 * variables or put the old value back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/host_path.h"
#include "support/scoped_environment_variable.h"
#include "support/scoped_temp_folder.h"

namespace {

// Resolves links first, since the temporary folder may itself be reached through one. The path
// must exist, or canonical throws.
std::string CanonicalEnginePath(const std::filesystem::path& path) {
    return platform::ToEnginePath(std::filesystem::canonical(path).string());
}

TEST(Folders, DocumentsFolderSources) {
    ScopedTempFolder temp;
    temp.WriteFile("config/user-dirs.dirs",
                   "# written by xdg-user-dirs-update\n"
                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const std::string home = temp.Path().string();
    const std::string engineHome = temp.EnginePath();
    ScopedEnvironmentVariable homeVar("HOME", home);
    ScopedEnvironmentVariable configVar("XDG_CONFIG_HOME", home + "/config");
    {
        ScopedEnvironmentVariable override("VEMRA_DOCUMENTS_DIR", home + "/");
        // A competing value that must lose while the override is set.
        ScopedEnvironmentVariable xdg("XDG_DOCUMENTS_DIR", "/elsewhere");
        EXPECT_EQ(platform::GetDocumentsFolder(), CanonicalEnginePath(temp.Path()))
            << "the override wins, without a trailing backslash";
    }
    // Unset rather than merely left alone, so a value from the tester's own environment cannot
    // decide the cases below.
    ScopedEnvironmentVariable noOverride("VEMRA_DOCUMENTS_DIR", std::nullopt);
    {
        ScopedEnvironmentVariable xdg("XDG_DOCUMENTS_DIR", home + "/FromEnv/");
        EXPECT_EQ(platform::GetDocumentsFolder(), engineHome + "\\FromEnv");
    }
    ScopedEnvironmentVariable noXdg("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(platform::GetDocumentsFolder(), engineHome + "\\Dokumente");
    // Each step removes one more source. Without the user-dirs file the answer falls back to
    // Documents under the home folder.
    std::filesystem::remove(temp.Path() / "config/user-dirs.dirs");
    EXPECT_EQ(platform::GetDocumentsFolder(), engineHome + "\\Documents");
}

TEST(Folders, GameOptionWinsAndLeavesTheOtherArguments) {
    ScopedTempFolder temp;
    const std::string option = "--game=" + temp.Path().string() + "/";
    // The second --game option decides, and neither stays among the arguments. The program's name
    // is left out as well, and the last argument changes from UTF-8 to code page 932.
    const char* argv[] = {"vemra", "--game=/nowhere", "-b", option.c_str(), "\xE8\xA1\xA8"};
    const platform::ProgramStart start = platform::ChooseProgramFolder(5, argv);
    EXPECT_EQ(start.folder, CanonicalEnginePath(temp.Path()));
    EXPECT_EQ(start.arguments, (std::vector<std::string>{"-b", "\x95\x5C"}));
    EXPECT_EQ(start.commandLine, "-b \x95\x5C");
}

TEST(Folders, WithoutAGameBesideTheProgramTheCurrentFolderIsUsed) {
    // The test program's folder holds no Config.pac and no Config folder.
    const char* argv[] = {"vemra", "-c"};
    const platform::ProgramStart start = platform::ChooseProgramFolder(2, argv);
    EXPECT_EQ(start.folder, platform::GetCurrentFolder());
    EXPECT_EQ(start.commandLine, "-c");
}

TEST(Folders, SetCurrentFolderFollowsCaseInsensitiveLookup) {
    ScopedTempFolder temp;
    temp.WriteFile("Game/Config.pac", "");
    const std::string before = platform::GetCurrentFolder();
    // The folder is asked for as GAME, but the current folder must then show its real spelling,
    // Game.
    ASSERT_TRUE(platform::SetCurrentFolder(temp.EnginePath() + "\\GAME"));
    EXPECT_EQ(platform::GetCurrentFolder(), CanonicalEnginePath(temp.Path() / "Game"));
    EXPECT_FALSE(platform::SetCurrentFolder(temp.EnginePath() + "\\missing"));
    // Moves the process out of the temporary folder again before that folder's owner goes out of
    // scope.
    ASSERT_TRUE(platform::SetCurrentFolder(before));
}

}  // namespace
