/*
 * Checks how each open mode treats existing, missing and linked files, and how reads, writes and
 * seeks move through an open one. Files are opened by engine path inside a temporary folder, and
 * null stands for a refused open. A handle closes when its owner goes out of scope, which is why
 * the first test writes in inner blocks before it reads the result back. Some results are also
 * checked through the host's own file calls.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host_file.h"
#include "support/scoped_temp_folder.h"

namespace {

using platform::HostFile;

TEST(HostFile, WritesReadsAndSeeksByPosition) {
    ScopedTempFolder temp;
    const std::string path = temp.EnginePath() + "\\Save.dat";
    {
        auto file = HostFile::Open(path, HostFile::Mode::Write);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Write("abcdef", 6), 6u);
        EXPECT_EQ(file->Position(), 6u);
        EXPECT_TRUE(file->Flush());
    }
    {
        // Update keeps the bytes and writes over them from the start.
        auto file = HostFile::Open(path, HostFile::Mode::Update);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Size(), 6u);
        EXPECT_EQ(file->Write("XY", 2), 2u);
    }
    auto file = HostFile::Open(path, HostFile::Mode::Read);
    ASSERT_TRUE(file);
    char buffer[8] = {};
    // Asking for more than is left is no error: the count tells how much arrived, and at the end
    // it is 0.
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 6u);
    // The two bytes written in update mode replaced ab and left the other four in place.
    EXPECT_EQ(std::string(buffer, 6), "XYcdef");
    EXPECT_EQ(file->Read(buffer, 1), 0u);
    EXPECT_TRUE(file->SeekTo(4));
    EXPECT_EQ(file->Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    // Seeking beyond the end succeeds; only the read that follows shows that nothing is there.
    EXPECT_TRUE(file->SeekTo(100));
    EXPECT_EQ(file->Read(buffer, 8), 0u);
    EXPECT_EQ(file->Write("z", 1), 0u) << "a file opened for reading takes no writes";

    // Write truncates.
    EXPECT_TRUE(HostFile::Open(path, HostFile::Mode::Write));
    // Opened anew, since the size has to be that of the file on disk after the truncating open.
    EXPECT_EQ(HostFile::Open(path, HostFile::Mode::Read)->Size(), 0u);
}

TEST(HostFile, RefusesFoldersAndMissingFiles) {
    ScopedTempFolder temp;
    temp.WriteFile("Sub/a.txt", "a");
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\Sub", HostFile::Mode::Read));
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\missing.txt", HostFile::Mode::Read));
    // Write creates a missing file but not the folder it should lie in.
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\nofolder\\a.txt", HostFile::Mode::Write));
    EXPECT_TRUE(HostFile::Open(temp.EnginePath() + "\\SUB\\A.TXT", HostFile::Mode::Read));
}

// The two modes that touch only what lies at the path itself.
TEST(HostFile, CreateNewAndReadPlainNeverGoThroughALink) {
    namespace fs = std::filesystem;
    ScopedTempFolder temp;
    const std::string root = temp.EnginePath();
    temp.WriteFile("outside.txt", "outside");
    temp.WriteFile("plain.txt", "plain");
    // One link leads to a real file and one to nothing, so following a link would show either as
    // foreign content read or as a file created outside.
    fs::create_symlink(temp.Path() / "outside.txt", temp.Path() / "link.txt");
    fs::create_symlink(temp.Path() / "nothing.txt", temp.Path() / "dangling.txt");
    struct Row {
        const char* name;
        bool creates, reads;
    } rows[] = {{"new.txt", true, false},     {"plain.txt", false, true}, {"link.txt", false, false},
                {"dangling.txt", false, false}, {".", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = root + "\\" + row.name;
        // Reading is tried before creating, because CreateNew makes new.txt and the row expects
        // that name to be unreadable at first.
        auto read = HostFile::Open(path, HostFile::Mode::ReadPlain);
        EXPECT_EQ(read != nullptr, row.reads);
        // Anything already at the path refuses the creation, be it a file, a folder or a link with
        // no target.
        auto created = HostFile::Open(path, HostFile::Mode::CreateNew);
        EXPECT_EQ(created != nullptr, row.creates);
        if (created) {
            EXPECT_EQ(created->Write("x", 1), 1u);
        }
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "nothing.txt"));
    std::ifstream outside(temp.Path() / "outside.txt");
    std::string text;
    outside >> text;
    EXPECT_EQ(text, "outside");
}

TEST(HostFile, CreateUniqueMakesAPrivateFileUnderANameOfItsOwn) {
    namespace fs = std::filesystem;
    ScopedTempFolder temp;
    std::string first, second;
    // Both calls get the same beginning and ending, and the first file is still open during the
    // second call, so only the part in between can keep the names apart.
    auto a = HostFile::CreateUnique(temp.EnginePath() + "\\Movie", ".mpg", first);
    auto b = HostFile::CreateUnique(temp.EnginePath() + "\\Movie", ".mpg", second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        EXPECT_EQ(name.rfind(temp.EnginePath() + "\\Movie", 0), 0u) << name;
        EXPECT_TRUE(name.ends_with(".mpg")) << name;
    }
    EXPECT_EQ(a->Write("abc", 3), 3u);
    // Cuts off the engine folder and one backslash. What remains is a bare file name, which can be
    // joined to the host path as it is.
    const fs::path host = temp.Path() / first.substr(temp.EnginePath().size() + 1);
    // The file is still open and was not flushed, yet the three bytes already count in its size.
    EXPECT_EQ(fs::file_size(host), 3u);
    // Neither the group nor others may have any permission on the file.
    EXPECT_EQ(fs::status(host).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Starts out filled to show that a failed call clears the name instead of leaving an old one
    // behind.
    std::string none = "x";
    EXPECT_FALSE(HostFile::CreateUnique(temp.EnginePath() + "\\missing\\Movie", ".mpg", none));
    EXPECT_TRUE(none.empty());
}

TEST(HostFile, LastWriteTimeIsLocalCalendarTime) {
    ScopedTempFolder temp;
    temp.WriteFile("a.txt", "a");
    auto file = HostFile::Open(temp.EnginePath() + "\\a.txt", HostFile::Mode::Read);
    ASSERT_TRUE(file);
    HostFile::Time t{};
    ASSERT_TRUE(file->LastWriteTime(t));
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // Written a moment ago: the same local day, unless the test straddles midnight.
    EXPECT_EQ(t.year, local->tm_year + 1900);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_LE(t.dayOfWeek, 6);
    EXPECT_LE(t.milliseconds, 999);
}

}  // namespace
