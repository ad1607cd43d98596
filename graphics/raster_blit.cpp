// The raster blits: a picture drawn as a stack of one-pixel lines, each moved
// along a cosine wave, widened, slanted and jittered, and each picking its
// source line from a second cosine wave. Every drawn line is one stretched
// blit of the family, so modes and back-ends behave as there.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/math_tables.h"
#include "graphics/loop_table.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"

uint32_t g_rasterJitterState = 1;

namespace {

// Which way the lines run: rows (the X forms) or columns (the Y forms).
enum class Lines { Rows, Columns };

constexpr int64_t kJitterReach = 65536;

using Wide = __int128;

// Positions are worked out wide, so that no value of the ten overflows, and
// only the rectangles handed on are cut to 32 bits.
int32_t Saturate32(Wide value) {
    return static_cast<int32_t>(std::clamp<Wide>(value, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

int64_t Abs(int64_t v) {
    return v < 0 ? -v : v;
}

int32_t NextJitter() {
    g_rasterJitterState = g_rasterJitterState * 214013u + 2531011u;
    return static_cast<int32_t>((g_rasterJitterState >> 16) & 0x7FFF);
}

// wave(A, phi) = (A x cos(phi) + 512) >> 10, the phase wrapping as 32-bit
// sums do and then taken modulo a turn.
int64_t Wave(int64_t amplitude, int32_t phase, int32_t frequency, int64_t line) {
    const uint32_t phi = static_cast<uint32_t>(phase) +
                         8u * static_cast<uint32_t>(frequency) * static_cast<uint32_t>(line);
    return (amplitude * g_cosTable[phi & 0xFFFF] + 512) >> 10;
}

int64_t Jitter(const RasterParams& r) {
    if (r.jitterAmplitude <= 0) return 0;
    if (r.jitterPercent < NextJitter() % 100) return 0;
    const int64_t range = 2 * int64_t{r.jitterAmplitude};
    return NextJitter() % range - r.jitterAmplitude;
}

// One raster blit of S onto D. Lines run along the "along" axis (rows for the
// X forms, columns for the Y forms); each is a one-pixel strip that extends
// across the picture.
//
// A line whose position lies outside the destination's clip rectangle
// draws nothing, but it may still use jitter numbers. Without jitter the
// walk starts at the first line that can draw and ends after the last (the
// row counter, the pick accumulator and the slant are stepped there in one
// go). With jitter the lines around the visible ones are walked too, so the
// generator advances as a full walk would; only a pick amplitude in the tens
// of thousands, which would take seconds per frame to walk, is cut to
// kJitterReach lines each side.
//
// Every one of the eighteen forms comes here. An unscaled form is the
// stretched one onto a rectangle of the source's size, and a stretched form
// whose sizes are equal draws that same walk.
void Raster(CSurface& src, BlitFamily family, Lines lines, CSurface& dst, const Rect& dstRect,
            const Rect& srcRect, const RasterParams& r, uint32_t mode, int32_t param) {
    const bool columns = lines == Lines::Columns;
    const auto drawLine = kBlitFamilyCalls[static_cast<size_t>(family)].stretch;
    const int64_t dAcross0 = columns ? dstRect.top : dstRect.left;
    const int64_t dAlong0 = columns ? dstRect.left : dstRect.top;
    const int64_t dAcross =
        columns ? int64_t{dstRect.bottom} - dstRect.top : int64_t{dstRect.right} - dstRect.left;
    const int64_t dAlong =
        columns ? int64_t{dstRect.right} - dstRect.left : int64_t{dstRect.bottom} - dstRect.top;
    const int64_t sAcross0 = columns ? srcRect.top : srcRect.left;
    const int64_t sAcross1 = columns ? srcRect.bottom : srcRect.right;
    const int64_t sAlong0 = columns ? srcRect.left : srcRect.top;
    const int64_t sAlong1 = columns ? srcRect.right : srcRect.bottom;
    const int64_t sAlong = sAlong1 - sAlong0;
    if (dAcross < 1 || dAlong < 1 || sAcross1 - sAcross0 < 1 || sAlong < 1) return;

    // The flip along the lines is done by the line order; the flip across
    // them stays in the mode word and mirrors every line.
    const uint32_t flipAlong = columns ? DrawMode::MirrorX : DrawMode::MirrorY;
    const bool flipped = (mode & flipAlong) != 0;
    const uint32_t lineMode = mode & ~flipAlong;
    const int64_t pick = r.pickAmplitude;
    const int64_t counterStart = flipped ? sAlong1 + pick - 1 : sAlong0 - pick;
    const int64_t counterStep = flipped ? -1 : 1;

    const int64_t slantStep = Abs(int64_t{r.slant} * dAcross);
    const int64_t slantPeriod = dAlong * 256;
    const int64_t slantSign = r.slant >= 1 ? 1 : -1;
    const int64_t slantStart = int64_t{r.slant} * dAcross / -512;
    const int64_t margin = r.stretchMargin;

    const int64_t first = dAlong0 - pick;
    const int64_t last = dAlong0 + dAlong + pick - 1;
    // Lines that may touch the clip rectangle; a half-resolution source halves
    // the coordinates, so its range is twice as large.
    const Rect& clip = dst.GetClipRect();
    const int64_t scale = src.IsHalf() ? 2 : 1;
    const int64_t reachLow = (columns ? clip.left : clip.top) * scale - 1;
    const int64_t reachHigh = (columns ? clip.right : clip.bottom) * scale + 1;
    const int64_t slack = r.jitterAmplitude > 0 ? kJitterReach : 0;
    const int64_t begin = std::max(first, reachLow - slack);
    const int64_t end = std::min(last, reachHigh + slack);
    if (begin > end) return;

    // State after the lines before `begin`.
    const Wide skipped = Wide{begin - first};
    const Wide moved = skipped * sAlong;
    int64_t counter =
        static_cast<int64_t>(Wide{counterStart} + Wide{counterStep} * (moved / dAlong));
    int64_t pickSum = static_cast<int64_t>(moved % dAlong);
    const Wide slantTotal = skipped * slantStep;
    Wide slant = Wide{slantStart} + Wide{slantSign} * (slantTotal / slantPeriod);
    Wide slantSum = slantTotal % slantPeriod;

    for (int64_t line = begin; line <= end; ++line) {
        const int64_t source = counter - Wave(pick, r.pickPhase, r.pickFrequency, line);
        if (source >= sAlong0 && source < sAlong1) {
            Wide start = slant + dAcross0 -
                         Wave(r.shiftAmplitude, r.shiftPhase, r.shiftFrequency, line) - margin;
            start += Jitter(r);
            if (line >= reachLow && line <= reachHigh) {
                const int32_t a0 = Saturate32(start);
                const int32_t a1 = Saturate32(start + dAcross + 2 * margin);
                const int32_t l0 = Saturate32(line);
                const int32_t l1 = Saturate32(line + 1);
                const auto s0 = static_cast<int32_t>(source);
                const Rect dstLine = columns ? Rect{l0, a0, l1, a1} : Rect{a0, l0, a1, l1};
                const Rect srcLine = columns ? Rect{s0, srcRect.top, s0 + 1, srcRect.bottom}
                                             : Rect{srcRect.left, s0, srcRect.right, s0 + 1};
                (src.*drawLine)(dst, dstLine, srcLine, lineMode, param);
            }
        }
        pickSum += sAlong;
        if (pickSum >= dAlong) {
            counter += counterStep * (pickSum / dAlong);
            pickSum %= dAlong;
        }
        slantSum += slantStep;
        if (slantSum >= slantPeriod) {
            slant += slantSign * (slantSum / slantPeriod);
            slantSum %= slantPeriod;
        }
    }
}

// The destination rectangle of an unscaled form: the source's size at (x, y).
Rect Placed(int32_t x, int32_t y, const Rect& srcRect) {
    return Rect{x, y, Saturate32(Wide{x} + srcRect.right - srcRect.left),
                Saturate32(Wide{y} + srcRect.bottom - srcRect.top)};
}

}  // namespace

void CSurface::RasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                 const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Plain, Lines::Rows, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::RasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                          const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Plain, Lines::Rows, dst, Placed(x, y, srcRect), srcRect, raster, mode,
           param);
}

void CSurface::RasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                               uint32_t mode, int32_t param) {
    RasterXBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}

