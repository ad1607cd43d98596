// The unscaled dispatchers: Blt, AlphaBlt and RuleBlt of memory surfaces.
#include "graphics/loop_table.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"

// Clips first, then maps the clipped start back into the source with mirroring applied, fills one
// span and runs the loop of the family and mode on it. Nothing is locked here, and a destination
// without pixels draws nothing.
void CMemorySurface::DispatchUnscaled(BlitFamily family, CSurface& dst, int32_t x, int32_t y,
                                      const Rect& srcRect, uint32_t mode, int32_t param) {
    Pixel32* const dstPixels = dst.GetPixels();
    if (!dstPixels || !SourceUsable(srcRect)) return;
    // The loop table is indexed by the mode alone, so the mirror flags come off before the lookup.
    const uint32_t base = mode & DrawMode::ModeMask;
    Rect clipped = srcRect;
    int32_t dx = x;
    int32_t dy = y;
    if (!ClipBlt(dx, dy, clipped, dst.GetClipRect())) return;
    const int64_t w = int64_t{clipped.right} - clipped.left;
    const int64_t h = int64_t{clipped.bottom} - clipped.top;
    if (w < 1 || h < 1) return;
    const auto& loops = FindBlitLoops<BlitGeometry::Unscaled>(family, base);
    if (!loops.Exists()) return;

    // Mirroring reflects within the caller's rectangle, so a clipped mirrored
    // blit shows the same pixels in the same places as the unclipped one. The
    // blur reads its block forwards whatever the flags say.
    const bool blur = base == DrawMode::Blur;
    const bool mirrorX = !blur && (mode & DrawMode::MirrorX) != 0;
    const bool mirrorY = !blur && (mode & DrawMode::MirrorY) != 0;
    // Column c reflects to left + right - 1 - c. With srcRect from 10 to 20 and 3 columns clipped
    // off the left, clipped.left is 13, so reading starts at 16 and steps down.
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
    // A vertically mirrored blit starts at the reflected row and walks back through memory.
    span.srcStride = mirrorY ? -ptrdiff_t{m_pitch} : ptrdiff_t{m_pitch};
    span.srcStep = mirrorX ? -1 : 1;
    span.x = dx;
    span.y = dy;
    // False when a surface is drawn onto itself, where the pixels read and written can overlap.
    span.vectorOk = dstPixels != m_pixels;
    loops.Run(span, param);
}

void CMemorySurface::DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                         int32_t param) {
    DispatchUnscaled(BlitFamily::Plain, dst, x, y, srcRect, mode, param);
}

void CMemorySurface::DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                              uint32_t mode, int32_t param) {
    DispatchUnscaled(BlitFamily::Alpha, dst, x, y, srcRect, mode, param);
}

// Only Darken, Lighten and Blend have rows in this family; BlendAdd would need an Add row too, so
// it draws nothing.
void CMemorySurface::DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                             uint32_t mode, int32_t param) {
    DispatchUnscaled(BlitFamily::Rule, dst, x, y, srcRect, mode, param);
}
