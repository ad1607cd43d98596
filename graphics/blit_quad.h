#pragma once
// The quadrilateral geometry: every destination row between the clip
// rectangle's top and bottom is walked from its span's left to its right
// end, the source position stepping in 1/256 pixel; the 128 rounds to the
// nearest source pixel.
#include <algorithm>
#include <vector>

#include "graphics/blit_rows.h"
#include "graphics/span_args.h"

// The source pixel index of every drawn pixel of one row is worked out first
// (into a buffer that lives as long as the thread), then the row is combined
// through it like a scaled row.
std::vector<int32_t>& QuadRowIndexBuffer();

template <class Op>
void BlitQuad(const QuadArgs& quad, const Op& op) {
    const BlitIsa isa = quad.vectorOk ? GetBlitIsa() : BlitIsa::Scalar;
    const int32_t top = std::max(quad.clip.top, 0);
    const int32_t bottom = std::min(quad.clip.bottom, quad.spanCount);
    std::vector<int32_t>& index = QuadRowIndexBuffer();
    for (int32_t y = top; y < bottom; ++y) {
        const QuadSpan& span = quad.spans[y];
        if (span.xRight < span.xLeft) continue;
        const int64_t n = int64_t{span.xRight} - span.xLeft + 1;
        const int64_t du = (int64_t{span.uRight} - span.uLeft) / n;
        const int64_t dv = (int64_t{span.vRight} - span.vLeft) / n;
        const int64_t x = std::max<int64_t>(span.xLeft, quad.clip.left);
        const int64_t end = std::min<int64_t>(quad.clip.right, int64_t{span.xRight} + 1);
        if (x >= end) continue;
        const auto count = static_cast<int32_t>(end - x);
        if (index.size() < static_cast<size_t>(count)) index.resize(static_cast<size_t>(count));
        // Every position of the row lies between the source positions at its
        // ends, which are inside the source, so from here 32 bits hold them.
        auto u = static_cast<int32_t>(span.uLeft + (x - span.xLeft) * du + 128);
        auto v = static_cast<int32_t>(span.vLeft + (x - span.xLeft) * dv + 128);
        const auto du32 = static_cast<int32_t>(du);
        const auto dv32 = static_cast<int32_t>(dv);
        const auto pitch = static_cast<int32_t>(quad.srcPitch);
        int32_t* out = index.data();
        for (int32_t i = 0; i < count; ++i) {
            out[i] = (v >> 8) * pitch + (u >> 8);
            u += du32;
            v += dv32;
        }
        blit_rows::Gather(op, isa, quad.dst + y * quad.dstPitch + x, quad.src, index.data(), count);
    }
}
