#pragma once
#include <cstdint>

#include "core/base.h"

// Decoder of the LZSS method of archive entries: a 4 KB ring window that
// starts zeroed with its write index at 4,078. Each flag byte governs the next
// eight items, least significant bit first: 1 is a literal byte, 0 a match of
// two bytes (12-bit window offset, length 3 to 18).
class CSlide : public CBase {
public:
    // Stops at the end of the input, also in the middle of an item (the
    // unfinished item writes nothing); output bytes not produced keep what
    // they held. Returns the bytes produced, at most n.
    uint32_t Decode(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength);

private:
    static constexpr uint32_t kWindowSize = 4096;
    uint8_t window_[kWindowSize] = {};
};
