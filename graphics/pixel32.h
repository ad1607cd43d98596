#pragma once
#include <cstdint>

// A pixel 0xAARRGGBB with straight alpha (colour not multiplied by alpha),
// stored little-endian as the bytes B, G, R, A. Alpha 0 is fully transparent,
// 255 fully opaque.
using Pixel32 = uint32_t;
