// Decoding speed of the three archive methods over 1 MB of text-like data.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "core/huffman.h"
#include "core/slide.h"
#include "core/zlib_decoder.h"

namespace {

// Each benchmark prepares its packed input before the timing loop and then decodes it again and
// again into a buffer that already has its full size, so preparation stays out of the measured
// time. The Huffman and zlib runs share one cached text sample and compare the last output with it
// once the loop ends. The slide run decodes generated tokens with no reference output, and takes
// its byte count from the decoder's return value. All generators start from fixed seeds, so the
// input is the same on every run.
constexpr size_t kRawSize = 1 << 20;

// Words from a small vocabulary with spaces and line breaks: skewed byte
// frequencies and many repeats, like scripts and tables.
const std::vector<uint8_t>& SampleData() {
    static const std::vector<uint8_t> data = [] {
        static const char* const words[] = {"the ",   "message ", "window ", "of ",   "a ",
                                            "scene ", "voice ",   "\r\n",    "fade ", "0123 "};
        std::vector<uint8_t> out;
        uint32_t seed = 1;
        while (out.size() < kRawSize) {
            // The word comes from the upper bits because the low bits of such a generator repeat
            // after short periods. The first step gives 2745024, whose upper half is 41, so word
            // 1, "message ", opens the text.
            seed = seed * 214013u + 2531011u;
            // The size test inside the loop cuts the last word short, so the sample is exactly
            // kRawSize bytes.
            for (const char* w = words[(seed >> 16) % 10]; *w && out.size() < kRawSize; ++w) {
                out.push_back(static_cast<uint8_t>(*w));
            }
        }
        return out;
    }();
    return data;
}

class BitWriter {
public:
    void Bit(int b) {
        if (count_ % 8 == 0) bytes.push_back(0);
        // Bits fill a byte from the top: the eleventh bit finds count_ at 10 and sets 0x20 in the
        // second byte. Zero bits need no write, since a new byte starts at 0.
        if (b) bytes.back() |= static_cast<uint8_t>(0x80 >> (count_ % 8));
        ++count_;
    }
    std::vector<uint8_t> bytes;

private:
    size_t count_ = 0;
};

// A Huffman stream as the archives hold it: the tree depth first, then the
// codes, built from the sample's byte frequencies.
std::vector<uint8_t> HuffmanStream(const std::vector<uint8_t>& raw) {
    struct Node {
        uint64_t weight;
        int symbol;  // -1 for an inner node
        int left, right;
    };
    std::vector<Node> nodes;
    uint64_t counts[256] = {};
    for (uint8_t b : raw) ++counts[b];
    using Item = std::pair<uint64_t, int>;
    // std::greater puts the lightest node on top; equal weights go by the lower index, which keeps
    // the tree reproducible.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (int s = 0; s < 256; ++s) {
        if (!counts[s]) continue;
        nodes.push_back({counts[s], s, -1, -1});
        queue.push({counts[s], static_cast<int>(nodes.size()) - 1});
    }
    // Joins the two lightest nodes until only the root is left. Leaves 0, 1 and 2 with weights 1,
    // 1 and 2 first give node 3 of weight 2; leaf 2 then wins the tie and gets code 0, the others
    // 10 and 11.
    while (queue.size() > 1) {
        const auto a = queue.top();
        queue.pop();
        const auto b = queue.top();
        queue.pop();
        nodes.push_back({a.first + b.first, -1, a.second, b.second});
        queue.push({a.first + b.first, static_cast<int>(nodes.size()) - 1});
    }
    std::vector<std::vector<int>> codes(256);
    BitWriter out;
    // Writes the tree in preorder and collects each leaf's code on the way. The lambda receives
    // itself as an argument because it cannot name itself to recurse.
    auto walk = [&](auto&& self, int index, std::vector<int>& path) -> void {
        const Node& node = nodes[index];
        if (node.symbol >= 0) {
            out.Bit(0);
            // A leaf is a 0 bit and its byte, high bit first: 'a' (0x61) becomes 0 01100001.
            for (int i = 7; i >= 0; --i) out.Bit((node.symbol >> i) & 1);
            codes[node.symbol] = path;
            return;
        }
        out.Bit(1);
        path.push_back(0);
        self(self, node.left, path);
        path.back() = 1;
        self(self, node.right, path);
        path.pop_back();
    };
    std::vector<int> path;
    // Needs at least one byte of input, as an empty queue has no top.
    walk(walk, queue.top().second, path);
    // The codes follow the tree without byte alignment; unused bits of the last byte stay 0.
    for (uint8_t b : raw) {
        for (int bit : codes[b]) out.Bit(bit);
    }
    return out.bytes;
}

