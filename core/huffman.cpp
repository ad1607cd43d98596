#include "core/huffman.h"

#include <algorithm>
#include <iterator>

int CHuffman::ReadBit() {
    if (bitsLeft_ == 0) {
        currentByte_ = inPosition_ < inLength_ ? in_[inPosition_++] : 0xFF;
        bitsLeft_ = 8;
    }
    --bitsLeft_;
    return (currentByte_ >> bitsLeft_) & 1;
}

int CHuffman::ReadByte() {
    int value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 1) | ReadBit();
    return value;
}

// Recursion depth is bounded by the 255 inner nodes.
int16_t CHuffman::ReadTree() {
    if (ReadBit() == 0) return static_cast<int16_t>(ReadByte());
    if (nextNode_ > 510) {
        // A refused node stands as a leaf; as a byte, -1 reads 0xFF.
        return -1;
    }
    const int16_t node = nextNode_++;
    left_[node - 256] = ReadTree();
    right_[node - 256] = ReadTree();
    return node;
}

uint32_t CHuffman::Decode(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength) {
    in_ = in;
    inLength_ = in ? inLength : 0;
    inPosition_ = 0;
    bitsLeft_ = 0;
    currentByte_ = 0;
    std::fill(std::begin(left_), std::end(left_), int16_t{0});
    std::fill(std::begin(right_), std::end(right_), int16_t{0});
    nextNode_ = 256;

    const int16_t root = ReadTree();
    if (root <= 255) {
        std::fill(out, out + n, static_cast<uint8_t>(root));
        return n;
    }

    // The codes are walked eight bits at a time through a table of where
    // each 8-bit prefix leads from the root; only codes longer than that go
    // on bit by bit. The result is that of walking every bit.
    struct Step {
        int16_t node;
        uint8_t bits;
    };
    Step table[256];
    for (int prefix = 0; prefix < 256; ++prefix) {
        int node = root;
        int used = 0;
        while (node > 255 && used < 8) {
            const int bit = (prefix >> (7 - used)) & 1;
            node = bit ? right_[node - 256] : left_[node - 256];
            ++used;
        }
        table[prefix] = {static_cast<int16_t>(node), static_cast<uint8_t>(used)};
    }

    // Bits not yet used, most significant first, in the low `count` bits.
    // Past the end of the input the buffer fills with 1-bits, as ReadBit does.
    uint64_t buffer = currentByte_ & ((1u << bitsLeft_) - 1);
    int count = bitsLeft_;
    uint32_t position = inPosition_;
    auto refill = [&] {
        while (count <= 56) {
            buffer = (buffer << 8) | (position < inLength_ ? in_[position++] : 0xFF);
            count += 8;
        }
    };
    for (uint32_t i = 0; i < n; ++i) {
        if (count < 8) refill();
        const Step step = table[(buffer >> (count - 8)) & 0xFF];
        count -= step.bits;
        int node = step.node;
        while (node > 255) {
            if (count < 1) refill();
            --count;
            node = (buffer >> count) & 1 ? right_[node - 256] : left_[node - 256];
        }
        out[i] = static_cast<uint8_t>(node);
    }
    return n;
}
