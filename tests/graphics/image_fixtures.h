#pragma once
#include <cstdint>
#include <vector>

// Image files made in the tests: BMP bytes laid out by hand, PNG and JPEG
// written by libpng and libjpeg themselves, so the readers meet what other
// programs produce.
namespace image_fixtures {

using Bytes = std::vector<uint8_t>;

struct BmpLayout {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitsPerPixel = 24;
    uint32_t headerSize = 40;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    // 0 writes the real size of `pixels`.
    uint32_t imageSizeField = 0;
    bool imageSizeZero = false;     // write 0 and let the file header tell
    std::vector<uint32_t> palette;  // 0x00RRGGBB, written as B, G, R, 0
    Bytes pixels;                   // bottom-up rows, already padded
    uint32_t bitFieldMasks = 0;     // 3: write three masks after the palette
};

// The whole file: file header, info header, palette, masks, pixels.
Bytes MakeBmp(const BmpLayout& layout);

struct PngLayout {
    int32_t width = 1;
    int32_t height = 1;
    int colourType = 2;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // Rows top first, packed as libpng takes them for the colour type and
    // depth (16-bit samples big-endian).
    std::vector<Bytes> rows;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    Bytes paletteAlpha;             // tRNS for palette images
    bool greyKey = false;           // tRNS of one grey value
    uint16_t greyKeyValue = 0;
};

Bytes MakePng(const PngLayout& layout);

// rgb: width x height x components bytes, top row first (components 1 or 3).
Bytes MakeJpeg(int32_t width, int32_t height, int components, const Bytes& samples, int quality);

}  // namespace image_fixtures
