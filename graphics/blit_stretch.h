#pragma once
// The scaled geometry: nearest sampling through one source column per
// destination column and one source row per destination row.
#include "graphics/blit_rows.h"
#include "graphics/span_args.h"

template <class Op>
void BlitStretch(const StretchSpan& span, const Op& op) {
    if (span.width < 1 || span.height < 1) return;
    const BlitIsa isa = span.vectorOk ? GetBlitIsa() : BlitIsa::Scalar;
    for (int32_t j = 0; j < span.height; ++j)
        blit_rows::Gather(op, isa, span.dst + j * span.dstStride, span.rows[j], span.columns,
                          span.width);
}
