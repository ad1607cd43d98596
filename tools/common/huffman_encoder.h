#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Writes the Huffman streams that CHuffman reads: the code tree depth first
// (a 1-bit and both subtrees for an inner node, a 0-bit and eight bits of
// byte value for a leaf), then the codes, most significant bit first.
class CHuffmanEncoder {
public:
    enum class Tree {
        // The complete tree of 256 leaves: every code is the byte itself.
        Identity,
        // A tree built from the bytes' frequencies; a single distinct byte
        // (or none) gives a lone leaf that needs no code bits.
        Optimal,
    };

    static std::vector<uint8_t> Encode(std::span<const uint8_t> data, Tree tree);
};
