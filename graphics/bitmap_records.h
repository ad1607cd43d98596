#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/bitmap_info_header.h"

// The 14-byte head of a BMP file.
#pragma pack(push, 2)
struct BitmapFileHeader {
    static constexpr uint16_t kType = 0x4D42;  // "BM"
    uint16_t bfType = kType;
    uint32_t bfSize = 0;
    uint16_t bfReserved1 = 0;
    uint16_t bfReserved2 = 0;
    uint32_t bfOffBits = 0;
};
#pragma pack(pop)

static_assert(sizeof(BitmapFileHeader) == 14);
static_assert(offsetof(BitmapFileHeader, bfSize) == 2);
static_assert(offsetof(BitmapFileHeader, bfReserved1) == 6);
static_assert(offsetof(BitmapFileHeader, bfReserved2) == 8);
static_assert(offsetof(BitmapFileHeader, bfOffBits) == 10);

constexpr size_t kBitmapFileHeaderBytes = sizeof(BitmapFileHeader);
constexpr size_t kBitmapInfoHeaderBytes = sizeof(BitmapInfoHeader);

// One little-endian 32-bit field of a file, whatever the host's byte order.
inline uint32_t LoadLittle32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline void StoreLittle32(uint8_t* p, uint32_t v) {
    for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(v >> (8 * b));
}

// Field by field, little-endian, whatever the host's layout and byte order.
BitmapFileHeader DecodeBitmapFileHeader(const uint8_t* bytes);
void EncodeBitmapFileHeader(const BitmapFileHeader& header, uint8_t* bytes);
BitmapInfoHeader DecodeBitmapInfoHeader(const uint8_t* bytes);
void EncodeBitmapInfoHeader(const BitmapInfoHeader& header, uint8_t* bytes);
