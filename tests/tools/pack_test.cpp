/*
 * Checks that archives made by the packer's own writer, or by hand from raw records, are found,
 * unpacked and refused as they should be by CPack and CFile. Tests put an archive into a temporary
 * folder, add it to a CPack by its engine path, and then look entries up or read them through
 * CFile, either unpacked into memory or in place. The later tests damage archives, from a wrong
 * magic or a false size to bytes changed at random. An archive can open although one of its
 * entries can't be read, so opening and reading are checked apart.
 */
#include "core/pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/file.h"
#include "platform/host_path.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/huffman_encoder.h"
#include "tools/common/pac_writer.h"

namespace {

namespace fs = std::filesystem;

// A string literal is taken up to its first NUL, without the NUL itself, so "\x3F\x80" gives two
// bytes.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Repeatable data that depends only on n and seed. The shift binds tighter than the xor: with seed
// 7, byte 3 is (21 >> 3) ^ 3 = 1.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((i * seed) >> 3 ^ i);
    return out;
}

// An LZSS stream of literals only: a flag byte of 1-bits before every eight.
std::vector<uint8_t> SlideLiterals(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < data.size(); ++i) {
        // The last flag byte may announce more literals than follow, and the end of the input then
        // ends the stream. Ten bytes of data make a stream of twelve.
        if (i % 8 == 0) out.push_back(0xFF);
        out.push_back(data[i]);
    }
    return out;
}

// Write builds an archive and hands its bytes to WriteRaw, which stores them and returns the
// engine path that AddArchive wants. Damaged archives go straight to WriteRaw.
class PackTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const CPacWriter& writer, PackMethod method,
                      CHuffmanEncoder::Tree tree = CHuffmanEncoder::Tree::Identity) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(writer.Build(method, tree, bytes));
        return WriteRaw(name, bytes);
    }
    std::string WriteRaw(const std::string& name, const std::vector<uint8_t>& bytes) {
        folder_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        return Engine(name);
    }
    std::string Engine(const std::string& relative) const {
        return platform::ToEnginePath((folder_.Path() / relative).string());
    }
    // An entry that can't be opened gives an empty vector, the same as an entry without bytes. The
    // result is cut to what Read returned, so a short read fails a comparison instead of showing
    // up as zeros.
    static std::vector<uint8_t> Open(CPack& pack, const std::string& name, bool direct = false) {
        CFile file;
        if (!file.OpenEntry(name, &pack, direct)) return {};
        std::vector<uint8_t> out(file.Size());
        out.resize(file.Read(out.data(), static_cast<uint32_t>(out.size())));
        return out;
    }
    ScopedTempFolder folder_;
};

TEST_F(PackTest, EntriesRoundTripForEveryMethodAndTree) {
    const std::vector<uint8_t> text = Bytes("The quick brown fox jumps over the lazy dog, again and again.");
    const std::vector<uint8_t> big = Pattern(70000, 2654435761u);
    struct Row {
        const char* name;
        PackMethod method;
        CHuffmanEncoder::Tree tree;
        // True for the two methods whose entries are packed in the test and passed to AddPacked
        // along with their unpacked size. For the others the writer gets the plain data.
        bool packedByHand;
    };
    const Row rows[] = {
        {"stored", PackMethod::Stored, CHuffmanEncoder::Tree::Identity, false},
        {"zlib", PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, false},
        {"by extension", PackMethod::ByExtension, CHuffmanEncoder::Tree::Optimal, false},
        {"stored (5)", PackMethod::Stored5, CHuffmanEncoder::Tree::Optimal, false},
        {"zlib with an optimal table tree", PackMethod::Zlib, CHuffmanEncoder::Tree::Optimal, false},
        {"lzss", PackMethod::Slide, CHuffmanEncoder::Tree::Identity, true},
        {"huffman", PackMethod::Huffman, CHuffmanEncoder::Tree::Optimal, true},
    };
    for (const Row& row : rows) {
        CPacWriter writer;
        // Between them the entries cover a media name, which method 4 stores, an empty entry, a
        // two-byte character in a name, and 70000 bytes of varied data.
        const std::vector<std::pair<std::string, std::vector<uint8_t>>> entries = {
            {"Text.bin", text}, {"Big.ogg", big}, {"Empty.txt", {}}, {"\x83\x41.png", Bytes("katakana a")},
            // One byte value throughout: a Huffman tree of a lone leaf, which reads no code bits.
            {"Zeros.bin", std::vector<uint8_t>(5000, 0)}};
        for (const auto& [name, data] : entries) {
            if (!row.packedByHand) {
                ASSERT_TRUE(writer.Add(name, data));
            } else if (row.method == PackMethod::Slide) {
                ASSERT_TRUE(writer.AddPacked(name, SlideLiterals(data), static_cast<uint32_t>(data.size())));
            } else {
                ASSERT_TRUE(writer.AddPacked(name, CHuffmanEncoder::Encode(data, CHuffmanEncoder::Tree::Optimal),
                                             static_cast<uint32_t>(data.size())));
            }
        }
        CPack pack;
        ASSERT_TRUE(pack.AddArchive(Write("a.pac", writer, row.method, row.tree))) << row.name;
        ASSERT_EQ(pack.Entries().size(), entries.size()) << row.name;
        for (const auto& [name, data] : entries) EXPECT_EQ(Open(pack, name), data) << row.name << " " << name;
        // A lookup in another case has to reach the same entry under every method.
        EXPECT_EQ(Open(pack, "TEXT.BIN"), text) << row.name;
    }
}

