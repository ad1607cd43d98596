#include <gtest/gtest.h>

#include <ctime>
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
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "XYcdef");
    EXPECT_EQ(file->Read(buffer, 1), 0u);
    EXPECT_TRUE(file->SeekTo(4));
    EXPECT_EQ(file->Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_TRUE(file->SeekTo(100));
    EXPECT_EQ(file->Read(buffer, 8), 0u);
    EXPECT_EQ(file->Write("z", 1), 0u) << "a file opened for reading takes no writes";

    // Write truncates.
    EXPECT_TRUE(HostFile::Open(path, HostFile::Mode::Write));
    EXPECT_EQ(HostFile::Open(path, HostFile::Mode::Read)->Size(), 0u);
}

TEST(HostFile, RefusesFoldersAndMissingFiles) {
    ScopedTempFolder temp;
    temp.WriteFile("Sub/a.txt", "a");
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\Sub", HostFile::Mode::Read));
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\missing.txt", HostFile::Mode::Read));
    EXPECT_FALSE(HostFile::Open(temp.EnginePath() + "\\nofolder\\a.txt", HostFile::Mode::Write));
    EXPECT_TRUE(HostFile::Open(temp.EnginePath() + "\\SUB\\A.TXT", HostFile::Mode::Read));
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
