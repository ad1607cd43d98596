#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/pixel32.h"
#include "graphics/rect.h"

// What the dispatchers hand the inner loops. Strides are in pixels between
// the starts of consecutive rows, so a flipped source has a negative one;
// every pointer a loop forms stays inside the rows it was given.

// Unscaled loops: the destination and source blocks of width x height.
struct UnscaledSpan {
    Pixel32* dst = nullptr;
    const Pixel32* src = nullptr;  // the first source pixel read
    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t dstStride = 0;
    ptrdiff_t srcStride = 0;  // negative under MirrorY
    int32_t srcStep = 1;      // -1 under MirrorX
    int32_t x = 0;            // destination position of the first pixel
    int32_t y = 0;
    bool vectorOk = false;  // source and destination do not overlap
};

// Scaled loops: destination row j column i shows rows[j][columns[i]].
struct StretchSpan {
    Pixel32* dst = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t dstStride = 0;
    const int32_t* columns = nullptr;      // source column per destination column
    const Pixel32* const* rows = nullptr;  // source row start per destination row
    int32_t x = 0;
    int32_t y = 0;
    bool vectorOk = false;
};

// One destination row of a quadrilateral: its leftmost and rightmost pixel
// and the source coordinates there, in 1/256 pixel.
struct QuadSpan {
    int32_t xLeft = 9999;
    int32_t xRight = -9999;
    int32_t uLeft = 0;
    int32_t vLeft = 0;
    int32_t uRight = 0;
    int32_t vRight = 0;
};

// Quad loops: rows clip.top to clip.bottom - 1 of the destination, each
// through its span.
struct QuadArgs {
    Pixel32* dst = nullptr;        // row 0
    const Pixel32* src = nullptr;  // row 0
    ptrdiff_t dstPitch = 0;
    ptrdiff_t srcPitch = 0;
    const QuadSpan* spans = nullptr;  // one per destination row
    int32_t spanCount = 0;
    Rect clip;
    bool vectorOk = false;
};

// Fill loops: a clipped block of the destination.
struct FillSpan {
    Pixel32* dst = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t dstStride = 0;
    int32_t x = 0;  // surface position of the first pixel
    int32_t y = 0;
};

// General line loops: the surface's pixels and clip rectangle, and the end
// points, both drawn.
struct LineArgs {
    Pixel32* pixels = nullptr;
    ptrdiff_t pitch = 0;
    Rect clip;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};
