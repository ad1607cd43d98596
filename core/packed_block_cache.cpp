/*
 * Finds packed blocks by a hash of their raw bytes and confirms each candidate byte for byte. Find
 * and Keep stamp a block with the current file number; EndFile erases blocks with another stamp,
 * then advances the number, so it belongs after a file's last block.
 */
#include "core/packed_block_cache.h"

#include <cstring>

uint64_t CPackedBlockCache::Hash(const void* raw, uint32_t n) {
    // Eight bytes a step, mixed by a multiply; the length goes in first, so
    // blocks of zeros of different lengths differ.
    const auto* p = static_cast<const uint8_t*>(raw);
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

const std::vector<uint8_t>* CPackedBlockCache::Find(const void* raw, uint32_t n) {
    if (n < kMinBytes) return nullptr;
    auto [first, last] = blocks_.equal_range(Hash(raw, n));
    for (auto it = first; it != last; ++it) {
        Block& b = it->second;
        if (b.raw.size() == n && std::memcmp(b.raw.data(), raw, n) == 0) {
            b.file = file_;
            // Stays valid across later Keep calls, since rehashing moves no elements, but not once
            // EndFile or Clear erases the block.
            return &b.packed;
        }
    }
    return nullptr;
}

void CPackedBlockCache::Keep(const void* raw, uint32_t n, std::vector<uint8_t> packed) {
    if (n < kMinBytes) return;
    const auto* p = static_cast<const uint8_t*>(raw);
    packed.shrink_to_fit();
    // Equal blocks are not merged, so keeping one twice stores it twice.
    blocks_.emplace(Hash(raw, n), Block{std::vector<uint8_t>(p, p + n), std::move(packed), file_});
}

void CPackedBlockCache::EndFile() {
    std::erase_if(blocks_, [this](const auto& entry) { return entry.second.file != file_; });
    ++file_;
}

void CPackedBlockCache::Clear() {
    blocks_.clear();
}
