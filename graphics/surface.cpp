/*
 * Holds surface code that works on rectangles and coordinates rather than pixels: whole-surface
 * calls, clipping, frames made of lines, and the edge scan for quads. The whole-surface calls
 * build a rectangle and forward to the general operation. ScanQuadEdge passes the chosen steps of
 * an edge to VisitSpan, which widens the row's span. Sums that may leave 32 bits are made in 64,
 * then saturated for rectangles and wrapped for spans.
 */
#include "graphics/surface.h"

#include <algorithm>
#include <limits>

#include "graphics/bitmap_info.h"
#include "graphics/draw_mode.h"

namespace {

int32_t Saturate32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Rounds toward minus infinity, as the arithmetic shifts of the fixed-point
// walk do.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so a remainder with unlike signs needs one less: -1 /
    // 65536 is 0, but the floor is -1.
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Both tests run, so the first point in a fresh row sets both ends, provided the row starts with
// xLeft above and xRight below it. On equal x the earlier point keeps its source position.
void VisitSpan(QuadSpan& span, int64_t x, int64_t u, int64_t v) {
    // The walk keeps 32-bit positions; the casts wrap as its sums did.
    const auto xi = static_cast<int32_t>(x);
    if (xi < span.xLeft) {
        span.xLeft = xi;
        span.uLeft = static_cast<int32_t>(u);
        span.vLeft = static_cast<int32_t>(v);
    }
    if (xi > span.xRight) {
        span.xRight = xi;
        span.uRight = static_cast<int32_t>(u);
        span.vRight = static_cast<int32_t>(v);
    }
}

}  // namespace

// Uses the virtual, logical size, which may differ from the stored m_width and m_height that the
// fills and clip calls use.
void CSurface::BltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param) {
    Blt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, mode, param);
}

void CSurface::AlphaBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param) {
    AlphaBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, mode, param);
}

void CSurface::RuleBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param) {
    RuleBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, mode, param);
}

void CSurface::SetPixelsFromDIBWhole(const BitmapInfo& info, const void* bits, int32_t x,
                                     int32_t y) {
    SetPixelsFromDIB(info, bits, x, y, Rect{0, 0, info.header.biWidth, info.header.biHeight});
}

void CSurface::SetClipRect(const Rect* rect) {
    if (rect)
        SetClip(rect->left, rect->top, rect->right, rect->bottom);
    else
        SetClip(0, 0, m_width, m_height);
}

// Clamped to the size at the time of the call; a later SetWidth or SetHeight does not adjust it.
void CSurface::SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_clip = Rect{std::max(left, 0), std::max(top, 0), std::min(right, m_width),
                  std::min(bottom, m_height)};
}

bool CSurface::ClipBlt(int32_t& x, int32_t& y, Rect& srcRect, const Rect& clip) {
    // The starting position and size are kept because x, y and srcRect change below while the
    // right and bottom trims still need the old values. Source 0 to 50 at x = -10 with clip 0 to
    // 30 becomes source 10 to 40 at x = 0.
    const int64_t x0 = x;
    const int64_t y0 = y;
    const int64_t w = int64_t{srcRect.right} - srcRect.left;
    const int64_t h = int64_t{srcRect.bottom} - srcRect.top;
    if (clip.left >= x0 + w || clip.top >= y0 + h || x0 >= clip.right || y0 >= clip.bottom)
        return false;
    if (x0 < clip.left) {
        srcRect.left = Saturate32(srcRect.left + (clip.left - x0));
        x = clip.left;
    }
    if (y0 < clip.top) {
        srcRect.top = Saturate32(srcRect.top + (clip.top - y0));
        y = clip.top;
    }
    if (clip.right < x0 + w) srcRect.right = Saturate32(srcRect.right + (clip.right - (x0 + w)));
    if (clip.bottom < y0 + h)
        srcRect.bottom = Saturate32(srcRect.bottom + (clip.bottom - (y0 + h)));
    return true;
}

void CSurface::FillRectR(const Rect* rect, Pixel32 colour, uint32_t mode, int32_t param) {
    const Rect r = rect ? *rect : Rect{0, 0, m_width, m_height};
    FillRect(r.left, r.top, r.right, r.bottom, colour, mode, param);
}

void CSurface::FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                         uint32_t mode, int32_t param) {
    const int32_t lastX = Saturate32(int64_t{right} - 1);
    const int32_t lastY = Saturate32(int64_t{bottom} - 1);
    // The horizontal lines own the corners, so the vertical ones start a row lower and end a row
    // higher. For 0 to 10 they cover rows 1 to 8, and no pixel is drawn twice, which matters in
    // modes that mix with the destination.
    const int32_t innerTop = Saturate32(int64_t{top} + 1);
    const int32_t innerBottom = Saturate32(int64_t{bottom} - 2);
    HLine(left, lastX, top, colour, mode, param);
    HLine(left, lastX, lastY, colour, mode, param);
    VLine(left, innerTop, innerBottom, colour, mode, param);
    VLine(lastX, innerTop, innerBottom, colour, mode, param);
}

void CSurface::FrameRectR(const Rect* rect, Pixel32 colour, uint32_t mode, int32_t param) {
    const Rect r = rect ? *rect : Rect{0, 0, m_width, m_height};
    FrameRect(r.left, r.top, r.right, r.bottom, colour, mode, param);
}

