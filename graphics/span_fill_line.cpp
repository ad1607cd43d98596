// The fill and line loops. Fills and lines draw one colour c; their Blend has
// no shortcut at 128, unlike the unscaled blit's. Of the two-colour loops only
// the horizontal Add shades from colour0 to colour1; the others draw colour0.
#include <cstdint>

#include "graphics/blit_fill.h"
#include "graphics/blit_plain_ops.h"
#include "graphics/surface.h"

namespace op = blit_ops;
using pixel_ops::kDitherTable;

namespace {

// --- Horizontal and vertical runs -------------------------------------------

template <class Op>
void Run(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 c, const Op& f) {
    // A pitch of 1 makes the run horizontal and a row pitch makes it vertical; a count of zero or
    // less draws nothing.
    for (int32_t k = 0; k < count; ++k) {
        // The index widens to ptrdiff_t before the multiplication, so a long vertical run does not
        // overflow int32_t.
        Pixel32& d = dst[k * pitch];
        d = f(d, c);
    }
}

// Calls `run` with the formula of a mode over a run of colour c; Blend, Add
// and Sub apply their clamps here.
template <class RunFn>
void CopyRun(RunFn run, Pixel32 c) {
    // Fill carries the colour itself, so the mode needs no parameter and no clamp.
    run(op::Fill{c});
}

// Takes neither colour nor parameter: the formula gets the colour per pixel through the loop that
// `run` wraps.
template <class RunFn>
void HalfRun(RunFn run) {
    run(op::HalfSource{});
}

// p is an opacity in 1/256. At 0 or below nothing is drawn, at 256 or above the colour simply
// replaces the destination, and in between Blend receives the complement: p = 64 gives 192. The
// two clamps keep that argument within 1 to 255, so the cast to unsigned never sees a negative
// value.
template <class RunFn>
void BlendRun(RunFn run, Pixel32 c, int32_t p) {
    if (p <= 0) return;
    if (p >= 256) return run(op::Fill{c});
    run(op::Blend{static_cast<uint32_t>(256 - p)});
}

// p scales what is added, in 1/256. The ends are settled before the loop starts: nothing at 0 or
// below, the unscaled formula from 256 up, so AddScaled is built only with 1 to 255.
template <class RunFn>
void AddRun(RunFn run, int32_t p) {
    if (p <= 0) return;
    if (p >= 256) return run(op::AddWhole{});
    run(op::AddScaled{static_cast<uint32_t>(p)});
}

// Same clamps as AddRun. The early return at 0 means the destination is not even read.
template <class RunFn>
void SubRun(RunFn run, int32_t p) {
    if (p <= 0) return;
    if (p >= 256) return run(op::SubWhole{});
    run(op::SubScaled{static_cast<uint32_t>(p)});
}

// --- The line walk ------------------------------------------------------------

using Wide = __int128;

// Division rounding towards minus infinity, for b other than 0. C++ truncates towards zero, so the
// quotient is lowered by one when there is a remainder and the signs differ: -1 / 4 truncates to 0
// and becomes -1, while -8 / 4 stays -2.
Wide FloorDiv(Wide a, Wide b) {
    const Wide q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Walks the points of a line from (x0, y0) to (x1, y1) with the integer error
// term of the engine's lines: along the longer axis one step per point, the
// other coordinate moving when the error reaches half the point count. Points
// before the first one inside the clip rectangle are stepped over, and the
// line ends at the first point after that which lies outside. Both
// coordinates move monotonically, so the first inside point is found by
// bisection over the step count instead of by stepping: a line from far
// outside costs no more than its visible part.
template <class Plot>
void WalkLine(const LineArgs& line, Plot plot) {
    const Rect& c = line.clip;
    // An empty clip rectangle contains no point, so the search below would be wasted.
    if (c.left >= c.right || c.top >= c.bottom) return;
    // Differences are taken in 64 bits because two int32_t ends can lie further apart than int32_t
    // holds. On a tie, as in an exact diagonal or a single point, y is the major axis. Either way
    // db <= da, which the error step in the loop relies on.
    const bool xMajor = [&] {
        const int64_t dx = int64_t{line.x1} - line.x0;
        const int64_t dy = int64_t{line.y1} - line.y0;
        return (dy < 0 ? -dy : dy) < (dx < 0 ? -dx : dx);
    }();
    // Work along the major axis a and the minor axis b.
    const int64_t a0 = xMajor ? line.x0 : line.y0;
    const int64_t b0 = xMajor ? line.y0 : line.x0;
    const int64_t a1 = xMajor ? line.x1 : line.y1;
    const int64_t b1 = xMajor ? line.y1 : line.x1;
    const int64_t da = a1 > a0 ? a1 - a0 : a0 - a1;
    const int64_t db = b1 > b0 ? b1 - b0 : b0 - b1;
    const int64_t sa = a1 < a0 ? -1 : 1;
    const int64_t sb = b1 < b0 ? -1 : 1;
    // The bounds are half open: aHigh and bHigh are the first positions outside.
    const int64_t aLow = xMajor ? c.left : c.top, aHigh = xMajor ? c.right : c.bottom;
    const int64_t bLow = xMajor ? c.top : c.left, bHigh = xMajor ? c.bottom : c.right;
    // Half the point count, rounded down. For a line from (0, 0) to (4, 2), da is 4, db is 2 and
    // the threshold is 2, which gives (0,0), (1,1), (2,1), (3,2), (4,2).
    const int64_t threshold = (da + 1) / 2;
    const int64_t lastStep = da;  // da + 1 points

    // Minor-axis moves after k steps: the error after k steps is
    // k * db - m * da and stays in [threshold - da, threshold).
    auto moves = [&](int64_t k) -> Wide {
        // Both ends coincide: there is one point, no move, and nothing to divide by.
        if (da == 0) return 0;
        // The smallest m that brings k * db - m * da below the threshold, in closed form. With da
        // = 4, db = 2 and threshold 2, k = 1 gives (2 - 2 + 4) / 4 = 1 and k = 3 gives 2, the same
        // moves the loop makes. Both factors can approach 2^32, so the product needs more than 64
        // bits.
        return FloorDiv(Wide{k} * db - threshold + da, da);
    };
    auto majorAt = [&](int64_t k) { return a0 + sa * k; };
    auto minorAt = [&](int64_t k) -> Wide { return Wide{b0} + Wide{sb} * moves(k); };
    // Tests only the side of the clip rectangle through which the line would enter; the far side
    // is left to `inside`. That keeps the answer monotone: once true it stays true for larger k,
    // as bisection needs.
    auto majorReached = [&](int64_t k) { return sa > 0 ? majorAt(k) >= aLow : majorAt(k) < aHigh; };
    auto minorReached = [&](int64_t k) {
        const Wide b = minorAt(k);
        return sb > 0 ? b >= bLow : b < bHigh;
    };
    // Smallest step at which `reached` holds, or lastStep + 1 if it holds at none. The two ends
    // are tested first, which establishes the invariant of the loop; about 32 halvings cover even
    // the longest line.
    auto firstReached = [&](auto reached) {
        if (reached(0)) return int64_t{0};
        if (!reached(lastStep)) return lastStep + 1;
        int64_t lo = 0, hi = lastStep;  // reached(hi) and not reached(lo)
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            (reached(mid) ? hi : lo) = mid;
        }
        return hi;
    };
    // From the later of the two steps on, both entry sides are behind the line. If either is never
    // passed, k0 exceeds lastStep and nothing is drawn.
    const int64_t k0 = std::max(firstReached(majorReached), firstReached(minorReached));
    if (k0 > lastStep) return;

    int64_t a = majorAt(k0);
    const Wide bWide = minorAt(k0);
    // Fits 64 bits: for k up to lastStep the minor coordinate lies between b0 and b1.
    int64_t b = static_cast<int64_t>(bWide);
    // The error the loop would hold had it stepped here from the start point, so skipping the
    // invisible part does not change which pixels are drawn. For da = 4, db = 2, k0 = 3 it is 6 -
    // 2 * 4 = -2.
    int64_t error = static_cast<int64_t>(Wide{k0} * db - moves(k0) * da);
    auto inside = [&] { return a >= aLow && a < aHigh && b >= bLow && b < bHigh; };
    for (int64_t k = k0;; ++k) {
        // Both entry sides are already passed, so a point outside lies beyond a far side and no
        // later point can come back. This also covers a line that misses the rectangle altogether,
        // which stops here at k0.
        if (!inside()) return;
        // Swaps the axes back, so `plot` receives x first whichever axis is major.
        plot(xMajor ? a : b, xMajor ? b : a);
        // Tested after plotting, so the end point is drawn too.
        if (k == lastStep) return;
        a += sa;
        error += db;
        // One subtraction is enough: the error was below the threshold and grew by db, which is at
        // most da.
        if (error >= threshold) {
            b += sb;
            error -= da;
        }
    }
}

template <class Op>
void LineOf(const LineArgs& line, Pixel32 c, const Op& f) {
    // `plot` sees only points inside the clip rectangle, so the rectangle must itself lie within
    // the surface's pixels; no other bounds check is made. The index is computed in 64 bits.
    WalkLine(line, [&](int64_t x, int64_t y) {
        Pixel32& d = line.pixels[y * line.pitch + x];
        d = f(d, c);
    });
}

}  // namespace

