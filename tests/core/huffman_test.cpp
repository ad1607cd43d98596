#include "core/huffman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Packs bits most significant first, the order the decoder reads them.
class Bits {
public:
    Bits& Bit(int b) {
        if (count_ % 8 == 0) bytes_.push_back(0);
        if (b) bytes_.back() |= static_cast<uint8_t>(0x80 >> (count_ % 8));
        ++count_;
        return *this;
    }
    Bits& Byte(uint8_t v) {
        for (int i = 7; i >= 0; --i) Bit((v >> i) & 1);
        return *this;
    }
    Bits& Leaf(uint8_t v) { return Bit(0).Byte(v); }
    Bits& Inner() { return Bit(1); }
    // Pads the last byte with 0-bits.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t count_ = 0;
};

// The complete tree of depth 8 over the leaves 0 to 255 in order: 255 inner
// nodes, and every code is the byte itself. With `refuseLast`, the place of
// leaf 255 holds a 256th inner node instead.
void IdentityTree(Bits& bits, int depth, int& next, bool refuseLast) {
    if (depth == 8) {
        if (refuseLast && next == 255) {
            bits.Inner();
        } else {
            bits.Leaf(static_cast<uint8_t>(next));
        }
        ++next;
        return;
    }
    bits.Inner();
    IdentityTree(bits, depth + 1, next, refuseLast);
    IdentityTree(bits, depth + 1, next, refuseLast);
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& in, uint32_t n) {
    CHuffman decoder;
    std::vector<uint8_t> out(n, 0xAA);
    EXPECT_EQ(decoder.Decode(out.data(), n, in.data(), static_cast<uint32_t>(in.size())), n);
    return out;
}

TEST(CHuffman, DecodesHandMadeStreams) {
    struct Row {
        std::string name;
        std::vector<uint8_t> in;
        std::vector<uint8_t> expected;
    };
    const std::vector<Row> rows = {
        {"a single leaf repeats without reading codes",
         Bits().Leaf('Q').Bytes(),
         {'Q', 'Q', 'Q', 'Q'}},
        {"two leaves",
         Bits().Inner().Leaf('a').Leaf('b').Bit(0).Bit(1).Bit(1).Bit(0).Bytes(),
         {'a', 'b', 'b', 'a'}},
        {"uneven code lengths",
         Bits()
             .Inner()
             .Leaf('x')
             .Inner()
             .Leaf('y')
             .Leaf('z')
             .Bit(1)
             .Bit(1)
             .Bit(0)
             .Bit(1)
             .Bit(0)
             .Bit(0)
             .Bytes(),
         {'z', 'x', 'y', 'x'}},
        // The tree takes 19 bits; the 5 padding bits of its last byte are codes.
        {"codes past the input read 1-bits",
         Bits().Inner().Leaf('a').Leaf('b').Bytes(),
         {'a', 'a', 'a', 'a', 'a', 'b', 'b', 'b'}},
        {"empty input decodes to 0xFF", {}, {0xFF, 0xFF, 0xFF}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Decode(row.in, static_cast<uint32_t>(row.expected.size())), row.expected);
    }
}

TEST(CHuffman, IdentityTreeWith255InnerNodes) {
    Bits bits;
    int next = 0;
    IdentityTree(bits, 0, next, false);
    std::vector<uint8_t> data;
    for (int i = 0; i < 600; ++i) data.push_back(static_cast<uint8_t>(i * 37 + (i >> 3)));
    for (uint8_t b : data) bits.Byte(b);
    EXPECT_EQ(Decode(bits.Bytes(), static_cast<uint32_t>(data.size())), data);
}

TEST(CHuffman, The256thInnerNodeIsRefusedAndReadsAs0xFF) {
    // The refused node reads no subtrees, so the codes follow it at once.
    Bits bits;
    int next = 0;
    IdentityTree(bits, 0, next, true);
    const std::vector<uint8_t> data = {0x00, 0xFF, 0x12, 0xFE, 0xFF};
    for (uint8_t b : data) bits.Byte(b);
    EXPECT_EQ(Decode(bits.Bytes(), static_cast<uint32_t>(data.size())), data);
}

TEST(CHuffman, AllOnesInputStopsAtTheNodeLimit) {
    // Every bit 1 builds a chain of inner nodes until the limit refuses one;
    // nothing is read past the input, and each state is reset per decode.
    const std::vector<uint8_t> ones(40, 0xFF);
    CHuffman decoder;
    std::vector<uint8_t> out(16);
    decoder.Decode(out.data(), 16, ones.data(), static_cast<uint32_t>(ones.size()));
    EXPECT_EQ(out, std::vector<uint8_t>(16, 0xFF));
    const auto single = Bits().Leaf(7).Bytes();
    decoder.Decode(out.data(), 16, single.data(), static_cast<uint32_t>(single.size()));
    EXPECT_EQ(out, std::vector<uint8_t>(16, 7));
}

TEST(CHuffman, CodesLongerThanAByte) {
    // A chain: leaf k hangs at depth k + 1 on the left, the last two at depth 20.
    Bits bits;
    for (int k = 0; k < 19; ++k) bits.Inner().Leaf(static_cast<uint8_t>('a' + k));
    bits.Leaf('Z');
    auto code = [&](int leaf) {
        for (int i = 0; i < leaf; ++i) bits.Bit(1);
        if (leaf < 19) bits.Bit(0);
    };
    const std::vector<int> leaves = {0, 18, 19, 7, 8, 9, 1, 19, 19, 12, 0};
    std::vector<uint8_t> expected;
    for (int leaf : leaves) {
        code(leaf);
        expected.push_back(leaf == 19 ? 'Z' : static_cast<uint8_t>('a' + leaf));
    }
    EXPECT_EQ(Decode(bits.Bytes(), static_cast<uint32_t>(expected.size())), expected);
}

TEST(CHuffman, NoOutputAndNoInput) {
    CHuffman decoder;
    EXPECT_EQ(decoder.Decode(nullptr, 0, nullptr, 0), 0u);
    uint8_t out[2] = {};
    EXPECT_EQ(decoder.Decode(out, 2, nullptr, 5), 2u);
    EXPECT_EQ(out[0], 0xFF);
}

TEST(CHuffman, GarbageNeverWritesPastTheOutput) {
    uint32_t seed = 99;
    CHuffman decoder;
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> in(round % 97);
        for (auto& b : in) {
            seed = seed * 214013u + 2531011u;
            b = static_cast<uint8_t>(seed >> 16);
        }
        const uint32_t n = round % 53;
        std::vector<uint8_t> out(n + 4, 0xEE);
        ASSERT_EQ(decoder.Decode(out.data(), n, in.data(), static_cast<uint32_t>(in.size())), n);
        ASSERT_EQ(std::vector<uint8_t>(out.begin() + n, out.end()), std::vector<uint8_t>(4, 0xEE));
    }
}

}  // namespace
