// Archives built here by a writer of their own, made from the format
// description alone and sharing no code with the engine's reader or the packer
// tool, so a misreading of the format that both of those share cannot hide.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "core/pack.h"
#include "support/scoped_temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Overwrites four bytes in place, low byte first, so the buffer must already reach at + 4. The
// value 76 becomes 4C 00 00 00.
void PutU32(Bytes& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// ---------------------------------------------------------------- Huffman

class BitWriter {
public:
    // Fills each byte from its highest bit down and starts a new one when the last is full. The
    // bits 1, 0, 1 give 0xA0, and bits not used in the last byte stay 0.
    void Bit(int b) {
        if (used_ == 0) bytes_.push_back(0);
        if (b) bytes_.back() |= static_cast<uint8_t>(0x80 >> used_);
        used_ = (used_ + 1) & 7;
    }
    void Byte(uint8_t v) {
        for (int i = 7; i >= 0; --i) Bit((v >> i) & 1);
    }
    // Ends the writer's use: the bytes move out, but used_ keeps its position, so a further Bit
    // could try to add to a byte that is gone.
    Bytes Take() { return std::move(bytes_); }

private:
    Bytes bytes_;
    int used_ = 0;
};

// Either a leaf with a symbol from 0 to 255 and no children, or an inner node with symbol -1 and
// both children set. WriteTree follows both pointers of an inner node without a check.
struct HuffNode {
    int symbol = -1;  // a leaf when >= 0
    std::unique_ptr<HuffNode> left, right;
};

// Writes the tree in preorder: a 0 bit and eight symbol bits for a leaf, a 1 bit and then both
// subtrees for an inner node. The way down becomes the code, '0' for left and '1' for right. Two
// leaves take 19 bits. A root that is itself a leaf gets an empty code.
void WriteTree(const HuffNode& node, BitWriter& bits, std::vector<std::string>& codes, const std::string& path) {
    if (node.symbol >= 0) {
        bits.Bit(0);
        bits.Byte(static_cast<uint8_t>(node.symbol));
        codes[node.symbol] = path;
        return;
    }
    bits.Bit(1);
    WriteTree(*node.left, bits, codes, path + '0');
    WriteTree(*node.right, bits, codes, path + '1');
}

// Code lengths in bits, taken over the byte values that occur in the data.
struct HuffmanStats {
    size_t longestCode = 0;
    size_t shortestCode = 0;
};

// A tree shaped by the byte frequencies, so code lengths differ and a reader
// that assumed a fixed eight-bit tree would decode garbage.
Bytes HuffmanEncode(const Bytes& data, HuffmanStats* stats = nullptr) {
    std::array<uint64_t, 256> freq{};
    for (uint8_t b : data) ++freq[b];
    using Item = std::pair<uint64_t, int>;  // weight, index into pool
    std::vector<std::unique_ptr<HuffNode>> pool;
    // std::greater puts the lightest item on top. Equal weights are ordered by pool index, so the
    // same data gives the same tree on each run.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int s = 0; s < 256; ++s) {
        if (!freq[s]) continue;
        auto leaf = std::make_unique<HuffNode>();
        leaf->symbol = s;
        queue.push({freq[s], static_cast<int>(pool.size())});
        pool.push_back(std::move(leaf));
    }
    // Data without bytes still needs a root, so it gets a lone leaf for symbol 0. That leaf is
    // nine 0 bits, which makes the stream two zero bytes.
    if (queue.empty()) {
        auto leaf = std::make_unique<HuffNode>();
        leaf->symbol = 0;
        queue.push({0, 0});
        pool.push_back(std::move(leaf));
    }
    // Joins the two lightest nodes until one is left. For "aab", b weighs 1 and comes out first,
    // so it goes left with code 0, and a gets code 1.
    while (queue.size() > 1) {
        auto [wa, a] = queue.top();
        queue.pop();
        auto [wb, b] = queue.top();
        queue.pop();
        auto inner = std::make_unique<HuffNode>();
        // The children move out of the pool and leave null slots behind. Their indexes have
        // already left the queue, so nothing looks them up again.
        inner->left = std::move(pool[a]);
        inner->right = std::move(pool[b]);
        queue.push({wa + wb, static_cast<int>(pool.size())});
        pool.push_back(std::move(inner));
    }
    // The loop ends with exactly one item in the queue, and its index is the root's place in the
    // pool.
    const HuffNode& root = *pool[queue.top().second];
    BitWriter bits;
    std::vector<std::string> codes(256);
    WriteTree(root, bits, codes, "");
    for (uint8_t b : data) {
        // Data of one repeated byte value has an empty code, so nothing follows the tree, and the
        // decoder has to know the size from elsewhere.
        for (char c : codes[b]) bits.Bit(c == '1');
    }
    if (stats) {
        stats->longestCode = 0;
        // Starts at the top so that the first length replaces it. For empty data no byte occurs
        // and it stays SIZE_MAX.
        stats->shortestCode = SIZE_MAX;
        for (int s = 0; s < 256; ++s) {
            if (!freq[s]) continue;
            stats->longestCode = std::max(stats->longestCode, codes[s].size());
            stats->shortestCode = std::min(stats->shortestCode, codes[s].size());
        }
    }
    return bits.Take();
}