// --- Fills --------------------------------------------------------------------

void CSurface::SpanFillCopy(const FillSpan& fill, Pixel32 colour, int32_t) {
    BlitFill(fill, colour, op::Fill{colour});
}

// Draws the colour on a share of the pixels that grows with param and leaves the others untouched.
// Sixteen parameter values share a level: 0 to 15 draw nothing, 100 gives level 6, and 240 or more
// fills solidly.
void CSurface::SpanFillDither(const FillSpan& fill, Pixel32 colour, int32_t param) {
    const int32_t level = param >> 4;
    if (level <= 0) return;
    if (level >= 15) return SpanFillCopy(fill, colour, param);
    for (int32_t j = 0; j < fill.height; ++j) {
        Pixel32* d = fill.dst + j * fill.dstStride;
        // The table is indexed by surface position, not by position in the block, so clipping a
        // fill or splitting it in two does not shift the pattern. The sum is widened before it can
        // overflow, and the unsigned mask also maps negative positions into 0 to 3: -1 gives 3.
        const auto* thresholds = kDitherTable[static_cast<uint64_t>(int64_t{fill.y} + j) & 3];
        for (int32_t i = 0; i < fill.width; ++i)
            if (level >= thresholds[static_cast<uint64_t>(int64_t{fill.x} + i) & 3]) d[i] = colour;
    }
}

