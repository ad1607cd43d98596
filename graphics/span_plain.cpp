// The plain blit loops: unscaled, scaled and quadrilateral, one per mode. The
// clamps on the parameter are decided here, once per call, and fall back to
// the Copy, Fill or Half formula of the same geometry.
#include "graphics/blit_plain_ops.h"
#include "graphics/blit_quad.h"
#include "graphics/blit_stretch.h"
#include "graphics/blit_unscaled.h"
#include "graphics/surface.h"

namespace op = blit_ops;
using pixel_ops::kDitherTable;

namespace {

constexpr Pixel32 kWhite = 0x00FFFFFF;

bool Dithered(int32_t level, int64_t x, int64_t y) {
    return level >= kDitherTable[static_cast<uint64_t>(y) & 3][static_cast<uint64_t>(x) & 3];
}

}  // namespace

// --- Unscaled -----------------------------------------------------------------

void CSurface::SpanBltCopy(const UnscaledSpan& span, int32_t) { BlitUnscaled(span, op::Copy{}); }

void CSurface::SpanBltFill(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::Fill{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltGrey(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, op::GreyKeepAlpha{});
}

void CSurface::SpanBltHalfColor(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::HalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltInvert(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, op::InvertColour{});
}

void CSurface::SpanBltDither(const UnscaledSpan& span, int32_t param) {
    const int32_t level = param >> 4;
    if (level <= 0) return;
    if (level >= 15) return SpanBltCopy(span, param);
    for (int32_t j = 0; j < span.height; ++j) {
        Pixel32* d = span.dst + j * span.dstStride;
        const Pixel32* s = span.src + j * span.srcStride;
        for (int32_t i = 0; i < span.width; ++i)
            if (Dithered(level, int64_t{span.x} + i, int64_t{span.y} + j)) d[i] = s[i * span.srcStep];
    }
}

void CSurface::SpanBltDarken(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return BlitUnscaled(span, op::Fill{0});
    if (param >= 256) return SpanBltCopy(span, param);
    BlitUnscaled(span, op::ScaleKeepAlpha{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltLighten(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return SpanBltCopy(span, param);
    if (param >= 256) return BlitUnscaled(span, op::Fill{kWhite});
    BlitUnscaled(span, op::LiftSource{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltHalf(const UnscaledSpan& span, int32_t) { BlitUnscaled(span, op::HalfSource{}); }

void CSurface::SpanBltBlend(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanBltCopy(span, param);
    if (param == 128) return SpanBltHalf(span, param);
    BlitUnscaled(span, op::Blend{static_cast<uint32_t>(256 - param)});
}

void CSurface::SpanBltAdd(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitUnscaled(span, op::AddWhole{});
    BlitUnscaled(span, op::AddScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltSub(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitUnscaled(span, op::SubWhole{});
    BlitUnscaled(span, op::SubScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltGreyTint(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::GreyTintKeepAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltTint(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::TintKeepAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltBrighten(const UnscaledSpan& span, int32_t param) {
    if (param == 0) return SpanBltCopy(span, param);
    BlitUnscaled(span, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltTintAdd(const UnscaledSpan& span, int32_t param) {
    if (param == 0) return;
    BlitUnscaled(span, op::TintAdd{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltTintSub(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::TintSub{static_cast<Pixel32>(param)});
}

// Each pixel becomes (4C + U + D + L + R) >> 3 per channel, alpha 0, with the
// neighbours taken inside the block: at an edge the missing neighbour is
// replaced by the opposite one, and in a block one pixel wide or high, where
// there is no opposite one either, by the centre. The block is read forwards
// from its top-left pixel.
void CSurface::SpanBltBlur(const UnscaledSpan& span, int32_t) {
    using pixel_ops::kGreen;
    using pixel_ops::kRedBlue;
    const int32_t w = span.width;
    const int32_t h = span.height;
    if (w < 1 || h < 1) return;
    for (int32_t j = 0; j < h; ++j) {
        const Pixel32* row = span.src + j * span.srcStride;
        const Pixel32* up = j > 0 ? row - span.srcStride : (h > 1 ? row + span.srcStride : row);
        const Pixel32* down = j < h - 1 ? row + span.srcStride : (h > 1 ? row - span.srcStride : row);
        Pixel32* d = span.dst + j * span.dstStride;
        for (int32_t i = 0; i < w; ++i) {
            const int32_t li = i > 0 ? i - 1 : (w > 1 ? i + 1 : i);
            const int32_t ri = i < w - 1 ? i + 1 : (w > 1 ? i - 1 : i);
            const Pixel32 c = row[i], u = up[i], dn = down[i], l = row[li], r = row[ri];
            const uint32_t rb = (((c & kRedBlue) << 2) + (u & kRedBlue) + (dn & kRedBlue) +
                                 (l & kRedBlue) + (r & kRedBlue)) >> 3;
            const uint32_t g =
                (((c & kGreen) << 2) + (u & kGreen) + (dn & kGreen) + (l & kGreen) + (r & kGreen)) >> 3;
            d[i] = (rb & kRedBlue) | (g & kGreen);
        }
    }
}

// --- Scaled -------------------------------------------------------------------

void CSurface::SpanBltStretchCopy(const StretchSpan& span, int32_t) { BlitStretch(span, op::Copy{}); }

void CSurface::SpanBltStretchFill(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::Fill{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchGrey(const StretchSpan& span, int32_t) {
    BlitStretch(span, op::GreyNoAlpha{});
}

void CSurface::SpanBltStretchHalfColor(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::HalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchInvert(const StretchSpan& span, int32_t) {
    BlitStretch(span, op::InvertWhole{});
}

void CSurface::SpanBltStretchDither(const StretchSpan& span, int32_t param) {
    const int32_t level = param >> 4;
    if (level <= 0) return;
    if (level >= 15) return SpanBltStretchCopy(span, param);
    for (int32_t j = 0; j < span.height; ++j) {
        Pixel32* d = span.dst + j * span.dstStride;
        const Pixel32* s = span.rows[j];
        for (int32_t i = 0; i < span.width; ++i)
            if (Dithered(level, int64_t{span.x} + i, int64_t{span.y} + j)) d[i] = s[span.columns[i]];
    }
}

void CSurface::SpanBltStretchDarken(const StretchSpan& span, int32_t param) {
    if (param <= 0) return BlitStretch(span, op::Fill{0});
    if (param >= 256) return SpanBltStretchCopy(span, param);
    BlitStretch(span, op::ScaleNoAlpha{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltStretchLighten(const StretchSpan& span, int32_t param) {
    if (param <= 0) return SpanBltStretchCopy(span, param);
    if (param >= 256) return BlitStretch(span, op::Fill{kWhite});
    BlitStretch(span, op::LiftSource{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltStretchHalf(const StretchSpan& span, int32_t) {
    BlitStretch(span, op::HalfSource{});
}

// No shortcut at 128 here: the scaled Blend mixes at every opacity.
void CSurface::SpanBltStretchBlend(const StretchSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanBltStretchCopy(span, param);
    BlitStretch(span, op::Blend{static_cast<uint32_t>(256 - param)});
}

void CSurface::SpanBltStretchAdd(const StretchSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitStretch(span, op::AddWhole{});
    BlitStretch(span, op::AddScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltStretchSub(const StretchSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitStretch(span, op::SubWhole{});
    BlitStretch(span, op::SubScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltStretchGreyTint(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::GreyTintNoAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchTint(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::TintNoAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchBrighten(const StretchSpan& span, int32_t param) {
    if (param == 0) return SpanBltStretchCopy(span, param);
    BlitStretch(span, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchTintAdd(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::Tint1Add{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchTintSub(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::Tint1Sub{static_cast<Pixel32>(param)});
}

// --- Quadrilateral ------------------------------------------------------------

void CSurface::SpanBltQuadCopy(const QuadArgs& quad, int32_t) { BlitQuad(quad, op::Copy{}); }

void CSurface::SpanBltQuadFill(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::Fill{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadGrey(const QuadArgs& quad, int32_t) { BlitQuad(quad, op::GreyNoAlpha{}); }

void CSurface::SpanBltQuadHalfColor(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::HalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadInvert(const QuadArgs& quad, int32_t) { BlitQuad(quad, op::InvertWhole{}); }

void CSurface::SpanBltQuadDarken(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return BlitQuad(quad, op::Fill{0});
    if (param >= 256) return SpanBltQuadCopy(quad, param);
    BlitQuad(quad, op::ScaleNoAlpha{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadLighten(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return SpanBltQuadCopy(quad, param);
    if (param >= 256) return BlitQuad(quad, op::Fill{kWhite});
    BlitQuad(quad, op::LiftSource{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadHalf(const QuadArgs& quad, int32_t) { BlitQuad(quad, op::HalfSource{}); }

void CSurface::SpanBltQuadBlend(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanBltQuadCopy(quad, param);
    if (param == 128) return SpanBltQuadHalf(quad, param);
    BlitQuad(quad, op::Blend{static_cast<uint32_t>(256 - param)});
}

void CSurface::SpanBltQuadAdd(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitQuad(quad, op::AddWhole{});
    BlitQuad(quad, op::AddScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadSub(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return BlitQuad(quad, op::SubWhole{});
    BlitQuad(quad, op::SubScaled{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadGreyTint(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::GreyTintNoAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadTint(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::TintNoAlpha{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadBrighten(const QuadArgs& quad, int32_t param) {
    if (param == 0) return SpanBltQuadCopy(quad, param);
    BlitQuad(quad, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadTintAdd(const QuadArgs& quad, int32_t param) {
    if (param == 0) return;
    BlitQuad(quad, op::TintAdd{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadTintSub(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::TintSub{static_cast<Pixel32>(param)});
}
