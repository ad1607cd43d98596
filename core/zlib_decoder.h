#pragma once
#include <cstdint>

#include "core/base.h"

// Decoder of the zlib method of archive entries.
class CZlib : public CBase {
public:
    // Inflates a zlib stream into at most n bytes. True when the stream is
    // whole and undamaged and fits in the n bytes. On false the output holds
    // what was decoded before the damage (or its first n bytes), the rest is
    // left as it was.
    bool Uncompress(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength);
};
