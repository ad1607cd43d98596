/*
 * Pins down CFile's plain stream operations on its different sources: none, memory that it may
 * write, a read-only view, a disk file, and a stretch of a disk file. Reads and writes return how
 * many bytes they moved and stop at the stream's limits, and seeks are clamped to them, so callers
 * detect trouble by short counts. The tests open a source, move the position and compare both the
 * data and Tell. Disk results are also checked with the standard library, independently of CFile.
 */
#include "core/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scoped_temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::string ReadHostFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored, so the result is byte for byte what is on disk. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CFile, ClosedStreamDoesNothing) {
    CFile file;
    uint8_t b[4] = {1, 2, 3, 4};
    EXPECT_EQ(file.Kind(), FileSourceKind::None);
    EXPECT_EQ(file.Read(b, 4), 0u);
    EXPECT_EQ(file.Write(b, 4), 0u);
    EXPECT_FALSE(file.Seek(SeekOrigin::Start, 0));
    EXPECT_FALSE(file.SetPosition(0));
    EXPECT_EQ(file.Tell(), 0u);
    EXPECT_EQ(file.ReadUInt32(), 0u);
    EXPECT_EQ(file.ReadString(), "");
    EXPECT_FALSE(file.Flush());
    platform::HostFile::Time time{};
    // A recognisable value, to show that a failed GetFileTime leaves the caller's struct alone.
    time.year = 1999;
    EXPECT_FALSE(file.GetFileTime(time));
    EXPECT_EQ(time.year, 1999);
}

TEST(CFile, IntegersAreLittleEndianAndZeroPastTheEnd) {
    const std::vector<uint8_t> data = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB, 0xCD, 0xEF};
    CFile file;
    file.OpenView(data);
    EXPECT_EQ(file.ReadUInt16(), 0x1234);
    EXPECT_EQ(file.ReadUInt32(), 0x12345678u);
    // Six of the nine bytes are used up, leaving AB CD EF. They fill the low three bytes of the
    // value, and the position stops at 9 rather than 10.
    EXPECT_EQ(file.ReadUInt32(), 0x00EFCDABu) << "the missing top byte reads 0";
    EXPECT_EQ(file.ReadUInt16(), 0u);
    EXPECT_EQ(file.Tell(), 9u);
}

TEST(CFile, SeeksAreClampedToTheStream) {
    const auto data = Bytes("0123456789");
    struct Row {
        std::string name;
        SeekOrigin origin;
        // Signed and 64 bits wide, so the extreme rows matter: 4 + INT64_MAX would overflow if it
        // were summed before clamping.
        int64_t distance;
        uint32_t tell;
        std::string next;  // the next three bytes read
    };
    // Every row starts at offset 4.
    const Row rows[] = {
        {"from the start", SeekOrigin::Start, 2, 2, "234"},
        {"from here", SeekOrigin::Current, 3, 7, "789"},
        {"from the end", SeekOrigin::End, -2, 8, "89"},
        {"past the end reads nothing", SeekOrigin::End, 5, 10, ""},
        {"before the start", SeekOrigin::Current, -100, 0, "012"},
        {"huge forward distance", SeekOrigin::Current, INT64_MAX, 10, ""},
        {"huge backward distance", SeekOrigin::End, INT64_MIN, 0, "012"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        file.OpenView(data);
        ASSERT_TRUE(file.SetPosition(4));
        // Even a distance far outside the stream counts as success, because the position is
        // clamped to 0 or 10. Callers who need to know where they landed must ask Tell.
        EXPECT_TRUE(file.Seek(row.origin, row.distance));
        EXPECT_EQ(file.Tell(), row.tell);
        char out[3] = {};
        const uint32_t got = file.Read(out, 3);
        // Builds the string from the count returned, since near the end fewer than three bytes
        // arrive: from offset 8 it is "89".
        EXPECT_EQ(std::string(out, got), row.next);
    }
    CFile file;
    file.OpenView(data);
    EXPECT_TRUE(file.SetPosition(1000));
    EXPECT_EQ(file.Tell(), 10u);
}

TEST(CFile, StringsEndAtANulOrAtTheEnd) {
    // The explicit length 7 keeps both NULs, which a plain literal would lose: one ends "first",
    // the other is an empty string. The 600 x's and their NUL fill offsets 7 to 607, and "tail"
    // runs from 608 to the end without a NUL.
    const std::string text = std::string("first\0\0", 7) + std::string(600, 'x') + '\0' + "tail";
    ScopedTempFolder temp;
    temp.WriteFile("s.bin", text);
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "disk file" : "memory");
        CFile file;
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        if (onDisk) {
            ASSERT_TRUE(file.Open(temp.EnginePath() + "\\s.bin", FileMode::Read));
        } else {
            file.OpenView(bytes);
        }
        EXPECT_EQ(file.ReadString(), "first");
        EXPECT_EQ(file.ReadString(), "");
        file.SkipString();
        EXPECT_EQ(file.Tell(), 7u + 601u);
        // The end of the stream closes this string in place of a NUL. The next read then gives "",
        // the same result as a stored empty string, so only the position tells the two apart.
        EXPECT_EQ(file.ReadString(), "tail");
        EXPECT_EQ(file.ReadString(), "");
        file.SetPosition(7);
        EXPECT_EQ(file.ReadString(), std::string(600, 'x'));
        // No NUL follows from here, so the skip must stop at the end of the stream.
        file.SetPosition(text.size() - 2);
        file.SkipString();
        EXPECT_EQ(file.Tell(), text.size());
    }
}

