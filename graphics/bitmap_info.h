#pragma once
#include <cstdint>

#include "graphics/bitmap_info_header.h"

// A bitmap's info block: the header followed by room for 256 palette entries
// (each blue, green, red, reserved: 0x00RRGGBB as a little-endian word).
struct BitmapInfo {
    BitmapInfoHeader header;
    uint32_t colors[256] = {};
};

static_assert(sizeof(BitmapInfo) == 1064);