TEST_F(PackTest, MethodFourStoresMediaByExtensionInAnyCase) {
    CPacWriter writer;
    // Media names in both cases, one ordinary extension and one name without a dot, which counts
    // as no media and is packed with zlib.
    for (const char* name : {"Voice.OGG", "Script.bin", "Movie.mpeg", "NoDot", "a.fnt"}) ASSERT_TRUE(writer.Add(name, Bytes("x")));
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(Write("m.pac", writer, PackMethod::ByExtension)));
    EXPECT_EQ(pack.Find("voice.ogg")->method, PackMethod::Stored);
    EXPECT_EQ(pack.Find("script.bin")->method, PackMethod::Zlib);
    EXPECT_EQ(pack.Find("movie.mpeg")->method, PackMethod::Stored);
    EXPECT_EQ(pack.Find("nodot")->method, PackMethod::Zlib);
    EXPECT_EQ(pack.Find("a.fnt")->method, PackMethod::Stored);
    EXPECT_EQ(Open(pack, "Script.bin"), Bytes("x"));
}

TEST_F(PackTest, NamesCompareInLowerCaseOfSingleBytesOnly) {
    CPacWriter writer;
    ASSERT_TRUE(writer.Add("\x83\x41Name.PNG", Bytes("a")));  // ア: its trail byte is 'A'
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(Write("n.pac", writer, PackMethod::Stored)));
    EXPECT_NE(pack.Find("\x83\x41name.png"), nullptr);
    EXPECT_NE(pack.Find("\x83\x41NAME.png"), nullptr);
    // 0x61 is the lower case of 0x41 only as a single byte. After the lead byte 0x83 it makes
    // another character, so a reader that lowered every byte would wrongly find the entry here.
    EXPECT_EQ(pack.Find("\x83\x61name.png"), nullptr);
}

