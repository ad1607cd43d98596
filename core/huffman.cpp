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
    for (uint32_t i = 0; i < n; ++i) {
        int node = root;
        while (node > 255) node = ReadBit() == 0 ? left_[node - 256] : right_[node - 256];
        out[i] = static_cast<uint8_t>(node);
    }
    return n;
}
