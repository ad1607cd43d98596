// The scaled dispatchers: BltStretch, AlphaBltStretch and RuleBltStretch of
// memory surfaces.
#include <algorithm>
#include <vector>

#include "graphics/loop_table.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"

namespace {

// The stepping tables of one call, reused by the thread's later calls (the
// raster blits make one stretched blit per line).
struct StretchTables {
    std::vector<int32_t> columns;
    std::vector<const Pixel32*> rows;
};

StretchTables& Tables() {
    thread_local StretchTables tables;
    return tables;
}

}  // namespace

void CMemorySurface::DispatchStretch(BlitFamily family, CSurface& dst, const Rect& dstRect,
                                     const Rect& srcRect, uint32_t mode, int32_t param) {
    const Rect& clip = dst.GetClipRect();
    if (clip.left >= dstRect.right || clip.top >= dstRect.bottom || dstRect.left >= clip.right ||
        dstRect.top >= clip.bottom)
        return;
    const int64_t dw = int64_t{dstRect.right} - dstRect.left;
    const int64_t dh = int64_t{dstRect.bottom} - dstRect.top;
    const int64_t sw = int64_t{srcRect.right} - srcRect.left;
    const int64_t sh = int64_t{srcRect.bottom} - srcRect.top;
    if (dw < 1 || dh < 1 || sw < 1 || sh < 1) return;
    if (dw == sw && dh == sh) {
        // Equal sizes are this class's unscaled blit, not the actual class's.
        DispatchUnscaled(family, dst, dstRect.left, dstRect.top, srcRect, mode, param);
        return;
    }

    Pixel32* const dstPixels = dst.GetPixels();
    if (!dstPixels || !SourceUsable(srcRect)) return;
    const uint32_t base = mode & DrawMode::ModeMask;
    const auto& loops = FindBlitLoops<BlitGeometry::Stretch>(family, base);
    if (!loops.Exists()) return;

    const int64_t left = std::max<int64_t>(dstRect.left, clip.left);
    const int64_t top = std::max<int64_t>(dstRect.top, clip.top);
    const int64_t right = std::min<int64_t>(dstRect.right, clip.right);
    const int64_t bottom = std::min<int64_t>(dstRect.bottom, clip.bottom);
    if (right <= left || bottom <= top) return;
    const auto w = static_cast<int32_t>(right - left);
    const auto h = static_cast<int32_t>(bottom - top);

    // Destination column i (counted from the rectangle's left) shows source
    // column floor(i * sw / dw), from the right end under MirrorX; rows
    // likewise. Only the columns and rows inside the clip rectangle are
    // worked out.
    const bool mirrorX = (mode & DrawMode::MirrorX) != 0;
    const bool mirrorY = (mode & DrawMode::MirrorY) != 0;
    StretchTables& tables = Tables();
    tables.columns.resize(static_cast<size_t>(w));
    tables.rows.resize(static_cast<size_t>(h));
    for (int32_t i = 0; i < w; ++i) {
        const int64_t step = (left - dstRect.left + i) * sw / dw;
        tables.columns[i] =
            static_cast<int32_t>(mirrorX ? srcRect.right - 1 - step : srcRect.left + step);
    }
    for (int32_t j = 0; j < h; ++j) {
        const int64_t step = (top - dstRect.top + j) * sh / dh;
        const int64_t row = mirrorY ? srcRect.bottom - 1 - step : srcRect.top + step;
        tables.rows[j] = m_pixels + row * m_pitch;
    }

    StretchSpan span;
    span.dst = dstPixels + top * dst.GetPitch() + left;
    span.width = w;
    span.height = h;
    span.dstStride = dst.GetPitch();
    span.columns = tables.columns.data();
    span.rows = tables.rows.data();
    span.x = static_cast<int32_t>(left);
    span.y = static_cast<int32_t>(top);
    span.vectorOk = dstPixels != m_pixels;
    loops.Run(span, param);
}

void CMemorySurface::DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                uint32_t mode, int32_t param) {
    DispatchStretch(BlitFamily::Plain, dst, dstRect, srcRect, mode, param);
}

void CMemorySurface::DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                     uint32_t mode, int32_t param) {
    DispatchStretch(BlitFamily::Alpha, dst, dstRect, srcRect, mode, param);
}

void CMemorySurface::DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                    uint32_t mode, int32_t param) {
    DispatchStretch(BlitFamily::Rule, dst, dstRect, srcRect, mode, param);
}