// The decoder as described, to prove the encoder right before blaming a
// reader for a mismatch.
Bytes HuffmanDecodeReference(const Bytes& in, size_t n) {
    size_t pos = 0;
    int left = 0;
    uint8_t cur = 0;
    auto bit = [&]() -> int {
        if (left == 0) {
            // Past the end of the input the bits read as ones, so a stream that is too short still
            // ends: more inner nodes are opened only until the limit on ids below stops them.
            cur = pos < in.size() ? in[pos] : 0xFF;
            ++pos;
            left = 8;
        }
        --left;
        return (cur >> left) & 1;
    };
    // Values up to 255 are symbols and inner nodes are numbered from 256. A tree of 256 leaves has
    // 255 inner nodes, so the highest id is 510. The first 256 slots stay unused.
    std::vector<int> l(511), r(511);
    int next = 256;
    auto tree = [&](auto&& self) -> int {
        if (!bit()) {
            int v = 0;
            for (int i = 0; i < 8; ++i) v = (v << 1) | bit();
            return v;
        }
        // The number is taken before the children are read, in the order in which the encoder
        // writes the nodes. An inner root is therefore 256.
        int id = next++;
        if (id > 510) return -1;
        l[id] = self(self);
        r[id] = self(self);
        return id;
    };
    // The tree has to be read first: the codes follow it in the same bit stream, without padding
    // between them.
    const int root = tree(tree);
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) {
        // If the root is a leaf, the walk below doesn't run and no bit is used, so the same byte
        // is repeated n times.
        int node = root;
        while (node > 255) node = bit() ? r[node] : l[node];
        out[i] = static_cast<uint8_t>(node);
    }
    return out;
}

// ---------------------------------------------------------------- LZSS

struct SlideStats {
    size_t matches = 0;
    size_t overlapping = 0;   // source runs into the bytes the match writes
    size_t fromZeroWindow = 0;  // source lies in window bytes never written
    size_t literals = 0;
};

// The ring size fits the 12 bits a match has for its offset, and the mask 0xFFF used below wraps
// positions to it.
constexpr int kWindow = 4096;
// Position 4078, which is 18 bytes, the longest match, before the ring's end. Encoder and decoder
// must start at the same place, because offsets are positions in the ring and not distances.
constexpr int kStart = kWindow - 18;