TEST_F(PackTest, TheFirstEntryOfANameWins) {
    CPacWriter extra;
    ASSERT_TRUE(extra.Add("Button.png", Bytes("extra")));
    CPacWriter system;
    ASSERT_TRUE(system.Add("BUTTON.png", Bytes("system")));
    ASSERT_TRUE(system.Add("Other.png", Bytes("other")));
    CPack pack;
    // The order of the AddArchive calls decides: "Extra.pac" comes first, so its button hides the
    // one in "System.pac", while "Other.png" is still found in the second archive.
    ASSERT_TRUE(pack.AddArchive(Write("Extra.pac", extra, PackMethod::Stored)));
    ASSERT_TRUE(pack.AddArchive(Write("System.pac", system, PackMethod::Zlib)));
    EXPECT_EQ(Open(pack, "button.png"), Bytes("extra"));
    EXPECT_EQ(Open(pack, "other.png"), Bytes("other"));

    // Loose files: the first one listed (name order, sub-folders in place) wins.
    folder_.WriteFile("Movie/a/Op.mpg", "from a");
    folder_.WriteFile("Movie/b/op.MPG", "from b");
    // Folders whose names start with a dot are passed over, which the failed lookup of "x.mpg"
    // below confirms.
    folder_.WriteFile("Movie/.hidden/x.mpg", "hidden");
    folder_.WriteFile("Movie/Ed.mpg", "ed");
    CPack loose;
    ASSERT_TRUE(loose.AddDirectory(Engine("Movie")));
    EXPECT_EQ(Open(loose, "op.mpg"), Bytes("from a"));
    EXPECT_EQ(loose.Find("x.mpg"), nullptr);
    std::string path;
    ASSERT_TRUE(loose.GetLooseFilePath("ED.MPG", path));
    // The path keeps the spelling on the disk, not the one used for the lookup.
    EXPECT_EQ(path, Engine("Movie") + "\\Ed.mpg");
    // An entry inside an archive has no file of its own, so there is no path to give.
    EXPECT_FALSE(pack.GetLooseFilePath("button.png", path));
    EXPECT_FALSE(loose.AddDirectory(Engine("Nothing")));
    EXPECT_FALSE(loose.AddDirectory(""));
    EXPECT_FALSE(loose.AddFile(Engine("Nothing.png")));
}

TEST_F(PackTest, ReadsInPlaceStopAtTheEntrysEnd) {
    CPacWriter writer;
    ASSERT_TRUE(writer.Add("first.ogg", Bytes("0123456789")));
    // Its bytes are in the same archive, so a read that ran past the first entry could return
    // letters after the digits.
    ASSERT_TRUE(writer.Add("second.ogg", Bytes("abcdefghij")));
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(Write("s.pac", writer, PackMethod::Stored)));
    CFile file;
    ASSERT_TRUE(file.OpenEntry("first.ogg", &pack, true));
    // Opened with the direct flag, a stored entry is read from the archive file itself and not
    // from a copy in memory.
    EXPECT_EQ(file.Kind(), FileSourceKind::File);
    char buffer[32] = {};
    // Asks for 32 bytes and gets the entry's 10. The buffer started as zeros, so what was read
    // ends in a NUL and can be compared as a string.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 10u);
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    ASSERT_TRUE(file.SetPosition(6));
    // Position 6 counts from the entry's start and leaves "6789", the bytes 36 37 38 39, read with
    // the lowest first. The next read finds nothing and gives 0.
    EXPECT_EQ(file.ReadUInt32(), 0x39383736u);
    EXPECT_EQ(file.ReadUInt32(), 0u);
    EXPECT_FALSE(file.OpenEntry("missing.ogg", &pack, true));
    // The failed open also closed the entry that was open before.
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(PackTest, AnEmptyArchiveAddsNothing) {
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(Write("e.pac", CPacWriter(), PackMethod::Zlib)));
    EXPECT_TRUE(pack.Entries().empty());
    // A missing file is a failure, while an archive without entries opens normally.
    EXPECT_FALSE(pack.AddArchive(Engine("none.pac")));
}

// Builds an archive by hand: header, data, and a table of given records.
std::vector<uint8_t> HandMade(uint32_t count, int32_t method, const std::vector<PacEntry>& records,
                              const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(PacHeader::kBytes);
    PacHeader header;
    header.magic = {'P', 'A', 'C'};
    // Taken from the caller and not from records.size(), so a test can claim more entries than the
    // table has.
    header.count = count;
    header.method = method;
    header.Encode(out.data());
    out.insert(out.end(), data.begin(), data.end());
    std::vector<uint8_t> table(records.size() * PacEntry::kBytes);
    for (size_t i = 0; i < records.size(); ++i) records[i].Encode(table.data() + i * PacEntry::kBytes);
    std::vector<uint8_t> coded = CHuffmanEncoder::Encode(table, CHuffmanEncoder::Tree::Identity);
    // The table is stored with all its bits inverted, and the size after it counts the coded
    // bytes.
    for (uint8_t& b : coded) b = static_cast<uint8_t>(~b);
    out.insert(out.end(), coded.begin(), coded.end());
    const auto s = static_cast<uint32_t>(coded.size());
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(s >> (8 * b)));
    return out;
}

