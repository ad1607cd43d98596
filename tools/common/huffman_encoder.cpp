/*
 * Codes bytes into one bit stream: a tree is built as nodes in a vector, written out while each
 * leaf's code is collected, and then the code of each input byte follows. Neither the number of
 * bytes nor an end mark is written, so a reader must learn the count elsewhere.
 */
#include "tools/common/huffman_encoder.h"

#include <algorithm>
#include <array>
#include <queue>
#include <functional>
#include <string>
#include <tuple>

namespace {

class BitWriter {
public:
    // Puts the lowest `count` bits of the value, highest first: Put(5, 3) on an empty writer gives
    // the byte 0xA0.
    void Put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (used_ == 0) bytes_.push_back(0);
            if ((bits >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> used_);
            used_ = (used_ + 1) & 7;
        }
    }
    void PutCode(const std::string& code) {
        for (char c : code) Put(c == '1' ? 1 : 0, 1);
    }
    // Unused low bits of the last byte are 0. The writer gives its bytes away, so this comes last.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    // Bits taken in the last byte; 0 means the next bit starts a new one.
    int used_ = 0;
};

// Children are indices and not pointers, because the vector moves its nodes as it grows.
struct Node {
    int left = -1;
    int right = -1;
    int symbol = -1;  // leaves only
};

// Writes the tree and collects each leaf's code.
void WriteTree(const std::vector<Node>& nodes, int at, std::string& path, std::array<std::string, 256>& codes,
               BitWriter& out) {
    const Node& node = nodes[at];
    if (node.symbol >= 0) {
        out.Put(0, 1);
        out.Put(static_cast<uint32_t>(node.symbol), 8);
        // A root that is itself a leaf gets an empty code, so the data adds no bits after the
        // tree.
        codes[node.symbol] = path;
        return;
    }
    out.Put(1, 1);
    path.push_back('0');
    WriteTree(nodes, node.left, path, codes, out);
    path.back() = '1';
    WriteTree(nodes, node.right, path, codes, out);
    path.pop_back();
}

// Leaves 0 to 255 in order under a balanced tree of depth 8.
int BuildIdentity(std::vector<Node>& nodes, int low, int high) {
    if (high - low == 1) {
        nodes.push_back({-1, -1, low});
        return static_cast<int>(nodes.size()) - 1;
    }
    // The lower half goes left, under bit 0, so the eight halvings of 0 to 256 spell the byte's
    // own bits: 5 gets 00000101.
    const int mid = (low + high) / 2;
    const int left = BuildIdentity(nodes, low, mid);
    const int right = BuildIdentity(nodes, mid, high);
    nodes.push_back({left, right, -1});
    return static_cast<int>(nodes.size()) - 1;
}

int BuildOptimal(std::vector<Node>& nodes, std::span<const uint8_t> data) {
    std::array<uint64_t, 256> counts{};
    for (uint8_t byte : data) ++counts[byte];
    // (weight, order of creation, node): the order keeps the tree the same on every run.
    using Item = std::tuple<uint64_t, int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    int order = 0;
    for (int symbol = 0; symbol < 256; ++symbol) {
        if (counts[symbol] == 0) continue;
        nodes.push_back({-1, -1, symbol});
        queue.emplace(counts[symbol], order++, static_cast<int>(nodes.size()) - 1);
    }
    if (queue.empty()) {
        nodes.push_back({-1, -1, 0});
        return 0;
    }
    // Joins the two lightest trees until one is left. Counts A 5, B 2, C 1 join C and B to 3, then
    // that with A, giving C 00, B 01 and A 1.
    while (queue.size() > 1) {
        const auto [wa, oa, a] = queue.top();
        queue.pop();
        const auto [wb, ob, b] = queue.top();
        queue.pop();
        nodes.push_back({a, b, -1});
        queue.emplace(wa + wb, order++, static_cast<int>(nodes.size()) - 1);
    }
    return std::get<2>(queue.top());
}

}  // namespace

std::vector<uint8_t> CHuffmanEncoder::Encode(std::span<const uint8_t> data, Tree tree) {
    std::vector<Node> nodes;
    const int root = tree == Tree::Identity ? BuildIdentity(nodes, 0, 256) : BuildOptimal(nodes, data);
    BitWriter out;
    std::array<std::string, 256> codes;
    std::string path;
    WriteTree(nodes, root, path, codes, out);
    for (uint8_t byte : data) out.PutCode(codes[byte]);
    return out.Take();
}
