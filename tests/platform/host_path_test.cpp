/*
 * Checks the translation between engine paths, with backslashes and code page 932 bytes, and host
 * paths, with slashes and UTF-8. The fixture builds a small tree in a temporary folder, so
 * existing components must come back in the spelling written there, however the engine path spells
 * them. Shown paths also depend on the current folder, which that test changes and puts back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/folders.h"
#include "platform/host_path.h"
#include "support/scoped_temp_folder.h"

namespace {

class HostPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.WriteFile("Data/Sub/File.TXT", "x");
        // In code page 932 this folder name is the bytes 95 5C, and 5C is also the ASCII
        // backslash, so splitting byte by byte would cut the name in two.
        temp_.WriteFile("\xE8\xA1\xA8/Name.bin", "x");  // 表/Name.bin
    }
    ScopedTempFolder temp_;
};

TEST_F(HostPathTest, MatchesExistingComponentsIgnoringCase) {
    const struct {
        const char* name;
        std::string engineTail;  // appended to the folder's engine path
        std::string hostTail;    // appended to the folder's host path
    } rows[] = {
        {"exact spelling", "\\Data\\Sub\\File.TXT", "/Data/Sub/File.TXT"},
        {"other case", "\\data\\SUB\\file.txt", "/Data/Sub/File.TXT"},
        {"slashes too", "/DATA/sub/FILE.txt", "/Data/Sub/File.TXT"},
        {"doubled separators", "\\data\\\\sub\\file.txt", "/Data/Sub/File.TXT"},
        {"missing file keeps its spelling", "\\data\\sub\\New.Dat", "/Data/Sub/New.Dat"},
        {"below a missing folder", "\\data\\Save\\Config.dat", "/Data/Save/Config.dat"},
        {"trailing backslash kept", "\\data\\sub\\", "/Data/Sub/"},
        {"trail byte 0x5C is no separator", "\\\x95\x5C\\name.BIN", "/\xE8\xA1\xA8/Name.bin"},
    };
    const std::string engineRoot = temp_.EnginePath();
    const std::string hostRoot = temp_.Path().string();
    for (const auto& row : rows) {
        EXPECT_EQ(platform::ToHostPath(engineRoot + row.engineTail), hostRoot + row.hostTail)
            << row.name;
    }
}

// Messages name files as the player finds them: from the root, with the
// host's separators and the real spelling.
TEST_F(HostPathTest, ShownPathsAreWholeHostPaths) {
    const std::string before = platform::GetCurrentFolder();
    ASSERT_TRUE(platform::SetCurrentFolder(temp_.EnginePath()));
    const std::string hostRoot = temp_.Path().string();
    EXPECT_EQ(platform::ToShownPath("data\\sub\\file.txt"), hostRoot + "/Data/Sub/File.TXT");
    EXPECT_EQ(platform::ToShownPath("Missing.pac"), hostRoot + "/Missing.pac");
    EXPECT_EQ(platform::ToShownPath(temp_.EnginePath() + "\\Data"), hostRoot + "/Data");
    // EXPECT failures do not leave the test, so the old folder comes back even after a mismatch
    // above.
    platform::SetCurrentFolder(before);
}

TEST(HostPath, EnginePathsOfHostPaths) {
    EXPECT_EQ(platform::ToEnginePath("/home/u/Documents"), "\\home\\u\\Documents");
    EXPECT_EQ(platform::ToEnginePath("/home/u/\xE8\xA1\xA8"), "\\home\\u\\\x95\x5C");
    EXPECT_EQ(platform::ToHostPath("\\"), "/");
    // Empty stays empty: it must not turn into the root as a lone backslash does.
    EXPECT_EQ(platform::ToHostPath(""), "");
}

}  // namespace
