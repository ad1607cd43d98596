/*
 * Checks how CFile stores compressed blocks and arrays of plain elements, and how its readers
 * behave on damaged input. A block is a little-endian 32-bit raw length R followed, unless R is 0,
 * by a packed length P and P bytes of zlib data; an array is one such block over its elements'
 * bytes. Most reading tests build these bytes by hand and open them as a view, while the writing
 * tests send data through CFile and read it back. In both, the position after a call matters as
 * much as its result, because the next block is found from there.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/packed_block_cache.h"
#include "support/scoped_temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view s) {
    return {s.begin(), s.end()};
}

// Appends the least significant byte first, so 0x01020304 becomes 04 03 02 01 whatever the byte
// order of the host.
void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes Deflate(const Bytes& raw) {
    // compress() takes the buffer's capacity in length and puts the real packed size there. The
    // buffer therefore starts at the worst case and is cut down afterwards; without the cut, P
    // would count unused bytes.
    uLongf length = compressBound(raw.size());
    Bytes packed(length);
    EXPECT_EQ(compress(packed.data(), &length, raw.data(), raw.size()), Z_OK);
    packed.resize(length);
    return packed;
}

// A block made by hand, independent of the writer: R, P, the zlib bytes,
// each of which a row may falsify.
Bytes Block(const Bytes& raw, std::function<void(uint32_t& r, uint32_t& p, Bytes& z)> edit = {}) {
    Bytes z = Deflate(raw);
    uint32_t r = static_cast<uint32_t>(raw.size());
    uint32_t p = static_cast<uint32_t>(z.size());
    // The edit comes after packing and before the lengths are written, so a header can contradict
    // its data. Nothing is recomputed: an edit that adds bytes to z must raise p itself if P is to
    // cover them.
    if (edit) edit(r, p, z);
    Bytes out;
    PutU32(out, r);
    PutU32(out, p);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

Bytes Cat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// ReadBlock returns n on success, even when fewer bytes were stored, and 0 on failure. Strict
// demands R == n; otherwise min(R, n) bytes are delivered and the rest of the destination keeps
// its content. The zlib data must match R in full even if fewer bytes are wanted: with R falsified
// to 7, a read of 4 still fails.
TEST(PackedBlob, ReadBlockFollowsTheLayoutAndRefusesBadBlocks) {
    const Bytes raw = Text("ABCDEFGH");
    const Bytes good = Block(raw);
    struct Row {
        std::string name;
        Bytes stream;
        uint32_t n;
        bool strict;
        uint32_t result;
        std::string dst;  // the n destination bytes afterwards; '.' = untouched
        uint32_t tell;
    };
    // The offset just past the intact block. Falsifying R, P or single zlib bytes keeps the size,
    // so it serves those rows too. The position follows P and not the place where zlib stopped:
    // with P lowered by 2, the read ends at end - 2.
    const uint32_t end = static_cast<uint32_t>(good.size());
    const std::vector<Row> rows = {
        {"empty block", {0, 0, 0, 0, 9}, 4, true, 4, "....", 4},
        {"exact length, strict", good, 8, true, 8, "ABCDEFGH", end},
        {"wrong length, strict", good, 6, true, 0, "......", end},
        {"longer than expected, not strict", good, 5, false, 5, "ABCDE", end},
        {"shorter than expected, not strict", good, 10, false, 10, "ABCDEFGH..", end},
        {"nothing to read", {}, 4, false, 0, "....", 0},
        {"raw length cut short", {8, 0}, 4, false, 0, "....", 2},
        {"packed length missing", {8, 0, 0, 0}, 8, false, 0, "........", 4},
        {"packed bytes cut short", Bytes(good.begin(), good.end() - 3), 8, true, 0, "........",
         end - 3},
        {"packed length beyond the stream",
         Block(raw, [](uint32_t&, uint32_t& p, Bytes&) { p = 0x7FFFFFFF; }), 8, true, 0, "........",
         end},
        {"damaged zlib data", Block(raw, [](uint32_t&, uint32_t&, Bytes& z) { z[3] ^= 0xFF; }), 8,
         true, 0, "", end},
        {"damaged checksum", Block(raw, [](uint32_t&, uint32_t&, Bytes& z) { z.back() ^= 1; }), 8,
         true, 0, "", end},
        {"stream shorter than its raw length",
         Block(raw, [](uint32_t& r, uint32_t&, Bytes&) { r = 9; }), 9, true, 0, "", end},
        {"stream longer than its raw length",
         Block(raw, [](uint32_t& r, uint32_t&, Bytes&) { r = 7; }), 4, false, 0, "", end},
        {"packed length shorter than the stream",
         Block(raw, [](uint32_t&, uint32_t& p, Bytes&) { p -= 2; }), 8, true, 0, "", end - 2},
        {"bytes after the stream within the packed length",
         Block(raw,
               [](uint32_t&, uint32_t& p, Bytes& z) {
                   // P grows along with the data, so the three extra bytes belong to the block.
                   // The read succeeds and passes over them, ending at end + 3.
                   z.insert(z.end(), {1, 2, 3});
                   p += 3;
               }),
         8, true, 8, "ABCDEFGH", end + 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        file.OpenView(row.stream);
        std::string dst(row.n, '.');
        dst += "####";  // a write past n would show here
        EXPECT_EQ(file.ReadBlock(row.n, dst.data(), row.strict), row.result);
        // An empty dst means that the destination is not compared. Those rows fail while
        // unpacking, when part of the output may already be written; the guard bytes after n are
        // checked all the same.
        if (!row.dst.empty()) {
            EXPECT_EQ(dst.substr(0, row.n), row.dst);
        }
        EXPECT_EQ(dst.substr(row.n), "####");
        EXPECT_EQ(file.Tell(), row.tell);
    }
}

TEST(PackedBlob, AFailedStrictReadLeavesTheNextBlockReadable) {
    const Bytes stream = Cat(Block(Text("first")), Block(Text("second")));
    CFile file;
    file.OpenView(stream);
    char out[8] = {};
    // The lengths 5 and 3 differ, so the strict read fails, yet it must still consume the whole
    // block. If it stopped after R, the next call would take P for a raw length.
    EXPECT_EQ(file.ReadBlock(3, out, true), 0u);
    EXPECT_EQ(file.ReadBlock(6, out, true), 6u);
    EXPECT_EQ(std::string(out, 6), "second");
}

TEST(PackedBlob, SkipBlockConsumesWithoutUnpacking) {
    // The middle block is a bare R of 0, with no P behind it. A skip that expected P there would
    // swallow the first four bytes of the last block.
    const Bytes stream = Cat(Cat(Block(Text("abc")), Bytes{0, 0, 0, 0}), Block(Text("xy")));
    CFile file;
    file.OpenView(stream);
    EXPECT_EQ(file.SkipBlock(5), 0u) << "wrong length, but consumed";
    EXPECT_EQ(file.SkipBlock(5), 5u) << "an empty block fits any length";
    EXPECT_EQ(file.SkipBlock(2), 2u);
    EXPECT_EQ(file.Tell(), stream.size());
    EXPECT_EQ(file.SkipBlock(2), 0u) << "nothing left";

    // P promises 1000 bytes that do not exist. The skip has to fail and stop at the end of the
    // stream instead of moving past it.
    const Bytes lying = Block(Text("abc"), [](uint32_t&, uint32_t& p, Bytes&) { p = 1000; });
    file.OpenView(lying);
    EXPECT_EQ(file.SkipBlock(3), 0u);
    EXPECT_EQ(file.Tell(), lying.size());
}

TEST(PackedBlob, WrittenBlocksReadBackExactly) {
    std::vector<Bytes> inputs;
    // Tiny inputs are the case where zlib's own header and checksum make the packed form longer
    // than the raw one.
    for (size_t n = 1; n <= 8; ++n) inputs.push_back(Bytes(n, static_cast<uint8_t>(n * 17)));
    Bytes large(100000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
    inputs.push_back(large);
    for (const auto& raw : inputs) {
        SCOPED_TRACE(raw.size());
        CFile file;
        // A memory file does not grow, so the spare 1024 bytes must hold R, P and whatever zlib
        // adds to data it cannot shrink.
        file.OpenMemory(Bytes(raw.size() + 1024));
        const uint32_t n = static_cast<uint32_t>(raw.size());
        // WriteBlock does not store R, though ReadBlock expects it, so the caller writes it first.
        // Leaving this out would make the reader take P for the raw length.
        ASSERT_EQ(file.Write(&n, 4), 4u);
        ASSERT_EQ(file.WriteBlock(raw.data(), n), n);
        // Reader and writer must agree on where the block ends, or a following block would be read
        // from the wrong offset.
        const uint32_t end = file.Tell();
        file.SetPosition(0);
        Bytes back(n);
        EXPECT_EQ(file.ReadBlock(n, back.data(), true), n);
        EXPECT_EQ(back, raw);
        EXPECT_EQ(file.Tell(), end);
    }
    CFile file;
    file.OpenMemory(Bytes(16));
    EXPECT_EQ(file.WriteBlock("x", 0), 0u);
    EXPECT_EQ(file.Tell(), 0u) << "R = 0 has nothing after it";
}

// Writes the blocks one after another into memory, each with its R, and
// returns the stream's bytes.
Bytes WriteBlocks(const std::vector<Bytes>& raws, int32_t level, CPackedBlockCache* cache) {
    // Reserves the worst case for each block plus 8 bytes for its R and P. A write that ran out of
    // room would be cut short, and the checks below would fail.
    size_t room = 64;
    for (const Bytes& raw : raws) room += compressBound(raw.size()) + 8;
    CFile file;
    file.OpenMemory(Bytes(room));
    // Level and cache have to be set before the first block to affect it. A null cache means that
    // each block is packed directly.
    file.SetPacking(level, cache);
    for (const Bytes& raw : raws) {
        const auto n = static_cast<uint32_t>(raw.size());
        EXPECT_EQ(file.Write(&n, 4), 4u);
        EXPECT_EQ(file.WriteBlock(raw.data(), n), n);
    }
    // The position after the last block marks the used part of the buffer; the spare room behind
    // it is not returned.
    const uint32_t end = file.Tell();
    file.SetPosition(0);
    Bytes bytes(end);
    EXPECT_EQ(file.Read(bytes.data(), end), end);
    return bytes;
}

// Uses `like` for the block sizes alone. The reads are strict, so a stored length that differs
// fails here, before the caller compares contents. No level is passed, since zlib data unpacks
// without knowing it.
std::vector<Bytes> ReadBlocks(const Bytes& stream, const std::vector<Bytes>& like) {
    CFile file;
    file.OpenView(stream);
    std::vector<Bytes> out;
    for (const Bytes& raw : like) {
        Bytes back(raw.size());
        EXPECT_EQ(file.ReadBlock(static_cast<uint32_t>(back.size()), back.data(), true), back.size());
        out.push_back(back);
    }
    return out;
}

Bytes Noisy(size_t n, uint32_t seed) {
    Bytes out(n);
    // Repeatable bytes with enough pattern left to compress. Each fifth byte, starting with the
    // first, is also multiplied by the seed: with seed 3, index 1 gives 7 ^ 3 = 4 and index 5
    // gives (35 ^ 3) * 3 = 96.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(((i * 7) ^ (i >> 9) ^ seed) * (i % 5 ? 1 : seed));
    return out;
}

TEST(PackedBlob, EveryPackingLevelReadsBackTheSame) {
    const std::vector<Bytes> raws = {Bytes(5, 9), Noisy(100000, 3)};
    // To zlib, -1 is the default level, 0 stores without compressing, 1 is fastest and 9 packs
    // hardest.
    for (int32_t level : {-1, 0, 1, 6, 9}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ReadBlocks(WriteBlocks(raws, level, nullptr), raws), raws);
    }
    // Reading back cannot show whether the level had an effect, since any level unpacks to the
    // same bytes. The sizes can: an ignored level would make both equal.
    EXPECT_LT(WriteBlocks(raws, 9, nullptr).size(), WriteBlocks(raws, 0, nullptr).size()) << "the level is used";
}

// A cached block is given back only for the very same bytes: a block that
// changed in one byte, or grew, is packed anew, and a block the last file did
// not use is forgotten.
TEST(PackedBlob, TheCacheGivesBackOnlyUnchangedBlocks) {
    // Outlives the separate CFile of each WriteBlocks call, which is what lets one file reuse
    // blocks packed for the one before.
    CPackedBlockCache cache;
    const Bytes same = Noisy(CPackedBlockCache::kMinBytes * 2, 5);
    Bytes changing = Noisy(CPackedBlockCache::kMinBytes * 3, 6);
    const Bytes small = Noisy(100, 7);
    std::vector<Bytes> raws = {same, changing, small, same};
    const Bytes first = WriteBlocks(raws, 1, &cache);
    // Marks the end of one file. Blocks that were neither added nor found again since the previous
    // EndFile are dropped here, so it must follow each file's last write.
    cache.EndFile();
    EXPECT_EQ(ReadBlocks(first, raws), raws);
    EXPECT_EQ(cache.Size(), 2u) << "the two large blocks; the repeated one is found, not kept twice";
    EXPECT_EQ(WriteBlocks(raws, 1, &cache), first);
    cache.EndFile();

    // The length stays the same and one bit in the middle differs, so a lookup that went by length
    // or by the first bytes would give back the wrong block.
    changing[changing.size() / 2] ^= 1;
    // The list holds copies, so it has to be built again for the changed block to be written.
    raws = {same, changing, small, same};
    // A stale cache hit would still be valid zlib data of the right length. Comparing the unpacked
    // contents is what exposes it.
    EXPECT_EQ(ReadBlocks(WriteBlocks(raws, 1, &cache), raws), raws);
    cache.EndFile();
    EXPECT_EQ(cache.Size(), 2u) << "the changed block in place of its old bytes";
    changing.push_back(1);
    raws = {changing};
    EXPECT_EQ(ReadBlocks(WriteBlocks(raws, 1, &cache), raws), raws);
    cache.EndFile();
    EXPECT_EQ(cache.Size(), 1u) << "only the block of the last file";
    // No block was written since the last EndFile, so nothing counts as used and the cache
    // empties.
    cache.EndFile();
    EXPECT_EQ(cache.Size(), 0u);
}

struct Colour {
    int32_t red, green, blue;
};
// Arrays are stored as the raw bytes of their elements, so the struct size is part of the stored
// format. Padding or a changed field would alter the length of existing data.
static_assert(sizeof(Colour) == 12);
struct Choice {
    int32_t values[5];
};
static_assert(sizeof(Choice) == 20);
struct SaveRecord {
    uint8_t bytes[1040];
};
static_assert(sizeof(SaveRecord) == 1040);

bool operator==(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
bool operator==(const Choice& a, const Choice& b) {
    // memcmp would also compare padding, but five int32 values fill the asserted 20 bytes exactly.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool operator==(const SaveRecord& a, const SaveRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes through CFile into a disk file and returns its bytes.
template <class Fn>
Bytes WriteToDisk(Fn write) {
    // Declared before both files, so it is destroyed after them and the folder outlasts any open
    // file in it.
    ScopedTempFolder temp;
    const std::string path = temp.EnginePath() + "\\out.dat";
    {
        // The inner scope ends the writing CFile before the same path is opened for reading.
        CFile file;
        EXPECT_TRUE(file.Open(path, FileMode::Write));
        write(file);
        EXPECT_TRUE(file.Flush());
    }
    CFile file;
    EXPECT_TRUE(file.Open(path, FileMode::Read));
    Bytes bytes(file.Size());
    EXPECT_EQ(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    return bytes;
}

TEST(PackedArray, EveryElementTypeRoundTripsThroughADiskFile) {
    const std::vector<int32_t> flags = {0, 1, -1, 0x7FFFFFFF, 42};
    const std::vector<Colour> colours = {{255, 0, 128}, {1, 2, 3}};
    const std::vector<uint8_t> marks = {1, 0, 0, 1, 1, 1};
    const std::vector<Choice> choices = {{{1, 2, 3, 4, 5}}, {{-5, -4, -3, -2, -1}}};
    std::vector<SaveRecord> records(3);
    // Puts 1, 2 and 3 at bytes 0, 100 and 200 of the three otherwise zero records, so records that
    // were swapped or shifted would not compare equal.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].bytes[i * 100] = static_cast<uint8_t>(i + 1);
    const std::vector<int32_t> empty;

    const Bytes stream = WriteToDisk([&](CFile& f) {
        // The result counts raw bytes, not elements or packed bytes: 5 * 4 = 20 here, and 3 * 1040
        // = 3120 for the records.
        EXPECT_EQ(f.WriteArray(flags), 20u);
        EXPECT_EQ(f.WriteArray(colours), 24u);
        EXPECT_EQ(f.WriteArray(empty), 0u);
        EXPECT_EQ(f.WriteArray(marks), 6u);
        EXPECT_EQ(f.WriteArray(choices), 40u);
        EXPECT_EQ(f.WriteArray(records), 3120u);
    });

    ScopedTempFolder temp;
    temp.WriteFile("in.dat", std::string(stream.begin(), stream.end()));
    CFile file;
    ASSERT_TRUE(file.Open(temp.EnginePath() + "\\in.dat", FileMode::Read));
    // emptyBack starts filled so that reading an empty array has to clear it; an untouched vector
    // would fail below.
    std::vector<int32_t> flagsBack, emptyBack = {7, 7};
    std::vector<Colour> coloursBack;
    std::vector<uint8_t> marksBack;
    std::vector<Choice> choicesBack;
    std::vector<SaveRecord> recordsBack;
    EXPECT_TRUE(file.ReadArrayUpTo(flagsBack, 5));
    // ReadArray is told the count, whereas ReadArrayUpTo takes it from the block. Both read the
    // same format and can alternate on one stream, provided the order of writing is kept.
    EXPECT_TRUE(file.ReadArray(coloursBack, 2, false));
    EXPECT_TRUE(file.ReadArrayUpTo(emptyBack, 0));
    EXPECT_TRUE(file.ReadArrayUpTo(marksBack, 100));
    EXPECT_TRUE(file.ReadArrayUpTo(choicesBack, 2));
    EXPECT_TRUE(file.ReadArrayUpTo(recordsBack, 3));
    EXPECT_EQ(flagsBack, flags);
    EXPECT_EQ(coloursBack, colours);
    EXPECT_TRUE(emptyBack.empty());
    EXPECT_EQ(marksBack, marks);
    EXPECT_EQ(choicesBack, choices);
    EXPECT_EQ(recordsBack, records);
    EXPECT_EQ(file.Tell(), stream.size());
}

TEST(PackedArray, AnEmptyVectorIsFourZeroBytes) {
    const Bytes stream = WriteToDisk([](CFile& f) { f.WriteArray(std::vector<int32_t>{}); });
    EXPECT_EQ(stream, (Bytes{0, 0, 0, 0}));
}

// An array of int32 values 1, 2, 3 ... as the settings writer stores it.
Bytes Int32Array(size_t count) {
    // R will be in bytes, four for each element: a count of 3 gives R = 12.
    Bytes raw;
    for (size_t i = 0; i < count; ++i) PutU32(raw, static_cast<uint32_t>(i + 1));
    return Block(raw);
}

// The caller's count fixes the vector's size, and the resize comes before the read. That is why a
// strict mismatch still turns {9} into {9, 0, 0}, while a negative count is refused before the
// vector is touched.
TEST(PackedArray, ReadArraySizesTheVector) {
    struct Row {
        std::string name;
        Bytes stream;
        int32_t count;
        bool strict;
        std::vector<int32_t> before;
        bool ok;
        std::vector<int32_t> after;
    };
    const std::vector<Row> rows = {
        {"a longer stored array fills the vector",
         Int32Array(5),
         3,
         false,
         {9, 9, 9},
         true,
         {1, 2, 3}},
        {"a shorter stored array leaves the rest",
         Int32Array(2),
         4,
         false,
         {9, 9, 9, 9},
         true,
         {1, 2, 9, 9}},
        {"a grown vector gets zeros", Int32Array(1), 3, false, {9}, true, {1, 0, 0}},
        {"strict count mismatch", Int32Array(2), 3, true, {9}, false, {9, 0, 0}},
        {"a negative count", Int32Array(2), -1, true, {9}, false, {9}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        file.OpenView(row.stream);
        std::vector<int32_t> v = row.before;
        EXPECT_EQ(file.ReadArray(v, row.count, row.strict), row.ok);
        EXPECT_EQ(v, row.after);
    }
}

TEST(PackedArray, ReadArrayUpToTakesTheStoredCountOnlyUpToItsBound) {
    struct Row {
        std::string name;
        Bytes stream;
        // Counted in elements, not bytes: a stored length of 12 is three int32 values and exceeds
        // a bound of 2.
        size_t bound;
        bool ok;
        std::vector<int32_t> after;
        size_t endsAt;  // where the stream is left
    };
    const Bytes three = Int32Array(3);
    // On failure the vector ends up empty, and the block is stepped over as far as the stream
    // reaches. The raw length 0xFFFFFFF0 is a multiple of 4 and SIZE_MAX bounds nothing, so that
    // row gets past both checks of the count and must fail on the data itself.
    const std::vector<Row> rows = {
        {"the count from the block", three, 3, true, {1, 2, 3}, three.size()},
        {"below its bound", three, 1000, true, {1, 2, 3}, three.size()},
        {"beyond its bound: stepped over unread", three, 2, false, {}, three.size()},
        {"a length that is no whole number of elements",
         Block(Text("abcdef")),
         100,
         false,
         {},
         Block(Text("abcdef")).size()},
        {"a raw length far beyond the data",
         Block(Text("abcd"), [](uint32_t& r, uint32_t&, Bytes&) { r = 0xFFFFFFF0; }),
         SIZE_MAX,
         false,
         {},
         Block(Text("abcd")).size()},
        {"a packed length beyond the stream",
         Block(Text("abcd"), [](uint32_t&, uint32_t& p, Bytes&) { p = 0xFFFFFFF0; }),
         100,
         false,
         {},
         Block(Text("abcd")).size()},
        {"nothing stored", {}, 100, false, {}, 0},
        {"an empty array within a bound of 0", Bytes{0, 0, 0, 0}, 0, true, {}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        file.OpenView(row.stream);
        std::vector<int32_t> v = {9, 9, 9, 9, 9};
        EXPECT_EQ(file.ReadArrayUpTo(v, row.bound), row.ok);
        EXPECT_EQ(v, row.after);
        EXPECT_EQ(file.Tell(), row.endsAt);
    }
}

TEST(PackedArray, LargeArraysGrowWithTheirData) {
    std::vector<int32_t> big(300000);
    // Multiplying by an odd constant modulo 2^32 gives a different value for each index, which
    // leaves zlib little to shrink. The packed form thus stays large, and the 4096 spare bytes
    // take the overhead.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<int32_t>(i * 2654435761u);
    CFile file;
    file.OpenMemory(Bytes(big.size() * 4 + 4096));
    ASSERT_EQ(file.WriteArray(big), big.size() * 4);
    file.SetPosition(0);
    std::vector<int32_t> back;
    EXPECT_TRUE(file.ReadArrayUpTo(back, big.size()));
    EXPECT_EQ(back, big);
}

TEST(PackedArray, SkipArrayStepsOverOneArray) {
    const Bytes stream = Cat(Cat(Int32Array(4), Bytes{0, 0, 0, 0}), Int32Array(2));
    CFile file;
    file.OpenView(stream);
    // SkipArray needs no element type or count, since R and P alone give the distance. The second
    // call steps over the empty array, which is just four bytes long.
    EXPECT_TRUE(file.SkipArray());
    EXPECT_TRUE(file.SkipArray());
    std::vector<int32_t> v;
    EXPECT_TRUE(file.ReadArrayUpTo(v, 2));
    EXPECT_EQ(v, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(file.SkipArray());
}

TEST(PackedArray, EveryTruncationFailsCleanly) {
    const Bytes first = Int32Array(50);
    const Bytes stream = Cat(first, Int32Array(7));
    // Cuts the stream at every length, including 0 and the full size. The first array is readable
    // once all its bytes are there, the second only when nothing is missing; a cut at exactly
    // first.size() leaves it without even a header.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(stream.begin(), stream.begin() + cut);
        CFile file;
        file.OpenView(part);
        std::vector<int32_t> a, b;
        EXPECT_EQ(file.ReadArrayUpTo(a, 50), cut >= first.size());
        EXPECT_EQ(file.ReadArrayUpTo(b, 7), cut == stream.size());
        EXPECT_LE(file.Tell(), cut);
    }
}

TEST(PackedArray, GarbageNeverReadsOutOfBounds) {
    // Each input is a plausible header over pseudo-random bytes; the readers
    // only have to fail or succeed without touching memory they do not own.
    uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same inputs on each run, so a failing
    // round can be repeated.
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 2000; ++round) {
        Bytes stream;
        // R lies in 0 to 63 and P in 0 to 79, while 2 to 65 bytes follow them. P therefore falls
        // short of the data in some rounds and runs beyond it in others.
        PutU32(stream, next() % 64);
        PutU32(stream, next() % 80);
        // A valid two-byte zlib header, which lets the unpacking get as far as the random bytes
        // behind it.
        stream.push_back(0x78);
        stream.push_back(0x9C);
        const size_t length = next() % 64;
        for (size_t i = 0; i < length; ++i) stream.push_back(next());
        CFile file;
        file.OpenView(stream);
        std::vector<uint8_t> v;
        if (round % 2 == 0) {
            file.ReadArrayUpTo(v, 64);
        } else {
            // Of the odd rounds, those with remainder 1 modulo 4 read strictly and those with
            // remainder 3 do not.
            file.ReadArray(v, static_cast<int32_t>(next() % 64), round % 4 == 1);
        }
        file.SetPosition(0);
        // R can reach 63, so the read into these 16 bytes often has to cut the block. The result
        // is ignored; staying within the buffer and the stream is what counts.
        uint8_t dst[16];
        file.ReadBlock(sizeof dst, dst, false);
        file.SetPosition(0);
        file.SkipArray();
        ASSERT_LE(file.Tell(), stream.size());
    }
}

}  // namespace
