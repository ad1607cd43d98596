/*
 * Checks the file functions that take engine paths, with backslashes and in any letter case,
 * against a real temporary folder. Most cases prepare files through the host's own calls, act
 * through the platform functions, and then look at the disk through the host again, so an error in
 * path translation cannot hide itself. Later cases build on the files that earlier steps of the
 * same test left behind, so the order of lines within a test matters. One test puts a faulty disk
 * between the platform functions and the host to record changes and make them fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/faulty_disk.h"
#include "platform/file_system.h"
#include "support/scoped_temp_folder.h"

namespace {

// Reads by host path and in binary mode, independent of the functions under test. A file that
// cannot be opened gives an empty string, so this alone does not tell a missing file from an empty
// one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FileSystem, FoldersAndEntries) {
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    EXPECT_TRUE(platform::CreateFolder(root + "\\Save"));
    EXPECT_FALSE(platform::CreateFolder(root + "\\save")) << "exists already, in another case";
    // CreateFolder makes one level only and does not fill in missing parents.
    EXPECT_FALSE(platform::CreateFolder(root + "\\a\\b")) << "parent missing";
    EXPECT_TRUE(platform::FolderExists(root + "\\SAVE\\"));

    temp.WriteFile("Save/Data.bin", "12345");
    platform::EntryInfo info;
    ASSERT_TRUE(platform::GetEntryInfo(root + "\\save\\data.BIN", info));
    EXPECT_FALSE(info.folder);
    EXPECT_EQ(info.size, 5u);
    // The path exists but is a file, so existence alone must not make it a folder.
    EXPECT_FALSE(platform::FolderExists(root + "\\save\\data.bin"));
    EXPECT_FALSE(platform::GetEntryInfo(root + "\\missing", info));

    // A folder is removed only when empty, so the file has to go first; the same call succeeds
    // after that.
    EXPECT_FALSE(platform::RemoveFolder(root + "\\save")) << "not empty";
    EXPECT_TRUE(platform::RemoveFile(root + "\\save\\data.bin"));
    EXPECT_FALSE(platform::EntryExists(root + "\\save\\data.bin"));
    EXPECT_TRUE(platform::RemoveFolder(root + "\\save"));
    EXPECT_FALSE(platform::EntryExists(root + "\\Save"));
}

TEST(FileSystem, RenameReplacesAndCopyHonoursFailIfExists) {
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    temp.WriteFile("Config.dat", "old");
    temp.WriteFile("Config.tmp", "new");
    // Both names are found in another case than they have on disk. The result must land in
    // Config.dat itself, not in a second file spelled config.dat.
    EXPECT_TRUE(platform::RenameReplacing(root + "\\config.tmp", root + "\\config.dat"));
    EXPECT_EQ(ReadAll(temp.Path() / "Config.dat"), "new");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "Config.tmp"));
    // The source was moved away by the first rename, so a second one has nothing to move.
    EXPECT_FALSE(platform::RenameReplacing(root + "\\config.tmp", root + "\\x.dat"));

    // The last argument tells whether an existing target is an error. It is true here and
    // harmless, since Copy.dat does not exist yet; the same flag refuses the second copy and
    // leaves the content alone.
    EXPECT_TRUE(platform::CopyFile(root + "\\Config.dat", root + "\\Copy.dat", true));
    EXPECT_EQ(ReadAll(temp.Path() / "Copy.dat"), "new");
    temp.WriteFile("Other.dat", "other");
    EXPECT_FALSE(platform::CopyFile(root + "\\Other.dat", root + "\\Copy.dat", true));
    EXPECT_EQ(ReadAll(temp.Path() / "Copy.dat"), "new");
    EXPECT_TRUE(platform::CopyFile(root + "\\Other.dat", root + "\\Copy.dat", false));
    EXPECT_EQ(ReadAll(temp.Path() / "Copy.dat"), "other");
    EXPECT_FALSE(platform::CopyFile(root + "\\Missing.dat", root + "\\Copy2.dat", false));
}

// What lies at a path itself, links included, and a rename that lands only
// where nothing lies: what a write of a name from outside the engine needs.
TEST(FileSystem, ARenameToAFreeNameNeverReplacesAnythingALinkIncluded) {
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    namespace fs = std::filesystem;
    temp.WriteFile("outside.txt", "outside");
    temp.WriteFile("taken.txt", "taken");
    fs::create_symlink(temp.Path() / "outside.txt", temp.Path() / "link.txt");
    // A link to nothing still occupies its name. A check that follows links, as fs::exists does,
    // would call this name free.
    fs::create_symlink(temp.Path() / "nothing.txt", temp.Path() / "dangling.txt");
    fs::create_directory(temp.Path() / "folder");
    struct Row {
        const char* name;
        bool taken;
    } rows[] = {{"taken.txt", true}, {"TAKEN.TXT", true},   {"link.txt", true},
                {"dangling.txt", true}, {"folder", true}, {"free.txt", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written anew for each row, because a rename that succeeds takes the file away.
        temp.WriteFile("new.tmp", "new");
        const std::string to = root + "\\" + row.name;
        EXPECT_EQ(platform::IsPathTaken(to), row.taken);
        EXPECT_EQ(platform::RenameToFreeName(root + "\\new.tmp", to), !row.taken);
        EXPECT_EQ(fs::exists(temp.Path() / "new.tmp"), row.taken) << "a refused rename moves nothing";
    }
    EXPECT_EQ(ReadAll(temp.Path() / "free.txt"), "new");
    EXPECT_EQ(ReadAll(temp.Path() / "taken.txt"), "taken");
    EXPECT_EQ(ReadAll(temp.Path() / "outside.txt"), "outside");
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "link.txt"));
    // Had the rename or the check gone through the dangling link, its target would have come into
    // being.
    EXPECT_FALSE(fs::exists(temp.Path() / "nothing.txt"));
    EXPECT_FALSE(platform::RenameToFreeName(root + "\\missing.tmp", root + "\\other.txt"));
}

TEST(FileSystem, ListFolderGivesRealNamesInCodePage932Sorted) {
    ScopedTempFolder temp;
    temp.WriteFile("b.txt", "bb");
    temp.WriteFile("A.txt", "a");
    // The second byte of this name in code page 932 is 0x5C, the same as a backslash, so treating
    // the name as plain bytes would split it in two.
    temp.WriteFile("\xE8\xA1\xA8/x", "");  // 表/x
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(temp.EnginePath(), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "A.txt");
    EXPECT_EQ(entries[1].name, "b.txt");
    EXPECT_EQ(entries[1].size, 2u);
    EXPECT_EQ(entries[2].name, "\x95\x5C");
    EXPECT_TRUE(entries[2].folder);
    // A failed listing also empties the vector, so entries of the previous folder cannot be
    // mistaken for a result.
    EXPECT_FALSE(platform::ListFolder(temp.EnginePath() + "\\none", entries));
    EXPECT_TRUE(entries.empty());
}

// Every change reaches the installed door, which can make the disk full or
// refuse one step; reads pass unrecorded.
TEST(FileSystem, AnInstalledDiskSeesEveryChangeAndCanFillUpOrRefuse) {
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    using Change = platform::FaultyDisk::Change;
    platform::ScopedFaultyDisk disk;
    // The budget is 3 bytes in all. The first write gets 3 of its 5 through, the next gets none,
    // and flushing still succeeds.
    disk->FillAfter(3);
    {
        auto file = platform::HostFile::Open(root + "\\a.bin", platform::HostFile::Mode::Write);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Write("12345", 5), 3u) << "the disk is full after three bytes";
        EXPECT_EQ(file->Write("6", 1), 0u);
        EXPECT_TRUE(file->Flush());
    }
    EXPECT_EQ(ReadAll(temp.Path() / "a.bin"), "123");
    EXPECT_FALSE(platform::CopyFile(root + "\\a.bin", root + "\\b.bin", false)) << "no room for a copy";
    disk->FillAfter(platform::FaultyDisk::kUnlimited);
    // Steps are counted from 1 and refused ones count too. Five are recorded so far: create, two
    // writes, flush and the refused copy. The next copy is step 6 and passes; the rename is step 7
    // and is refused.
    disk->FailAt(disk->Steps().size() + 2);
    EXPECT_TRUE(platform::CopyFile(root + "\\a.bin", root + "\\c.bin", false));
    EXPECT_FALSE(platform::RenameReplacing(root + "\\c.bin", root + "\\d.bin")) << "the refused step";
    EXPECT_TRUE(platform::RemoveFile(root + "\\c.bin"));
    EXPECT_TRUE(platform::HostFile::Open(root + "\\a.bin", platform::HostFile::Mode::Read));
    std::vector<Change> changes;
    for (const auto& step : disk->Steps()) changes.push_back(step.change);
    // The refused copy and the refused rename are both listed, while opening a.bin for reading
    // adds nothing. The rename is the seventh step and therefore has index 6 below.
    EXPECT_EQ(changes, (std::vector<Change>{Change::Create, Change::Write, Change::Write, Change::Flush, Change::Copy,
                                            Change::Copy, Change::Rename, Change::Remove}));
    EXPECT_EQ(disk->Steps()[6].to, root + "\\d.bin");
}

TEST(FileSystem, UnknownVolumeLabelIsNotFound) {
    std::string root = "kept";
    // An empty label matches no volume, and a failed search leaves the caller's string as it was.
    EXPECT_FALSE(platform::FindVolumeByLabel("", root));
    EXPECT_FALSE(platform::FindVolumeByLabel("VEMRA_NO_SUCH_DISC_7Q3", root));
    EXPECT_EQ(root, "kept");
}

}  // namespace