TEST(CFile, MemoryBlocksAreReadAndWrittenWithinTheirSize) {
    CFile owned;
    owned.OpenMemory(Bytes("abcdef"));
    EXPECT_EQ(owned.Kind(), FileSourceKind::Memory);
    EXPECT_EQ(owned.Size(), 6u);
    // Two of the six bytes remain from offset 4, so "XYZ" is cut to "XY" and the block keeps its
    // size.
    owned.SetPosition(4);
    EXPECT_EQ(owned.Write("XYZ", 3), 2u) << "cut at the block's end";
    owned.SetPosition(0);
    char out[8] = {};
    EXPECT_EQ(owned.Read(out, 8), 6u);
    EXPECT_EQ(std::string(out, 6), "abcdXY");
    EXPECT_FALSE(owned.Flush()) << "a short write is remembered";

    const auto data = Bytes("abc");
    CFile view;
    view.OpenView(data);
    EXPECT_EQ(view.Write("Z", 1), 0u) << "a view is read-only";
    EXPECT_EQ(data, Bytes("abc"));

    // An empty view still counts as open, but there is nothing to read in it.
    view.OpenView({});
    EXPECT_EQ(view.Read(out, 1), 0u);
    EXPECT_EQ(view.ReadString(), "");
    view.Close();
    EXPECT_EQ(view.Kind(), FileSourceKind::None);
}

