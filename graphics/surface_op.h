#pragma once
#include <cstdint>

#include "graphics/pixel32.h"
#include "graphics/point.h"
#include "graphics/rect.h"

class CSurface;

// One drawing operation on a surface, as the frame recorder keeps it: what
// it is, every argument, the source and the version of the source's pixels,
// and the clip rectangles it ran under. Two records compare equal byte for
// byte when the operation would draw the same pixels: the record has no
// padding and unused fields stay 0.
struct SurfaceOp {
    enum Kind : int32_t {
        Blt,
        BltStretch,
        BltQuad,
        BltRotate,
        AlphaBlt,
        AlphaBltStretch,
        AlphaBltQuad,
        AlphaBltRotate,
        RuleBlt,
        RuleBltStretch,
        RuleBltQuad,
        RuleBltRotate,
        FillRect,
        HLine,
        VLine,
        Line,
        HLine2,
        VLine2,
        Line2,
        Clear,
    };

    int32_t kind = 0;
    uint32_t mode = 0;
    CSurface* src = nullptr;  // null for the operations of the target itself
    uint64_t srcVersion = 0;
    Rect srcClip;
    Rect dstClip;
    Rect srcRect;
    Rect dstRect;
    Quad quad{};
    // x, y or the line's ends; then the centre and the three angles.
    int32_t at[8] = {};
    Pixel32 colour0 = 0;
    Pixel32 colour1 = 0;
    int32_t param = 0;
    // 1: the source is a half-resolution surface, whose coordinates its
    // drawing halves.
    int32_t flags = 0;
};
static_assert(sizeof(SurfaceOp) == 8 + 8 + 8 + 4 * 16 + 32 + 32 + 16, "no padding: records compare bytewise");