// The edge is walked one step per pixel along its longer axis, the other
// coordinate and the source position in fixed point. Of the steps that land
// in one row only the first and the last can become that row's extremes (x
// moves monotonically), so each row is entered with those two alone: the
// table ends exactly as a full walk leaves it, and an edge millions of
// pixels long (a projection gone wild) costs no more than the rows it
// crosses.
void CSurface::ScanQuadEdge(QuadSpan* spans, int32_t rowCount, int32_t x0, int32_t y0, int32_t x1,
                            int32_t y1, int32_t u0, int32_t v0, int32_t u1, int32_t v1) {
    if (!spans || rowCount < 1) return;
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const int64_t sx = dx < 0 ? -1 : 1;
    const int64_t sy = dy < 0 ? -1 : 1;
    // A zero length counts as 1, which avoids dividing by zero and makes an edge of no length
    // still visit its start point.
    const int64_t adx = dx == 0 ? 1 : (dx < 0 ? -dx : dx);
    const int64_t ady = dy == 0 ? 1 : (dy < 0 ? -dy : dy);
    const int64_t uStart = int64_t{u0} * 256;
    const int64_t vStart = int64_t{v0} * 256;
    const int64_t du256 = (int64_t{u1} - u0) * 256;
    const int64_t dv256 = (int64_t{v1} - v0) * 256;

    if (adx >= ady) {
        const int64_t yStart = int64_t{y0} * 65536;
        // y is in 65536ths of a row. As adx is at least ady, a step moves at most one row, so no
        // row is jumped over.
        const int64_t yStep = dy * 65536 / adx;
        const int64_t du = dx == 0 ? 0 : du256 / (dx < 0 ? -dx : dx);
        const int64_t dv = dx == 0 ? 0 : dv256 / (dx < 0 ? -dx : dx);
        const int64_t lastK = adx - 1;
        auto visit = [&](int64_t row, int64_t k) {
            VisitSpan(spans[row], int64_t{x0} + k * sx, uStart + k * du, vStart + k * dv);
        };
        // Happens for a level edge and also for a very flat one: dy = 1 over 100000 pixels gives
        // 65536 / 100000 = 0. It must return here, because the row search below divides by yStep.
        if (yStep == 0) {
            const int64_t row = FloorDiv(yStart, 65536);
            if (row < 0 || row >= rowCount) return;
            visit(row, 0);
            if (lastK > 0) visit(row, lastK);
            return;
        }
        const int64_t rowA = FloorDiv(yStart, 65536);
        const int64_t rowB = FloorDiv(yStart + lastK * yStep, 65536);
        // Keeps the row index inside the table; an edge wholly above or below it leaves first
        // greater than last and the loop does not run.
        const int64_t first = std::max<int64_t>(std::min(rowA, rowB), 0);
        const int64_t last = std::min<int64_t>(std::max(rowA, rowB), rowCount - 1);
        for (int64_t row = first; row <= last; ++row) {
            const int64_t low = row * 65536;   // first y of the row
            const int64_t high = low + 65536;  // first y of the next
            int64_t kFirst;
            int64_t kLast;
            if (yStep > 0) {
                // For an edge from (0, 0) to (4, 2) the step is 32768, and row 1 gets kFirst =
                // 65536 / 32768 = 2 and kLast = 131071 / 32768 = 3.
                kFirst = -FloorDiv(-(low - yStart), yStep);  // ceil((low - yStart) / step)
                kLast = FloorDiv(high - 1 - yStart, yStep);
            } else {
                const int64_t step = -yStep;
                // Moving up, the row begins just after y leaves the next row. From (0, 2) to (4,
                // 0), row 1 gets kFirst = 0 + 1 = 1 and kLast = 65536 / 32768 = 2.
                kFirst = FloorDiv(yStart - high, step) + 1;
                kLast = FloorDiv(yStart - low, step);
            }
            kFirst = std::max<int64_t>(kFirst, 0);
            kLast = std::min(kLast, lastK);
            if (kFirst > kLast) continue;
            visit(row, kFirst);
            if (kLast != kFirst) visit(row, kLast);
        }
    } else {
        const int64_t xStart = int64_t{x0} * 65536;
        const int64_t xStep = dx * 65536 / ady;
        // Cannot be zero: this branch needs ady above adx, which is at least 1.
        const int64_t ddy = dy < 0 ? -dy : dy;
        const int64_t du = du256 / ddy;
        const int64_t dv = dv256 / ddy;
        // Rows y0 + k * sy for k below ady; only those inside the table matter.
        int64_t kFirst = sy > 0 ? -int64_t{y0} : int64_t{y0} - (rowCount - 1);
        // With y0 = -3 going down and 10 rows, k runs from 3 to 12 and reaches rows 0 to 9, if the
        // edge is long enough.
        int64_t kLast = sy > 0 ? int64_t{rowCount} - 1 - y0 : int64_t{y0};
        kFirst = std::max<int64_t>(kFirst, 0);
        kLast = std::min(kLast, ady - 1);
        for (int64_t k = kFirst; k <= kLast; ++k) {
            const int64_t row = int64_t{y0} + k * sy;
            // One step is one row here, so each row gets a single point that may widen either end
            // of its span.
            VisitSpan(spans[row], FloorDiv(xStart + k * xStep, 65536), uStart + k * du,
                      vStart + k * dv);
        }
    }
}