TEST(CFile, DiskFilesInEveryMode) {
    ScopedTempFolder temp;
    const std::string path = temp.EnginePath() + "\\Config.dat";
    CFile file;
    // Reading does not create a missing file, and the failed Open leaves the stream closed.
    EXPECT_FALSE(file.Open(path, FileMode::Read));
    EXPECT_EQ(file.Kind(), FileSourceKind::None);

    ASSERT_TRUE(file.Open(path, FileMode::Write));
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(file.Write("hello world", 11), 11u);
    EXPECT_EQ(file.Size(), 11u);
    // Going back and overwriting one byte must leave the size at 11, since Size reports the whole
    // stream and not the current position.
    file.SetPosition(0);
    EXPECT_EQ(file.Write("J", 1), 1u);
    EXPECT_EQ(file.Size(), 11u) << "rewriting does not grow the stream";
    EXPECT_TRUE(file.Flush());
    file.Close();
    EXPECT_EQ(ReadHostFile(temp.Path() / "Config.dat"), "Jello world");

    // Update keeps the bytes and writes over them from the start.
    ASSERT_TRUE(file.Open(path, FileMode::Update));
    EXPECT_EQ(file.Write("Y", 1), 1u);
    EXPECT_TRUE(file.Flush());
    file.Close();
    EXPECT_EQ(ReadHostFile(temp.Path() / "Config.dat"), "Yello world");
    // Update also creates a file that does not exist, which the check on the host's file system
    // confirms.
    ASSERT_TRUE(file.Open(temp.EnginePath() + "\\New.dat", FileMode::Update));
    file.Close();
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "New.dat"));

    ASSERT_TRUE(file.Open(path, FileMode::Read));
    EXPECT_EQ(file.Size(), 11u);
    EXPECT_EQ(file.Write("Q", 1), 0u) << "opened for reading";
    char out[16] = {};
    EXPECT_EQ(file.Read(out, 16), 11u);
    EXPECT_EQ(std::string(out, 11), "Yello world");
    // Five back from the end of 11 bytes is offset 6, the start of "world".
    file.Seek(SeekOrigin::End, -5);
    EXPECT_EQ(file.Read(out, 16), 5u);
    EXPECT_EQ(std::string(out, 5), "world");
    platform::HostFile::Time time{};
    ASSERT_TRUE(file.GetFileTime(time));
    EXPECT_GE(time.year, 2020);

    // Write creates files but not folders. The stream was still open on Config.dat, so this also
    // shows that a failed Open does not leave the earlier file in place.
    EXPECT_FALSE(file.Open(temp.EnginePath() + "\\missing\\x.dat", FileMode::Write));
    EXPECT_EQ(file.Kind(), FileSourceKind::None);
}

TEST(CFile, StretchesOfADiskFileNeverPassTheirEnd) {
    ScopedTempFolder temp;
    // The file has 24 bytes: a four-byte head, then entries at offsets 4 and 14. A stretch of 100
    // bytes from 14 is therefore cut to 10, which includes the closing bar.
    temp.WriteFile("a.pac", "PAC#entry-one|entry-two|");
    const std::string path = temp.EnginePath() + "\\a.pac";
    struct Row {
        std::string name;
        uint64_t offset, size;
        std::string whole;  // everything a read of the stretch gives
    };
    const Row rows[] = {
        {"an entry inside the file", 4, 9, "entry-one"},
        {"an entry running past the file's end is cut", 14, 100, "entry-two|"},
        {"an entry starting past the file's end is empty", 400, 10, ""},
        {"an empty entry", 4, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        ASSERT_TRUE(file.OpenRange(platform::HostFile::Open(path, platform::HostFile::Mode::Read),
                                   row.offset, row.size));
        EXPECT_EQ(file.Kind(), FileSourceKind::File);
        EXPECT_EQ(file.Size(), row.whole.size());
        char out[64] = {};
        EXPECT_EQ(std::string(out, file.Read(out, 64)), row.whole);
        EXPECT_EQ(file.Tell(), row.whole.size());
        // Positions count from the start of the stretch, not of the file: 2 in the first row leads
        // to "try-one". In the empty stretches it is clamped to 0, and the expected value uses min
        // because substr throws for a start past the end.
        file.SetPosition(2);
        EXPECT_EQ(std::string(out, file.Read(out, 64)),
                  row.whole.substr(std::min<size_t>(2, row.whole.size())));
        // A seek beyond the stretch must stop at its end, even though the disk file may have more
        // bytes there.
        file.Seek(SeekOrigin::End, 10);
        EXPECT_EQ(file.Read(out, 64), 0u);
    }
    CFile file;
    // A null file, as a failed open would supply, is refused and leaves the stream closed.
    EXPECT_FALSE(file.OpenRange(nullptr, 0, 10));
    EXPECT_EQ(file.Kind(), FileSourceKind::None);
}

}  // namespace