// Takes the numbers as given, without checks. In HandMade archives the data starts at offset 12,
// right after the header, so records that mean to be valid use 12.
PacEntry Record(const char* name, uint32_t offset, uint32_t unpacked, uint32_t packed) {
    PacEntry e;
    std::memcpy(e.name.data(), name, std::strlen(name));
    e.offset = offset;
    e.unpackedSize = unpacked;
    e.packedSize = packed;
    return e;
}

TEST_F(PackTest, DamagedArchivesOpenNothing) {
    const std::vector<uint8_t> data = Bytes("abcdefgh");
    CPacWriter good;
    ASSERT_TRUE(good.Add("x.bin", Pattern(3000, 7)));
    ASSERT_TRUE(good.Add("y.bin", Pattern(300, 11)));
    std::vector<uint8_t> whole;
    ASSERT_TRUE(good.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Optimal, whole));

    PacEntry noNul = Record("", 12, 8, 8);
    // Fills the whole name field and leaves no byte for the closing NUL.
    std::fill(noNul.name.begin(), noNul.name.end(), 'a');
    std::vector<uint8_t> tableTooLong = whole;
    // The last four bytes hold the table's size, low byte first. With 0x7F on top it claims at
    // least 0x7F000000 bytes, far more than the file has.
    tableTooLong[tableTooLong.size() - 1] = 0x7F;
    std::vector<uint8_t> garbage = Pattern(5000, 31);
    // The right magic gets the random bytes past the first check, so the count, method and table
    // size have to be tested too.
    garbage[0] = 'P', garbage[1] = 'A', garbage[2] = 'C';
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Row> rows = {
        {"not PAC", Bytes("PAK0000000000000000")},
        {"shorter than a header", Bytes("PAC")},
        {"a name without NUL", HandMade(1, 0, {noNul}, data)},
        {"an unknown method", HandMade(1, 6, {Record("a", 12, 8, 8)}, data)},
        {"a count the table cannot hold", HandMade(0x7FFFFFFF, 0, {Record("a", 12, 8, 8)}, data)},
        {"a table longer than the file", tableTooLong},
        {"garbage after the magic", garbage},
    };
    // Cuts one byte short of the 12-byte header, four bytes after it, in the middle, and just
    // before the last byte of the table's size.
    for (size_t cut : {size_t{11}, size_t{16}, whole.size() / 2, whole.size() - 1}) {
        rows.push_back({"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))});
    }
    for (const Row& row : rows) {
        CPack pack;
        const bool added = pack.AddArchive(WriteRaw("bad.pac", row.bytes));
        EXPECT_TRUE(pack.Entries().empty()) << row.name;
        // A truncated file whose last four bytes happen to form a small table length may still parse;
        // then nothing it names may be read past its end.
        if (added) {
            for (const ResourceEntry& entry : pack.Entries()) Open(pack, entry.name);
        }
    }
}

TEST_F(PackTest, DamagedEntriesCannotBeRead) {
    std::vector<uint8_t> zlibData;
    {
        CPacWriter w;
        ASSERT_TRUE(w.Add("z", Pattern(1000, 3)));
        std::vector<uint8_t> archive;
        ASSERT_TRUE(w.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, archive));
        CPack p;
        ASSERT_TRUE(p.AddArchive(WriteRaw("z.pac", archive)));
        const ResourceEntry* e = p.Find("z");
        // Takes a real zlib stream out of an archive, by the offset and size its entry reports.
        // The rows below can then change one number or cut the stream and leave the rest valid.
        zlibData.assign(archive.begin() + e->offset, archive.begin() + e->offset + e->packedSize);
    }
    const auto zsize = static_cast<uint32_t>(zlibData.size());
    const std::vector<uint8_t> slide = SlideLiterals(Bytes("0123456789"));
    struct Row {
        const char* name;
        int32_t method;
        PacEntry record;
        std::vector<uint8_t> data;
        bool readable;
    };
    // Each failing row has a partner or a limit that explains it: the LZSS stream holds ten
    // literals, so a size of 10 is readable and 11 is not. The lone leaf is a 0 bit and then
    // 01111111, so its two bytes stand for 100000 bytes of 0x7F, while a code with at least one
    // bit per byte can't get 1000 bytes from 32 bits.
    const Row rows[] = {
        {"stored entry inside the file", 0, Record("e", 12, 4, 4), Bytes("abcd"), true},
        {"stored entry past the end", 0, Record("e", 12, 4000, 4000), Bytes("abcd"), false},
        {"offset past the end", 0, Record("e", 0xFFFFFFF0, 4, 4), Bytes("abcd"), false},
        {"zlib entry whole", 3, Record("e", 12, 1000, zsize), zlibData, true},
        {"zlib stream that does not fill the size", 3, Record("e", 12, 1001, zsize), zlibData, false},
        {"zlib stream cut short", 3, Record("e", 12, 1000, zsize - 10), zlibData, false},
        {"zlib size beyond any stream", 3, Record("e", 12, 0xFFFFFFFF, zsize), zlibData, false},
        {"lzss whole", 1, Record("e", 12, 10, static_cast<uint32_t>(slide.size())), slide, true},
        {"lzss short of its size", 1, Record("e", 12, 11, static_cast<uint32_t>(slide.size())), slide, false},
        {"huffman size beyond its stream", 2, Record("e", 12, 0x7FFFFFFF, 4), Bytes("abcd"), false},
        {"huffman code shorter than a bit per byte", 2, Record("e", 12, 1000, 4), Bytes("\xFF\xFF\xFF\xFF"), false},
        {"huffman lone leaf repeating its byte", 2, Record("e", 12, 100000, 2), Bytes("\x3F\x80"), true},
    };
    for (const Row& row : rows) {
        CPack pack;
        // The archive opens even when its entry is damaged: bad offsets, sizes and streams come to
        // light only when the entry is read.
        ASSERT_TRUE(pack.AddArchive(WriteRaw("d.pac", HandMade(1, row.method, {row.record}, row.data)))) << row.name;
        const ResourceEntry* entry = pack.Find("e");
        ASSERT_NE(entry, nullptr) << row.name;
        // Starts with old contents, so an empty vector after a failure proves that ReadEntry
        // cleared it.
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_EQ(pack.ReadEntry(*entry, out), row.readable) << row.name;
        if (!row.readable) {
            EXPECT_TRUE(out.empty()) << row.name;
        }
        CFile file;
        // Opening in place has to agree with ReadEntry, so a stored entry past the file's end is
        // refused at once and not at the first read.
        EXPECT_EQ(file.OpenEntry("e", &pack, true), row.readable) << row.name;
    }
}