void CSurface::SpanFillHalf(const FillSpan& fill, Pixel32 colour, int32_t) {
    BlitFill(fill, colour, op::HalfSource{});
}

void CSurface::SpanFillBlend(const FillSpan& fill, Pixel32 colour, int32_t param) {
    // The generic lambda is instantiated for each formula type, so the mode is chosen once per
    // call and not per pixel. If the clamp returns early, BlitFill is not called.
    BlendRun([&](const auto& f) { BlitFill(fill, colour, f); }, colour, param);
}

void CSurface::SpanFillAdd(const FillSpan& fill, Pixel32 colour, int32_t param) {
    AddRun([&](const auto& f) { BlitFill(fill, colour, f); }, param);
}

void CSurface::SpanFillSub(const FillSpan& fill, Pixel32 colour, int32_t param) {
    SubRun([&](const auto& f) { BlitFill(fill, colour, f); }, param);
}

void CSurface::SpanFillInvert(const FillSpan& fill, Pixel32 colour, int32_t) {
    // Needs no parameter, so there is no case in which it does nothing.
    BlitFill(fill, colour, op::InvertDest{});
}

// --- Horizontal lines ---------------------------------------------------------

void CSurface::SpanHLineCopy(Pixel32* dst, int32_t count, Pixel32 colour, int32_t) {
    CopyRun([&](const auto& f) { Run(dst, count, 1, colour, f); }, colour);
}