// Greedy longest match over the whole ring as the decoder will see it while
// it copies, so matches that overlap their own output are found too.
Bytes SlideEncode(const Bytes& data, SlideStats* stats = nullptr) {
    std::array<uint8_t, kWindow> window{};
    // Marks the ring positions that hold real data. It serves the counts only and has no effect on
    // the output.
    std::array<bool, kWindow> written{};
    int r = kStart;
    Bytes out;
    size_t flagAt = 0;
    // Eight means that the flag byte is used up, so the first item starts a new one.
    int item = 8;
    size_t pos = 0;
    SlideStats local;
    while (pos < data.size()) {
        if (item == 8) {
            // The place is kept because the flag byte goes out before its items, and its bits are
            // set later as literals appear.
            flagAt = out.size();
            out.push_back(0);
            item = 0;
        }
        const size_t maxLen = std::min<size_t>(18, data.size() - pos);
        int bestOff = -1;
        size_t bestLen = 0;
        // A match shorter than three bytes has no code, since the length is stored less 3.
        if (maxLen >= 3) {
            for (int off = 0; off < kWindow; ++off) {
                size_t k = 0;
                for (; k < maxLen; ++k) {
                    const int w = (off + static_cast<int>(k)) & 0xFFF;
                    const int sinceR = (w - r) & 0xFFF;
                    // The decoder will already have overwritten the positions from r up to r + k -
                    // 1 when it reads byte k, so those come from the data being matched and the
                    // rest from the old ring. With r = 100 and off = 97, byte 3 reads position
                    // 100, which is then data[pos].
                    const uint8_t c = static_cast<size_t>(sinceR) < k ? data[pos + sinceR] : window[w];
                    if (c != data[pos + k]) break;
                }
                // Only a longer match replaces the best, so among equals the lowest offset wins.
                if (k > bestLen) {
                    bestLen = k;
                    bestOff = off;
                    if (k == maxLen) break;
                }
            }
        }
        if (bestLen >= 3) {
            out.push_back(static_cast<uint8_t>(bestOff & 0xFF));
            // The high nibble holds offset bits 8 to 11, the low one the length less 3. Offset
            // 0xFEE with length 18 gives the bytes EE FF.
            out.push_back(static_cast<uint8_t>(((bestOff >> 4) & 0xF0) | (bestLen - 3)));
            ++local.matches;
            // The source lies r - bestOff bytes behind the write position. A distance of 3 with a
            // length of 18 means that most of the copy reads bytes it has just written.
            if (((r - bestOff) & 0xFFF) < static_cast<int>(bestLen)) ++local.overlapping;
            // Has to be checked before the loop below marks positions as written. It looks at the
            // first source byte only.
            if (!written[bestOff]) ++local.fromZeroWindow;
            for (size_t k = 0; k < bestLen; ++k) {
                window[r] = data[pos + k];
                written[r] = true;
                r = (r + 1) & 0xFFF;
            }
            pos += bestLen;
        } else {
            // A 1 bit means a literal and a 0 bit a match, with the lowest bit for the first item.
            out[flagAt] |= static_cast<uint8_t>(1 << item);
            out.push_back(data[pos]);
            ++local.literals;
            window[r] = data[pos];
            written[r] = true;
            r = (r + 1) & 0xFFF;
            ++pos;
        }
        ++item;
    }
    if (stats) *stats = local;
    return out;
}

