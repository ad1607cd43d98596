/*
 * Checks the path helpers on CP932 byte strings with backslash separators. The second byte of a
 * double-byte character can equal a backslash or a letter, so the helpers have to step by
 * character, and a recurring test name ends in such a byte. The string helpers come partly in two
 * forms, one that writes a separate result and one that edits in place, and both must agree. The
 * last two tests work on real folders in a temporary directory, reached through engine paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/paths.h"
#include "support/scoped_environment_variable.h"
#include "support/scoped_temp_folder.h"

namespace {

// 表 is 0x95 0x5C: its second byte is the backslash code.
const std::string kHyo = "\x95\x5C";

TEST(Paths, AddTrailingBackslash) {
    // Strings shorter than two bytes come back as they are, so an empty path does not turn into
    // the root. A name whose last byte is 0x5C as a trail byte still gets its separator.
    const struct {
        const char* name;
        std::string path;
        std::string expected;
    } rows[] = {
        {"plain folder", "C:\\Game", "C:\\Game\\"},
        {"already there", "C:\\Game\\", "C:\\Game\\"},
        {"ends in trail byte 0x5C", "C:\\" + kHyo, "C:\\" + kHyo + "\\"},
        {"trail byte then real backslash", "C:\\" + kHyo + "\\", "C:\\" + kHyo + "\\"},
        {"empty", "", ""},
        {"one byte", "C", "C"},
    };
    for (const auto& row : rows) {
        std::string path = row.path;
        AddTrailingBackslash(path);
        EXPECT_EQ(path, row.expected) << row.name;
    }
}

TEST(Paths, GetDirectoryName) {
    // The cut is at the last real backslash. In the bytes a, 5C, 95, 5C, b the second 5C belongs
    // to a character, so the answer is "a". A backslash in first place would leave an empty folder
    // name and counts as not found.
    const struct {
        const char* name;
        std::string path;
        bool found;
        std::string expected;  // when found
    } rows[] = {
        {"file in folders", "C:\\Game\\Data\\a.pac", true, "C:\\Game\\Data"},
        {"drive only", "C:\\a", true, "C:"},
        {"trailing backslash", "Save\\", true, "Save"},
        {"leading backslash only", "\\name", false, ""},
        {"no backslash", "name.txt", false, ""},
        {"trail byte is no separator", "a\\" + kHyo + "b", true, "a"},
        {"only a trail byte", kHyo + "x", false, ""},
        {"absolute engine path", "\\home\\u\\" + kHyo + "\\x", true, "\\home\\u\\" + kHyo},
    };
    for (const auto& row : rows) {
        // When nothing is found the destination must keep what it held.
        std::string destination = "unchanged";
        EXPECT_EQ(GetDirectoryName(row.path, destination), row.found) << row.name;
        EXPECT_EQ(destination, row.found ? row.expected : "unchanged") << row.name;
        std::string inPlace = row.path;
        // The in-place form leaves the path whole when there is no folder part.
        GetDirectoryName(inPlace);
        EXPECT_EQ(inPlace, row.found ? row.expected : row.path) << row.name;
    }
}

TEST(Paths, ToLowerNameChangesOnlySingleByteLetters) {
    // 0x83 0x41 is ア: its second byte is the code of "A".
    std::string name = "BG\\\x83\x41Z\xB1.PNG";
    ToLowerName(name);
    // 0xB1 is a one-byte katakana and not a lead byte, so the dot after it is a character of its
    // own and the letters behind it are lowered.
    EXPECT_EQ(name, "bg\\\x83\x41z\xB1.png");
}

TEST(Paths, GetExtension) {
    // Both searches take the last dot of the whole string and do not stop at a backslash. The
    // skipping form ignores a dot in last place: "a.b." gives "b.", and "a." has no other dot
    // left, so nothing is found.
    const struct {
        const char* name;
        std::string path;
        bool found;
        std::string plain;         // GetExtension
        bool foundSkipping;
        std::string skipping;      // GetExtensionSkippingFinalDot
    } rows[] = {
        {"simple", "voice.ogg", true, "ogg", true, "ogg"},
        {"last dot counts", "a.b.wav", true, "wav", true, "wav"},
        {"final dot", "a.b.", true, "", true, "b."},
        {"lone final dot", "a.", true, "", false, ""},
        {"no dot", "Hook", false, "", false, ""},
        {"dot in a folder", "Dir.x\\Hook", true, "x\\Hook", true, "x\\Hook"},
    };
    for (const auto& row : rows) {
        std::string extension = "unset";
        EXPECT_EQ(GetExtension(row.path, extension), row.found) << row.name;
        EXPECT_EQ(extension, row.found ? row.plain : "unset") << row.name;
        // Reset so that the second function cannot pass on the first one's result.
        extension = "unset";
        EXPECT_EQ(GetExtensionSkippingFinalDot(row.path, extension), row.foundSkipping) << row.name;
        EXPECT_EQ(extension, row.foundSkipping ? row.skipping : "unset") << row.name;
    }
}

TEST(Paths, ChangeExtension) {
    // The cut is at the same last dot, so a dot in a folder name is taken when the file name has
    // none: "Dir.x\Hook" becomes "Dir.bin". An empty extension removes the dot as well.
    const struct {
        const char* name;
        std::string path;
        std::string extension;
        std::string expected;
    } rows[] = {
        {"adds", "Hook", "bin", "Hook.bin"},
        {"replaces", "Hook.txt", "bin", "Hook.bin"},
        {"keeps", "Hook.bin", "bin", "Hook.bin"},
        {"search does not stop at backslashes", "Dir.x\\Hook", "bin", "Dir.bin"},
        {"empty extension cuts", "Hook.txt", "", "Hook"},
        {"empty extension, no dot", "Hook", "", "Hook"},
        {"double-byte name", kHyo + ".spm", "bmp", kHyo + ".bmp"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChangeExtension(row.path, row.extension), row.expected) << row.name;
        std::string inPlace = row.path;
        ChangeExtension(inPlace, row.extension);
        EXPECT_EQ(inPlace, row.expected) << row.name;
    }
}

TEST(Paths, CreateDirectoryTreeMakesEveryParentAndReportsTheResult) {
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    EXPECT_TRUE(CreateDirectoryTree(root + "\\Game\\" + kHyo + "\\Save\\"));
    // On the host the folder carries its UTF-8 name, the bytes E8 A1 A8 for the CP932 pair 95 5C.
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "Game" / "\xE8\xA1\xA8" / "Save"));
    // Existence checks ignore case and accept folders.
    EXPECT_TRUE(FileExists(root + "\\game\\" + kHyo));
    EXPECT_TRUE(CreateDirectoryTree(root + "\\GAME\\" + kHyo + "\\Save")) << "existing is fine";

    // A plain file blocks the path both as a parent and as the last part.
    temp.WriteFile("File", "x");
    EXPECT_FALSE(CreateDirectoryTree(root + "\\File\\Save\\")) << "a file stands in the way";
    EXPECT_FALSE(CreateDirectoryTree(root + "\\File"));
    EXPECT_FALSE(CreateDirectoryTree(""));
}

TEST(Paths, MyDocumentsPathComesFromTheOverride) {
    ScopedTempFolder temp;
    // Has to be in place before GetMyDocumentsPath is called. The host path in the variable comes
    // back in engine form, without a trailing backslash.
    ScopedEnvironmentVariable documents("VEMRA_DOCUMENTS_DIR", temp.Path().string());
    const std::string path = GetMyDocumentsPath();
    EXPECT_EQ(path, temp.EnginePath());
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(path + "\\missing"));
}

}  // namespace