void CSurface::RasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                 const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Plain, Lines::Columns, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::RasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                          const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Plain, Lines::Columns, dst, Placed(x, y, srcRect), srcRect, raster,
           mode, param);
}

void CSurface::RasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                               uint32_t mode, int32_t param) {
    RasterYBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}

void CSurface::AlphaRasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                      const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Alpha, Lines::Rows, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::AlphaRasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                               const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Alpha, Lines::Rows, dst, Placed(x, y, srcRect), srcRect, raster, mode,
           param);
}

void CSurface::AlphaRasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                                    uint32_t mode, int32_t param) {
    AlphaRasterXBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}

void CSurface::AlphaRasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                      const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Alpha, Lines::Columns, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::AlphaRasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                               const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Alpha, Lines::Columns, dst, Placed(x, y, srcRect), srcRect, raster,
           mode, param);
}

void CSurface::AlphaRasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                                    uint32_t mode, int32_t param) {
    AlphaRasterYBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}

void CSurface::RuleRasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                     const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Rule, Lines::Rows, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::RuleRasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                              const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Rule, Lines::Rows, dst, Placed(x, y, srcRect), srcRect, raster, mode,
           param);
}

void CSurface::RuleRasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                                   uint32_t mode, int32_t param) {
    RuleRasterXBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}

void CSurface::RuleRasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                     const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Rule, Lines::Columns, dst, dstRect, srcRect, raster, mode, param);
}

void CSurface::RuleRasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                              const RasterParams& raster, uint32_t mode, int32_t param) {
    Raster(*this, BlitFamily::Rule, Lines::Columns, dst, Placed(x, y, srcRect), srcRect, raster,
           mode, param);
}

void CSurface::RuleRasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                                   uint32_t mode, int32_t param) {
    RuleRasterYBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, raster, mode, param);
}
