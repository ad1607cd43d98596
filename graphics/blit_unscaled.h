#pragma once
// The unscaled geometry: a block of source pixels onto a block of the
// destination, row by row, left to right. Overlapping blocks of one surface
// are walked pixel by pixel in that order, so they give what a plain loop
// gives.
#include "graphics/blit_rows.h"
#include "graphics/span_args.h"

template <class Op>
void BlitUnscaled(const UnscaledSpan& span, const Op& op) {
    if (span.width < 1 || span.height < 1) return;
    const BlitIsa isa = span.vectorOk ? GetBlitIsa() : BlitIsa::Scalar;
    for (int32_t j = 0; j < span.height; ++j) {
        Pixel32* d = span.dst + j * span.dstStride;
        const Pixel32* s = span.src + j * span.srcStride;
        if (span.srcStep > 0)
            blit_rows::Forward(op, isa, d, s, span.width);
        else
            blit_rows::Backward(op, d, s, span.width);
    }
}