TEST_F(PackTest, MutatedArchivesStayInsideTheirData) {
    CPacWriter writer;
    ASSERT_TRUE(writer.Add("a.bin", Pattern(2000, 5)));
    ASSERT_TRUE(writer.Add("b.ogg", Pattern(500, 9)));
    ASSERT_TRUE(writer.Add("c.txt", Bytes("short")));
    std::vector<uint8_t> whole;
    ASSERT_TRUE(writer.Build(PackMethod::ByExtension, CHuffmanEncoder::Tree::Optimal, whole));
    // A fixed seed gives the same 300 archives on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // The comma makes the lambda step the seed first and then return 15 bits of it, from 0 to
    // 32767. The first call gives 7584, and 7584 % 8 is 0, so the first round changes one byte.
    auto next = [&] { return seed = seed * 214013 + 2531011, (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = whole;
        const int flips = 1 + static_cast<int>(next() % 8);
        // Since C++17 the right side is evaluated first, so the new value is drawn before the
        // position. Swapping the two would change the archives tested.
        for (int f = 0; f < flips; ++f) bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
        CPack pack;
        // A refused archive is a good result. The others are read in both ways, and no contents
        // are compared, since a changed byte may rightly change them.
        if (!pack.AddArchive(WriteRaw("m.pac", bytes))) continue;
        for (const ResourceEntry& entry : pack.Entries()) {
            Open(pack, entry.name);
            Open(pack, entry.name, true);
        }
    }
}

}  // namespace
