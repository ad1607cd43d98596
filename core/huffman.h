#pragma once
#include <cstdint>

#include "core/base.h"

// Decoder of the Huffman method of archive entries and of the archive's entry
// table. The stream starts with its code tree, depth first: a 0-bit and eight
// bits of byte value for a leaf, a 1-bit and the left and right subtrees for
// an inner node; the codes follow, most significant bit first.
class CHuffman : public CBase {
public:
    // Fills all n output bytes; reading past the input's end yields 1-bits,
    // so damaged or short input decodes to wrong bytes, never to an error.
    // Returns n.
    uint32_t Decode(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength);

private:
    int ReadBit();
    int ReadByte();
    int16_t ReadTree();

    const uint8_t* in_ = nullptr;
    uint32_t inLength_ = 0;
    uint32_t inPosition_ = 0;
    int16_t bitsLeft_ = 0;
    uint8_t currentByte_ = 0;
    // Children of the inner nodes 256 to 510; leaves are the byte values.
    int16_t left_[255] = {};
    int16_t right_[255] = {};
    int16_t nextNode_ = 256;
};
