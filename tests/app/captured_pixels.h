#pragma once
#include <cstdint>

class CBitmap;

// Reading the frames a run of the program captured. A loaded capture keeps
// its rows bottom to top, each pixel blue, green, red (and alpha).

// A pixel as 0xRRGGBB.
uint32_t PixelRgb(const CBitmap& bitmap, int32_t x, int32_t y);

// A pixel's three channels, for the checks that weigh one against another.
struct PixelColour {
    int r, g, b;
    bool operator==(const PixelColour&) const = default;
};
PixelColour ColourAt(const CBitmap& bitmap, int32_t x, int32_t y);

// The pixels of the rectangle [left, right) x [top, bottom) that differ
// between two pictures.
int32_t DifferingPixels(const CBitmap& a, const CBitmap& b, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The pixels of a width x height area that differ between two pictures, the
// area at (ax, ay) in the one and at (bx, by) in the other.
int32_t DifferingPixelsAt(const CBitmap& a, int32_t ax, int32_t ay, const CBitmap& b, int32_t bx, int32_t by,
                          int32_t width, int32_t height);
