#pragma once
// The fill geometry: one colour over a block of the destination.
#include "graphics/blit_rows.h"
#include "graphics/span_args.h"

template <class Op>
void BlitFill(const FillSpan& fill, Pixel32 colour, const Op& op) {
    if (fill.width < 1 || fill.height < 1) return;
    const BlitIsa isa = GetBlitIsa();
    for (int32_t j = 0; j < fill.height; ++j)
        blit_rows::Fixed(op, isa, fill.dst + j * fill.dstStride, colour, fill.width);
}
