/*
 * Reads single pixels out of bottom-up bitmaps and counts where two pictures disagree. The two
 * readers and the two counters all end in one bounds-checked lookup, so a coordinate outside a
 * picture is recorded there as a test failure while the count runs on.
 */
#include "captured_pixels.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "graphics/bitmap.h"

namespace {

// A capture that failed to load is empty: asking it for a pixel fails the
// test and reads as black instead of reading through a null picture.
const uint8_t* PixelBytes(const CBitmap& bitmap, int32_t x, int32_t y) {
    static const uint8_t kBlack[4] = {};
    if (bitmap.IsEmpty() || x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight()) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside a " << bitmap.GetWidth() << " x "
                      << bitmap.GetHeight() << " capture";
        return kBlack;
    }
    const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
    // Row y from the top is stored as row height - 1 - y: in a picture 600 rows high, y = 0 starts
    // 599 strides in.
    return bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
           static_cast<size_t>(x) * bytes;
}

}  // namespace

uint32_t PixelRgb(const CBitmap& bitmap, int32_t x, int32_t y) {
    const uint8_t* p = PixelBytes(bitmap, x, y);
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

PixelColour ColourAt(const CBitmap& bitmap, int32_t x, int32_t y) {
    const uint8_t* p = PixelBytes(bitmap, x, y);
    return PixelColour{p[2], p[1], p[0]};
}

int32_t DifferingPixels(const CBitmap& a, const CBitmap& b, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return DifferingPixelsAt(a, left, top, b, left, top, right - left, bottom - top);
}

int32_t DifferingPixelsAt(const CBitmap& a, int32_t ax, int32_t ay, const CBitmap& b, int32_t bx, int32_t by,
                          int32_t width, int32_t height) {
    int32_t n = 0;
    for (int32_t y = 0; y < height; ++y) {
        // Pixels outside both pictures read as black twice and count as equal, so only the
        // recorded failures show it. Alpha plays no part.
        for (int32_t x = 0; x < width; ++x) n += PixelRgb(a, ax + x, ay + y) != PixelRgb(b, bx + x, by + y) ? 1 : 0;
    }
    return n;
}
