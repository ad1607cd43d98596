// The unscaled dispatchers: Blt, AlphaBlt and RuleBlt of memory surfaces.
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"

namespace {

using Loop = void (*)(const UnscaledSpan&, int32_t);

// BlendAdd runs two loops over the same pixels.
struct Loops {
    Loop first = nullptr;
    Loop second = nullptr;
};

Loops PlainLoops(uint32_t mode) {
    using S = CSurface;
    switch (mode) {
        case DrawMode::Copy:
            return {&S::SpanBltCopy};
        case DrawMode::Fill:
            return {&S::SpanBltFill};
        case DrawMode::Grey:
            return {&S::SpanBltGrey};
        case DrawMode::HalfColor:
            return {&S::SpanBltHalfColor};
        case DrawMode::Dither:
            return {&S::SpanBltDither};
        case DrawMode::Darken:
            return {&S::SpanBltDarken};
        case DrawMode::Lighten:
            return {&S::SpanBltLighten};
        case DrawMode::Half:
            return {&S::SpanBltHalf};
        case DrawMode::Blend:
            return {&S::SpanBltBlend};
        case DrawMode::Add:
            return {&S::SpanBltAdd};
        case DrawMode::Sub:
            return {&S::SpanBltSub};
        case DrawMode::Tint:
            return {&S::SpanBltTint};
        case DrawMode::Brighten:
            return {&S::SpanBltBrighten};
        case DrawMode::GreyTint:
            return {&S::SpanBltGreyTint};
        case DrawMode::TintAdd:
            return {&S::SpanBltTintAdd};
        case DrawMode::TintSub:
            return {&S::SpanBltTintSub};
        case DrawMode::Invert:
            return {&S::SpanBltInvert};
        case DrawMode::Blur:
            return {&S::SpanBltBlur};
        case DrawMode::BlendAdd:
            return {&S::SpanBltBlend, &S::SpanBltAdd};
        default:
            return {};
    }
}

// HalfColor, Dither and Half are the plain loops, which ignore the alpha.
Loops AlphaLoops(uint32_t mode) {
    using S = CSurface;
    switch (mode) {
        case DrawMode::Copy:
            return {&S::SpanAlphaBltCopy};
        case DrawMode::Fill:
            return {&S::SpanAlphaBltFill};
        case DrawMode::Grey:
            return {&S::SpanAlphaBltGrey};
        case DrawMode::HalfColor:
            return {&S::SpanBltHalfColor};
        case DrawMode::Dither:
            return {&S::SpanBltDither};
        case DrawMode::Darken:
            return {&S::SpanAlphaBltDarken};
        case DrawMode::Lighten:
            return {&S::SpanAlphaBltLighten};
        case DrawMode::Half:
            return {&S::SpanBltHalf};
        case DrawMode::Blend:
            return {&S::SpanAlphaBltBlend};
        case DrawMode::Add:
            return {&S::SpanAlphaBltAdd};
        case DrawMode::Sub:
            return {&S::SpanAlphaBltSub};
        case DrawMode::Tint:
            return {&S::SpanAlphaBltTint};
        case DrawMode::Brighten:
            return {&S::SpanAlphaBltBrighten};
        case DrawMode::GreyTint:
            return {&S::SpanAlphaBltGreyTint};
        case DrawMode::TintAdd:
            return {&S::SpanAlphaBltTintAdd};
        case DrawMode::TintSub:
            return {&S::SpanAlphaBltTintSub};
        case DrawMode::Invert:
            return {&S::SpanAlphaBltInvert};
        case DrawMode::Shadow:
            return {&S::SpanAlphaBltShadow};
        case DrawMode::BlendAdd:
            return {&S::SpanAlphaBltBlend, &S::SpanAlphaBltAdd};
        default:
            return {};
    }
}

Loops RuleLoops(uint32_t mode) {
    using S = CSurface;
    switch (mode) {
        case DrawMode::Darken:
            return {&S::SpanRuleBltDarken};
        case DrawMode::Lighten:
            return {&S::SpanRuleBltLighten};
        case DrawMode::Blend:
            return {&S::SpanRuleBltBlend};
        default:
            return {};
    }
}

}  // namespace

void CMemorySurface::DispatchUnscaled(Family family, CSurface& dst, int32_t x, int32_t y,
                                      const Rect& srcRect, uint32_t mode, int32_t param) {
    Pixel32* const dstPixels = dst.GetPixels();
    if (!dstPixels || !SourceUsable(srcRect)) return;
    const uint32_t base = mode & DrawMode::ModeMask;
    const Loops loops = family == Family::Plain   ? PlainLoops(base)
                        : family == Family::Alpha ? AlphaLoops(base)
                                                  : RuleLoops(base);
    if (!loops.first) return;

    Rect clipped = srcRect;
    int32_t dx = x;
    int32_t dy = y;
    if (!ClipBlt(dx, dy, clipped, dst.GetClipRect())) return;
    const int64_t w = int64_t{clipped.right} - clipped.left;
    const int64_t h = int64_t{clipped.bottom} - clipped.top;
    if (w < 1 || h < 1) return;

    // Mirroring reflects within the caller's rectangle, so a clipped mirrored
    // blit shows the same pixels in the same places as the unclipped one. The
    // blur reads its block forwards whatever the flags say.
    const bool blur = base == DrawMode::Blur;
    const bool mirrorX = !blur && (mode & DrawMode::MirrorX) != 0;
    const bool mirrorY = !blur && (mode & DrawMode::MirrorY) != 0;
    const int64_t column =
        mirrorX ? int64_t{srcRect.left} + srcRect.right - 1 - clipped.left : clipped.left;
    const int64_t row =
        mirrorY ? int64_t{srcRect.top} + srcRect.bottom - 1 - clipped.top : clipped.top;

    UnscaledSpan span;
    span.dst = dstPixels + ptrdiff_t{dy} * dst.GetPitch() + dx;
    span.src = m_pixels + row * m_pitch + column;
    span.width = static_cast<int32_t>(w);
    span.height = static_cast<int32_t>(h);
    span.dstStride = dst.GetPitch();
    span.srcStride = mirrorY ? -ptrdiff_t{m_pitch} : ptrdiff_t{m_pitch};
    span.srcStep = mirrorX ? -1 : 1;
    span.x = dx;
    span.y = dy;
    span.vectorOk = dstPixels != m_pixels;
    loops.first(span, param);
    if (loops.second) loops.second(span, param);
}

void CMemorySurface::Blt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                         int32_t param) {
    DispatchUnscaled(Family::Plain, dst, x, y, srcRect, mode, param);
}

void CMemorySurface::AlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                              uint32_t mode, int32_t param) {
    DispatchUnscaled(Family::Alpha, dst, x, y, srcRect, mode, param);
}

void CMemorySurface::RuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                             uint32_t mode, int32_t param) {
    DispatchUnscaled(Family::Rule, dst, x, y, srcRect, mode, param);
}
