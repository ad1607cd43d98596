#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The packed bytes of blocks written before, found again by their raw
// bytes: a file written anew with mostly the same large blocks (a save of
// the same play, whose rewind snapshots seldom change between two saves)
// packs only the blocks that changed. A block is taken from the cache only
// when its raw bytes equal the kept ones, byte for byte.
class CPackedBlockCache {
public:
    // Blocks smaller than this pack fast enough as they are.
    static constexpr uint32_t kMinBytes = 16 * 1024;

    // The packed bytes of these n raw bytes, or null.
    const std::vector<uint8_t>* Find(const void* raw, uint32_t n);
    void Keep(const void* raw, uint32_t n, std::vector<uint8_t> packed);
    // One file is written: blocks neither found nor kept while it was
    // written are dropped, so the cache holds one file's blocks at most.
    void EndFile();
    void Clear();
    size_t Size() const { return blocks_.size(); }

private:
    struct Block {
        std::vector<uint8_t> raw;
        std::vector<uint8_t> packed;
        uint64_t file = 0;  // the file that last used it
    };
    static uint64_t Hash(const void* raw, uint32_t n);

    std::unordered_multimap<uint64_t, Block> blocks_;
    uint64_t file_ = 1;
};