// An LZSS stream of half literals and half matches of 3 to 18 bytes; the
// decoder's speed depends on that mix, not on what the matches copy.
std::vector<uint8_t> SlideStream(size_t rawSize) {
    std::vector<uint8_t> out;
    uint32_t seed = 7;
    size_t produced = 0;
    while (produced < rawSize) {
        seed = seed * 214013u + 2531011u;
        const uint8_t flags = static_cast<uint8_t>(seed >> 16);
        out.push_back(flags);
        // One flag byte governs eight tokens, lowest bit first, and a set bit means a literal. The
        // group is always finished, so the tokens can stand for up to 143 bytes more than rawSize.
        for (int i = 0; i < 8; ++i) {
            seed = seed * 214013u + 2531011u;
            if (flags & (1 << i)) {
                out.push_back(static_cast<uint8_t>(seed >> 16));
                produced += 1;
            } else {
                out.push_back(static_cast<uint8_t>(seed >> 8));
                out.push_back(static_cast<uint8_t>(seed >> 20));
                // The low four bits of the second byte hold the length less 3: 0x2A gives 10 + 3 =
                // 13 bytes.
                produced += (static_cast<uint8_t>(seed >> 20) & 0x0F) + 3;
            }
        }
    }
    return out;
}

void BM_Huffman(benchmark::State& state) {
    const auto& raw = SampleData();
    const auto packed = HuffmanStream(raw);
    std::vector<uint8_t> out(raw.size());
    auto decoder = std::make_unique<CHuffman>();
    for (auto _ : state) {
        decoder->Decode(out.data(), static_cast<uint32_t>(out.size()), packed.data(),
                        static_cast<uint32_t>(packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
    if (out != raw) state.SkipWithError("Huffman output differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_Huffman);

void BM_Slide(benchmark::State& state) {
    const auto packed = SlideStream(kRawSize);
    std::vector<uint8_t> out(kRawSize);
    auto decoder = std::make_unique<CSlide>();
    uint32_t produced = 0;
    for (auto _ : state) {
        produced = decoder->Decode(out.data(), static_cast<uint32_t>(out.size()), packed.data(),
                                   static_cast<uint32_t>(packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * produced));
}
BENCHMARK(BM_Slide);

void BM_Zlib(benchmark::State& state) {
    const auto& raw = SampleData();
    // On entry to compress, length must hold the buffer's capacity, here the worst case; on return
    // it holds the packed size, to which the buffer is then trimmed.
    uLongf length = compressBound(raw.size());
    std::vector<uint8_t> packed(length);
    compress(packed.data(), &length, raw.data(), raw.size());
    packed.resize(length);
    std::vector<uint8_t> out(raw.size());
    CZlib decoder;
    for (auto _ : state) {
        const bool ok = decoder.Uncompress(out.data(), static_cast<uint32_t>(out.size()),
                                           packed.data(), static_cast<uint32_t>(packed.size()));
        benchmark::DoNotOptimize(ok);
    }
    if (out != raw) state.SkipWithError("zlib output differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_Zlib);

}  // namespace