void CSurface::SpanHLineHalf(Pixel32* dst, int32_t count, Pixel32 colour, int32_t) {
    HalfRun([&](const auto& f) { Run(dst, count, 1, colour, f); });
}

void CSurface::SpanHLineBlend(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param) {
    BlendRun([&](const auto& f) { Run(dst, count, 1, colour, f); }, colour, param);
}

void CSurface::SpanHLineAdd(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param) {
    AddRun([&](const auto& f) { Run(dst, count, 1, colour, f); }, param);
}

void CSurface::SpanHLineSub(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param) {
    SubRun([&](const auto& f) { Run(dst, count, 1, colour, f); }, param);
}

void CSurface::SpanHLineInvert(Pixel32* dst, int32_t count, Pixel32 colour, int32_t) {
    // The colour still goes to Run, which hands it to every formula; InvertDest itself is built
    // without one.
    Run(dst, count, 1, colour, op::InvertDest{});
}

void CSurface::SpanHLine2Copy(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32,
                              int32_t param) {
    SpanHLineCopy(dst, count, colour0, param);
}

void CSurface::SpanHLine2Half(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32,
                              int32_t param) {
    SpanHLineHalf(dst, count, colour0, param);
}

void CSurface::SpanHLine2Blend(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32,
                               int32_t param) {
    SpanHLineBlend(dst, count, colour0, param);
}

// Shades from colour0 towards colour1 in 1/256 steps; the last pixel stops one
// step short of colour1.
void CSurface::SpanHLine2Add(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                             int32_t param) {
    // Besides skipping empty work, the count test protects the division by count below.
    if (param <= 0 || count <= 0) return;
    int32_t start[3], step[3];
    for (int32_t ch = 0; ch < 3; ++ch) {
        const int32_t shift = 16 - 8 * ch;
        const int32_t c0 = static_cast<int32_t>((colour0 >> shift) & 0xFF);
        const int32_t c1 = static_cast<int32_t>((colour1 >> shift) & 0xFF);
        start[ch] = c0 * 256;
        // Truncation towards zero keeps every shade between the two ends, so the mask below never
        // wraps a channel. From 0 to 255 over 4 pixels the step is 65280 / 4 = 16320, giving 0,
        // 63, 127 and 191. If the count exceeds the difference times 256, the step is 0 and the
        // run keeps colour0's channel.
        step[ch] = (c1 - c0) * 256 / count;
    }
    for (int32_t k = 0; k < count; ++k) {
        Pixel32 c = 0;
        for (int32_t ch = 0; ch < 3; ++ch)
            c |= static_cast<Pixel32>(((start[ch] + int64_t{k} * step[ch]) >> 8) & 0xFF)
                 << (16 - 8 * ch);
        // The fade applies to the shade already interpolated; from 256 up the shade is added
        // whole. Its top byte is 0 before this, since only three channels are assembled.
        if (param < 256) c = pixel_ops::Scale(c, static_cast<uint32_t>(param));
        dst[k] = pixel_ops::AddSat(dst[k], c);
    }
}

void CSurface::SpanHLine2Sub(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32, int32_t param) {
    SpanHLineSub(dst, count, colour0, param);
}

// --- Vertical lines -----------------------------------------------------------

void CSurface::SpanVLineCopy(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                             int32_t) {
    // Differs from the horizontal version only in the pitch given to Run, so a change to a clamp
    // in the helpers reaches both directions.
    CopyRun([&](const auto& f) { Run(dst, count, pitch, colour, f); }, colour);
}