// Runs until the input ends, not until n bytes are out. Bytes beyond n are dropped and a short
// stream gives a shorter result, so comparing with the original shows missing data.
Bytes SlideDecodeReference(const Bytes& in, size_t n) {
    std::array<uint8_t, kWindow> window{};
    int r = kStart;
    Bytes out;
    size_t pos = 0;
    unsigned flags = 0;
    for (;;) {
        flags >>= 1;
        if (!(flags & 0x100)) {
            if (pos >= in.size()) break;
            // The ones in the upper half count the items: after eight shifts bit 8 is 0, and the
            // next flag byte is read.
            flags = in[pos++] | 0xFF00u;
        }
        if (flags & 1) {
            if (pos >= in.size()) break;
            const uint8_t c = in[pos++];
            if (out.size() < n) out.push_back(c);
            window[r] = c;
            r = (r + 1) & 0xFFF;
        } else {
            if (pos + 1 >= in.size()) break;
            const int b0 = in[pos++], b1 = in[pos++];
            const int off = b0 | ((b1 & 0xF0) << 4), len = (b1 & 0x0F) + 3;
            // Has to copy one byte at a time, since a match may read what it wrote a moment
            // before. A block copy would take the old ring contents instead.
            for (int k = 0; k < len; ++k) {
                const uint8_t c = window[(off + k) & 0xFFF];
                if (out.size() < n) out.push_back(c);
                window[r] = c;
                r = (r + 1) & 0xFFF;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- zlib

Bytes ZlibEncode(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    // compressBound gives the worst case, and compress2 replaces size with the length really used.
    // EXPECT is needed because a fatal assertion can't be used in a function that returns a value.
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// ---------------------------------------------------------------- archive

struct Item {
    std::string name;  // as stored, code page 932
    Bytes data;
};

// Looks at what follows the last dot, with A to Z lowered, so "a.b.OGG" counts as ogg. A name
// without a dot is no media name.
bool IsMediaName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* media : {"ogg", "wav", "png", "fnt", "mpg", "mpeg", "avi"}) {
        if (ext == media) return true;
    }
    return false;
}

// Method 4 is a rule for the whole archive and not a packing: media entries are stored as 0 and
// others packed as 3. Other numbers pass through, so 5 stays 5.
int EffectiveMethod(int archiveMethod, const std::string& name) {
    if (archiveMethod == 4) return IsMediaName(name) ? 0 : 3;
    return archiveMethod;
}

// Methods 0 and 5 both reach the default and keep the data as it is. Method 4 has to go through
// EffectiveMethod first, or its entries would be left unpacked.
Bytes PackWith(int method, const Bytes& data) {
    switch (method) {
        case 1: return SlideEncode(data);
        case 2: return HuffmanEncode(data);
        case 3: return ZlibEncode(data);
        default: return data;
    }
}

// The finished archive, with one packed size per item in the order of the items, so that tests can
// compare the sizes a reader reports.
struct Built {
    Bytes file;
    std::vector<uint32_t> packedSizes;
};

// Lays out a 12-byte header with magic, count and method, then the entry data, then the coded
// table, then four bytes with the table's coded size. That size comes last, so the table is found
// from the end of the file.
Built BuildArchive(int method, const std::vector<Item>& items) {
    Built built;
    built.file = {'P', 'A', 'C', 0x5A, 0, 0, 0, 0, 0, 0, 0, 0};
    PutU32(built.file, 4, static_cast<uint32_t>(items.size()));
    PutU32(built.file, 8, static_cast<uint32_t>(method));
    // Each record has 64 bytes for the name and three 32-bit numbers. The zero fill ends shorter
    // names with NULs, which leaves room for at most 63 characters.
    Bytes table(items.size() * 76, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const Bytes packed = PackWith(EffectiveMethod(method, items[i].name), items[i].data);
        const size_t at = i * 76;
        std::copy(items[i].name.begin(), items[i].name.end(), table.begin() + static_cast<long>(at));
        // Taken before the data is appended, so it is the position where that data will begin: 12
        // for the first entry.
        PutU32(table, at + 64, static_cast<uint32_t>(built.file.size()));
        PutU32(table, at + 68, static_cast<uint32_t>(items[i].data.size()));
        PutU32(table, at + 72, static_cast<uint32_t>(packed.size()));
        built.packedSizes.push_back(static_cast<uint32_t>(packed.size()));
        built.file.insert(built.file.end(), packed.begin(), packed.end());
    }
    Bytes coded = HuffmanEncode(table);
    // Checked before the bytes are inverted, so a mistake in the encoder shows up here and not as
    // a reader's failure.
    EXPECT_EQ(HuffmanDecodeReference(coded, table.size()), table);
    for (uint8_t& b : coded) b = static_cast<uint8_t>(~b);
    built.file.insert(built.file.end(), coded.begin(), coded.end());
    const size_t at = built.file.size();
    built.file.resize(at + 4);
    PutU32(built.file, at, static_cast<uint32_t>(coded.size()));
    return built;
}

// ---------------------------------------------------------------- contents

Bytes Text() {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "The quick brown fox jumps over the lazy dog " + std::to_string(i % 7) + ".\n";
    return ToBytes(s);
}

// Starts with zeros the initial window already holds, then a short period
// that only an overlapping match repeats cheaply.
Bytes ZerosThenPattern() {
    Bytes b(40, 0);
    for (int i = 0; i < 200; ++i) b.push_back(static_cast<uint8_t>("xyz"[i % 3]));
    // The i / 13 term keeps this stretch from repeating itself every 256 bytes, as i * 37 alone
    // would.
    for (int i = 0; i < 600; ++i) b.push_back(static_cast<uint8_t>((i * 37 + i / 13) & 0xFF));
    return b;
}

// All 256 values appear three times, then 0x20 comes 400 times more and 0x41 100 times more. The
// weights of 403 and 103 against 3 give those two short codes and push rare values past eight
// bits.
Bytes AllByteValues() {
    Bytes b;
    for (int round = 0; round < 3; ++round) {
        for (int v = 0; v < 256; ++v) b.push_back(static_cast<uint8_t>(v));
    }
    for (int i = 0; i < 500; ++i) b.push_back(static_cast<uint8_t>(i % 5 == 0 ? 0x41 : 0x20));
    return b;
}

// "アイ.DAT": the trail bytes 0x41 and 0x43 look like capitals and must stay.
const std::string kSjisName = "\x83\x41\x83\x43.DAT";
// What the reader should make of the name: only ".DAT" is lowered.
const std::string kSjisKey = "\x83\x41\x83\x43.dat";
const std::string kSjisUtf8 = "\xE3\x82\xA2\xE3\x82\xA4.dat";

struct Expected {
    std::string key;      // lower-cased
    std::string cliName;  // UTF-8, any case
    size_t item;          // the entry that wins the key
};

// Lookups refers to these entries by index, so their order matters. The first two differ only in
// case and share a key. The last name has 13 + 50 = 63 characters, which leaves one byte of the
// field for the NUL.
std::vector<Item> Items() {
    return {
        {"Readme.TXT", Text()},
        {"README.txt", ToBytes("shadowed: a later entry of the same name never replaces the first")},
        {kSjisName, AllByteValues()},
        {"Zeros.BIN", ZerosThenPattern()},
        {"Voice.OGG", ToBytes("OggS pretend voice data OggS pretend voice data")},
        {"single.bin", Bytes(300, 0x7E)},
        {"empty.dat", {}},
        {"max_len_name_" + std::string(63 - 13, 'q'), ToBytes("a name of 63 characters")},
    };
}

// Index 1 is missing on purpose: its key belongs to entry 0, which comes earlier in the archive.
std::vector<Expected> Lookups() {
    return {
        {"readme.txt", "rEADME.Txt", 0},
        {kSjisKey, kSjisUtf8, 2},
        {"zeros.bin", "ZEROS.bin", 3},
        {"voice.ogg", "voice.ogg", 4},
        {"single.bin", "Single.BIN", 5},
        {"empty.dat", "empty.dat", 6},
        {"max_len_name_" + std::string(50, 'q'), "max_len_name_" + std::string(50, 'q'), 7},
    };
}

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string.
std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The environment variable goes before the directory set at build time, so the tests can use a
// tool from another build.
std::string Tool() {
    const char* dir = std::getenv("VEMRA_BINARY_DIR");
    return std::string(dir ? dir : VEMRA_BINARY_DIR) + "/tools/vemra-pac";
}

// ---------------------------------------------------------------- tests

TEST(IndependentPacEncoders, RoundTripThroughTheDescribedDecoders) {
    // The empty item counts too: its Huffman stream is a lone leaf and its LZSS stream has no
    // bytes, and both have to decode to nothing.
    for (const Item& item : Items()) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(HuffmanDecodeReference(HuffmanEncode(item.data), item.data.size()), item.data);
        EXPECT_EQ(SlideDecodeReference(SlideEncode(item.data), item.data.size()), item.data);
    }
}

// Guards the test data: without matches from the untouched window, overlapping matches and uneven
// code lengths, the reader tests could pass without meeting these cases.
TEST(IndependentPacEncoders, ProduceTheHardCases) {
    SlideStats slide;
    const Bytes zeros = ZerosThenPattern();
    const Bytes packed = SlideEncode(zeros, &slide);
    EXPECT_GT(slide.fromZeroWindow, 0u);
    EXPECT_GT(slide.overlapping, 0u);
    EXPECT_GT(slide.matches, 10u);
    EXPECT_GT(slide.literals, 0u);
    EXPECT_LT(packed.size(), zeros.size());

    HuffmanStats huff;
    HuffmanEncode(AllByteValues(), &huff);
    EXPECT_LT(huff.shortestCode, 8u);
    EXPECT_GT(huff.longestCode, 8u);
}

struct MethodRow {
    int method;
    const char* label;
};

// Builds one archive of all items for the row's method and writes it to a new folder before each
// test. The engine reads it by its engine path, the tool by its host path.
class IndependentPacWriter : public ::testing::TestWithParam<MethodRow> {
protected:
    void SetUp() override {
        items_ = Items();
        built_ = BuildArchive(GetParam().method, items_);
        archive_ = folder_.Path() / "Independent.pac";
        folder_.WriteFile("Independent.pac", std::string(built_.file.begin(), built_.file.end()));
    }
    std::string EngineArchive() const { return folder_.EnginePath() + "\\Independent.pac"; }

    ScopedTempFolder folder_;
    std::vector<Item> items_;
    Built built_;
    std::filesystem::path archive_;
};

TEST_P(IndependentPacWriter, EngineReaderFindsAndReadsEveryEntry) {
    const int method = GetParam().method;
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(EngineArchive()));
    // Seven distinct keys: the second "readme.txt" adds nothing.
    EXPECT_EQ(pack.Entries().size(), items_.size() - 1);
    for (const Expected& e : Lookups()) {
        SCOPED_TRACE(e.key);
        const Item& item = items_[e.item];
        const ResourceEntry* entry = pack.Find(e.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, e.key);
        EXPECT_EQ(entry->unpackedSize, item.data.size());
        // Compared with the size noted while building, so the right contents with a wrong record
        // would still fail.
        EXPECT_EQ(entry->packedSize, built_.packedSizes[e.item]);
        // The entry reports the method its own data uses: under method 4 "Voice.OGG" shows 0 and
        // "Zeros.BIN" shows 3.
        EXPECT_EQ(static_cast<int>(entry->method), EffectiveMethod(method, item.name));
        EXPECT_FALSE(entry->loose);
        std::vector<uint8_t> out;
        ASSERT_TRUE(pack.ReadEntry(*entry, out));
        EXPECT_EQ(out, item.data);
        if (e.cliName != e.key) {
            // Find takes names in code page 932, so the UTF-8 name is replaced by the stored one
            // with its capital ".DAT". Comparing pointers proves that both spellings reach the
            // same entry.
            EXPECT_EQ(pack.Find(e.cliName == kSjisUtf8 ? kSjisName : e.cliName), entry);
        }
    }
}

TEST_P(IndependentPacWriter, PacToolListsAndExtractsEveryEntry) {
    const std::filesystem::path listing = folder_.Path() / "listing.txt";
    ASSERT_EQ(std::system((Quote(Tool()) + " list " + Quote(archive_.string()) + " > " + Quote(listing.string())).c_str()),
              0);
    std::map<std::string, std::vector<std::string>> rows;
    {
        std::istringstream lines(ReadHostFile(listing));
        std::string line;
        while (std::getline(lines, line)) {
            // Splitting at white space works because no name in Items contains any.
            std::istringstream fields(line);
            std::string name;
            fields >> name;
            std::vector<std::string> rest{std::istream_iterator<std::string>(fields), {}};
            rows[name] = rest;
        }
    }
    for (const Expected& e : Lookups()) {
        SCOPED_TRACE(e.key);
        const Item& item = items_[e.item];
        // The listing shows lowered keys, and the Japanese name in UTF-8, not in its stored bytes.
        const std::string shownName = e.cliName == kSjisUtf8 ? kSjisUtf8 : e.key;
        ASSERT_TRUE(rows.count(shownName)) << ReadHostFile(listing);
        const std::vector<std::string>& f = rows[shownName];
        ASSERT_EQ(f.size(), 4u);  // offset, unpacked, packed, method
        EXPECT_EQ(f[1], std::to_string(item.data.size()));
        EXPECT_EQ(f[2], std::to_string(built_.packedSizes[e.item]));

        const std::filesystem::path out = folder_.Path() / ("out_" + std::to_string(e.item));
        // Extracts by a name whose case mostly differs from the key, so the tool's own lookup is
        // tested along with its unpacking.
        ASSERT_EQ(std::system((Quote(Tool()) + " extract " + Quote(archive_.string()) + " " + Quote(e.cliName) + " " +
                               Quote(out.string()))
                                  .c_str()),
                  0);
        EXPECT_EQ(ReadHostFile(out), std::string(item.data.begin(), item.data.end()));
    }
}

// Covers methods 0 to 5. The labels become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllMethods, IndependentPacWriter,
                         ::testing::Values(MethodRow{0, "Stored"}, MethodRow{1, "Lzss"}, MethodRow{2, "Huffman"},
                                           MethodRow{3, "Zlib"}, MethodRow{4, "ByExtension"},
                                           MethodRow{5, "Stored5"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(IndependentPacWriterEmpty, ArchiveWithoutEntriesOpensAndAddsNothing) {
    ScopedTempFolder folder;
    // Even an empty table is coded as a lone leaf of two bytes, so the archive has 12 + 2 + 4 = 18
    // bytes.
    const Built built = BuildArchive(3, {});
    folder.WriteFile("Empty.pac", std::string(built.file.begin(), built.file.end()));
    CPack pack;
    EXPECT_TRUE(pack.AddArchive(folder.EnginePath() + "\\Empty.pac"));
    EXPECT_TRUE(pack.Entries().empty());
}

}  // namespace