void CSurface::SpanVLineHalf(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                             int32_t) {
    HalfRun([&](const auto& f) { Run(dst, count, pitch, colour, f); });
}

void CSurface::SpanVLineBlend(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                              int32_t param) {
    BlendRun([&](const auto& f) { Run(dst, count, pitch, colour, f); }, colour, param);
}

void CSurface::SpanVLineAdd(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                            int32_t param) {
    AddRun([&](const auto& f) { Run(dst, count, pitch, colour, f); }, param);
}

void CSurface::SpanVLineSub(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                            int32_t param) {
    SubRun([&](const auto& f) { Run(dst, count, pitch, colour, f); }, param);
}

void CSurface::SpanVLineInvert(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                               int32_t) {
    Run(dst, count, pitch, colour, op::InvertDest{});
}

void CSurface::SpanVLine2Copy(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                              Pixel32, int32_t param) {
    SpanVLineCopy(dst, count, pitch, colour0, param);
}

void CSurface::SpanVLine2Half(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                              Pixel32, int32_t param) {
    SpanVLineHalf(dst, count, pitch, colour0, param);
}

void CSurface::SpanVLine2Blend(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                               Pixel32, int32_t param) {
    SpanVLineBlend(dst, count, pitch, colour0, param);
}

void CSurface::SpanVLine2Add(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0, Pixel32,
                             int32_t param) {
    // Unlike SpanHLine2Add this is a plain single-colour Add with the clamps of AddRun.
    SpanVLineAdd(dst, count, pitch, colour0, param);
}

void CSurface::SpanVLine2Sub(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0, Pixel32,
                             int32_t param) {
    SpanVLineSub(dst, count, pitch, colour0, param);
}

// --- General lines ------------------------------------------------------------

void CSurface::SpanLineCopy(const LineArgs& line, Pixel32 colour, int32_t) {
    // LineOf walks and clips the line inside the callback, so a mode that clamps to nothing also
    // skips the search for the first visible point.
    CopyRun([&](const auto& f) { LineOf(line, colour, f); }, colour);
}

void CSurface::SpanLineHalf(const LineArgs& line, Pixel32 colour, int32_t) {
    HalfRun([&](const auto& f) { LineOf(line, colour, f); });
}

void CSurface::SpanLineBlend(const LineArgs& line, Pixel32 colour, int32_t param) {
    BlendRun([&](const auto& f) { LineOf(line, colour, f); }, colour, param);
}

void CSurface::SpanLineAdd(const LineArgs& line, Pixel32 colour, int32_t param) {
    AddRun([&](const auto& f) { LineOf(line, colour, f); }, param);
}

void CSurface::SpanLineSub(const LineArgs& line, Pixel32 colour, int32_t param) {
    SubRun([&](const auto& f) { LineOf(line, colour, f); }, param);
}

void CSurface::SpanLineInvert(const LineArgs& line, Pixel32 colour, int32_t) {
    // Each point of the walk is visited once, so no pixel of a line is inverted twice.
    LineOf(line, colour, op::InvertDest{});
}

void CSurface::SpanLine2Copy(const LineArgs& line, Pixel32 colour0, Pixel32, int32_t param) {
    SpanLineCopy(line, colour0, param);
}

void CSurface::SpanLine2Half(const LineArgs& line, Pixel32 colour0, Pixel32, int32_t param) {
    SpanLineHalf(line, colour0, param);
}

void CSurface::SpanLine2Blend(const LineArgs& line, Pixel32 colour0, Pixel32, int32_t param) {
    SpanLineBlend(line, colour0, param);
}

void CSurface::SpanLine2Add(const LineArgs& line, Pixel32 colour0, Pixel32, int32_t param) {
    // No shading along a general line: the second colour is dropped here.
    SpanLineAdd(line, colour0, param);
}

void CSurface::SpanLine2Sub(const LineArgs& line, Pixel32 colour0, Pixel32, int32_t param) {
    SpanLineSub(line, colour0, param);
}
