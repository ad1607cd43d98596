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

// Full red, green and blue with a zero top byte: what Lighten writes at full strength.
constexpr Pixel32 kWhite = 0x00FFFFFF;

// Whether the destination pixel at (x, y) takes the source at this level. The table repeats every
// four pixels both ways; masking the unsigned value also works for negative positions, so -1 and
// -5 both use entry 3. Callers pass 64-bit sums, so position plus offset cannot overflow.
bool Dithered(int32_t level, int64_t x, int64_t y) {
    return level >= kDitherTable[static_cast<uint64_t>(y) & 3][static_cast<uint64_t>(x) & 3];
}

}  // namespace

// --- Unscaled -----------------------------------------------------------------

void CSurface::SpanBltCopy(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, op::Copy{});
}

void CSurface::SpanBltFill(const UnscaledSpan& span, int32_t param) {
    // Here param holds the bits of a colour rather than a strength, so no clamp applies and
    // negative values are ordinary colours.
    BlitUnscaled(span, op::Fill{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltGrey(const UnscaledSpan& span, int32_t) {
    // The unscaled loops use a different grey formula from the scaled and quad ones, which take
    // GreyNoAlpha. Darken, Tint and GreyTint differ in the same way, so the geometries are not
    // interchangeable.
    BlitUnscaled(span, op::GreyKeepAlpha{});
}

void CSurface::SpanBltHalfColor(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::HalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltInvert(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, op::InvertColour{});
}

// Copies a share of the source pixels that grows with param and leaves the other destination
// pixels alone. The level is param / 16 rounded down: below 16 nothing is copied, from 240 up
// everything is.
void CSurface::SpanBltDither(const UnscaledSpan& span, int32_t param) {
    const int32_t level = param >> 4;
    if (level <= 0) return;
    if (level >= 15) return SpanBltCopy(span, param);
    for (int32_t j = 0; j < span.height; ++j) {
        Pixel32* d = span.dst + j * span.dstStride;
        const Pixel32* s = span.src + j * span.srcStride;
        // The pattern follows the destination position while the source is read through srcStep,
        // so mirroring flips the picture but not the pattern. With a step of -1, column 2 reads
        // s[-2], two pixels left of the first one read.
        for (int32_t i = 0; i < span.width; ++i)
            if (Dithered(level, int64_t{span.x} + i, int64_t{span.y} + j))
                d[i] = s[i * span.srcStep];
    }
}

void CSurface::SpanBltDarken(const UnscaledSpan& span, int32_t param) {
    // Zero is not a no-op here: the block must turn black, so every pixel is written. The
    // unchanged picture is at the other end, 256.
    if (param <= 0) return BlitUnscaled(span, op::Fill{0});
    if (param >= 256) return SpanBltCopy(span, param);
    BlitUnscaled(span, op::ScaleKeepAlpha{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltLighten(const UnscaledSpan& span, int32_t param) {
    // The reverse of Darken: 0 is the plain copy and 256 gives white. LiftSource is built only
    // with 1 to 255.
    if (param <= 0) return SpanBltCopy(span, param);
    if (param >= 256) return BlitUnscaled(span, op::Fill{kWhite});
    BlitUnscaled(span, op::LiftSource{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltHalf(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, op::HalfSource{});
}

// Opacity in 1/256: 0 leaves the destination, 256 replaces it, and exactly 128 uses the Half
// formula. Other values pass their complement to Blend, so 64 gives 192. SpanBltQuadBlend has the
// same shortcut, the scaled version does not.
void CSurface::SpanBltBlend(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanBltCopy(span, param);
    if (param == 128) return SpanBltHalf(span, param);
    BlitUnscaled(span, op::Blend{static_cast<uint32_t>(256 - param)});
}

void CSurface::SpanBltAdd(const UnscaledSpan& span, int32_t param) {
    // Adding nothing leaves the destination as it is, so unlike Lighten this returns without
    // copying.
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
    // A zero colour brightens nothing, but the source still has to reach the destination, hence a
    // copy and not a return.
    if (param == 0) return SpanBltCopy(span, param);
    BlitUnscaled(span, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltTintAdd(const UnscaledSpan& span, int32_t param) {
    // Here a zero colour means nothing to add, so the destination is left alone. TintSub has no
    // such shortcut and runs its formula for zero too.
    if (param == 0) return;
    BlitUnscaled(span, op::TintAdd{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltTintSub(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, op::TintSub{static_cast<Pixel32>(param)});
}

namespace {

// Weighted mean with the centre counting 4 and each neighbour 1, rounded down. Centre 100 with
// neighbours 20, 30, 40 and 50 gives (400 + 140) >> 3 = 67. Red and blue are summed in one word: a
// channel sum is at most 8 * 255 = 2040, which needs 11 bits and cannot run from blue into red, 16
// bits higher. The final masks drop the fraction bits that the shift moves below each channel.
Pixel32 BlurPixel(Pixel32 c, Pixel32 u, Pixel32 d, Pixel32 l, Pixel32 r) {
    using pixel_ops::kGreen;
    using pixel_ops::kRedBlue;
    const uint32_t rb = (((c & kRedBlue) << 2) + (u & kRedBlue) + (d & kRedBlue) + (l & kRedBlue) +
                         (r & kRedBlue)) >>
                        3;
    const uint32_t g =
        (((c & kGreen) << 2) + (u & kGreen) + (d & kGreen) + (l & kGreen) + (r & kGreen)) >> 3;
    return (rb & kRedBlue) | (g & kGreen);
}

#ifdef VEMRA_BLIT_SIMD
// Same sum as BlurPixel on eight 16-bit lanes, one channel each. The largest sum, 2040, fits a
// lane, and after the shift no lane exceeds 255, so the later saturating pack changes nothing.
inline __m128i BlurHalf4(__m128i c, __m128i u, __m128i d, __m128i l, __m128i r) {
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(c, 2), _mm_add_epi16(u, d)),
                                      _mm_add_epi16(l, r));
    return _mm_srli_epi16(sum, 3);
}

// Pixels from..to - 1 of a row whose neighbours all exist, four at a time.
int32_t BlurInteriorSse2(Pixel32* out, const Pixel32* up, const Pixel32* row, const Pixel32* down,
                         int32_t from, int32_t to) {
    using blit_rows::Load4;
    // Returns the first pixel not done, so the caller can carry on from there; with fewer than
    // four pixels left it returns `from` unchanged.
    int32_t i = from;
    for (; i + 4 <= to; i += 4) {
        const __m128i c = Load4(row + i), u = Load4(up + i), d = Load4(down + i);
        // Left and right neighbours are the same row loaded one pixel off. The caller must
        // therefore pass from >= 1 and to <= width - 1, or these loads would leave the row.
        const __m128i l = Load4(row + i - 1), r = Load4(row + i + 1);
        const __m128i lo =
            BlurHalf4(simd::Lo16(c), simd::Lo16(u), simd::Lo16(d), simd::Lo16(l), simd::Lo16(r));
        const __m128i hi =
            BlurHalf4(simd::Hi16(c), simd::Hi16(u), simd::Hi16(d), simd::Hi16(l), simd::Hi16(r));
        // The mask clears the alpha byte, which the lanes averaged along with the colours, to
        // match BlurPixel.
        blit_rows::Store4(out + i, _mm_and_si128(_mm_packus_epi16(lo, hi), simd::ColourMask4()));
    }
    return i;
}

VEMRA_AVX2 inline __m256i BlurHalf8(__m256i c, __m256i u, __m256i d, __m256i l, __m256i r) {
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(c, 2), _mm256_add_epi16(u, d)), _mm256_add_epi16(l, r));
    return _mm256_srli_epi16(sum, 3);
}

// Eight-pixel version of BlurInteriorSse2 with the same bounds and return value.
VEMRA_AVX2 int32_t BlurInteriorAvx2(Pixel32* out, const Pixel32* up, const Pixel32* row,
                                    const Pixel32* down, int32_t from, int32_t to) {
    using blit_rows::Load8;
    int32_t i = from;
    for (; i + 8 <= to; i += 8) {
        const __m256i c = Load8(row + i), u = Load8(up + i), d = Load8(down + i);
        const __m256i l = Load8(row + i - 1), r = Load8(row + i + 1);
        const __m256i lo =
            BlurHalf8(simd::Lo16(c), simd::Lo16(u), simd::Lo16(d), simd::Lo16(l), simd::Lo16(r));
        const __m256i hi =
            BlurHalf8(simd::Hi16(c), simd::Hi16(u), simd::Hi16(d), simd::Hi16(l), simd::Hi16(r));
        // The 256-bit pack works within each 128-bit half, so pixel order is restored only if Lo16
        // and Hi16 split each half in the same way.
        blit_rows::Store8(out + i,
                          _mm256_and_si256(_mm256_packus_epi16(lo, hi), simd::ColourMask8()));
    }
    return i;
}
#endif

}  // namespace

// Each pixel becomes (4C + U + D + L + R) >> 3 per channel, alpha 0, with the
// neighbours taken inside the block: at an edge the missing neighbour is
// replaced by the opposite one, and in a block one pixel wide or high, where
// there is no opposite one either, by the centre. The block is read forwards
// from its top-left pixel.
void CSurface::SpanBltBlur(const UnscaledSpan& span, int32_t) {
    const int32_t w = span.width;
    const int32_t h = span.height;
    if (w < 1 || h < 1) return;
    // The vector loops load several pixels before storing any, so when the blocks overlap their
    // result could differ from the pixel-by-pixel order; the scalar path is then used.
    const BlitIsa isa = span.vectorOk ? GetBlitIsa() : BlitIsa::Scalar;
    for (int32_t j = 0; j < h; ++j) {
        const Pixel32* row = span.src + j * span.srcStride;
        // The row above, or below for the first row, or the row itself when it is the only one.
        // srcStride may be negative, which changes the direction in memory but not this logic.
        const Pixel32* up = j > 0 ? row - span.srcStride : (h > 1 ? row + span.srcStride : row);
        const Pixel32* down =
            j < h - 1 ? row + span.srcStride : (h > 1 ? row - span.srcStride : row);
        Pixel32* d = span.dst + j * span.dstStride;
        // Must come before the edge code, which reads row[1] and row[w - 2].
        if (w == 1) {
            d[0] = BlurPixel(row[0], up[0], down[0], row[0], row[0]);
            continue;
        }
        // The left edge has no left neighbour, so the right one counts twice.
        d[0] = BlurPixel(row[0], up[0], down[0], row[1], row[1]);
        int32_t i = 1;
#ifdef VEMRA_BLIT_SIMD
        // The widest loop goes first and each later one resumes at i. For a row of 24 pixels on
        // AVX2, the interior is 1 to 22: eight-pixel steps reach 17, one four-pixel step reaches
        // 21, and the scalar loop does 21 and 22.
        if (isa >= BlitIsa::Avx2) i = BlurInteriorAvx2(d, up, row, down, i, w - 1);
        if (isa != BlitIsa::Scalar) i = BlurInteriorSse2(d, up, row, down, i, w - 1);
#else
        (void)isa;
#endif
        for (; i < w - 1; ++i) d[i] = BlurPixel(row[i], up[i], down[i], row[i - 1], row[i + 1]);
        // Mirror image of the left edge. With w = 2 the interior is empty and this pixel uses
        // row[0] twice.
        d[w - 1] = BlurPixel(row[w - 1], up[w - 1], down[w - 1], row[w - 2], row[w - 2]);
    }
}

// --- Scaled -------------------------------------------------------------------

void CSurface::SpanBltStretchCopy(const StretchSpan& span, int32_t) {
    BlitStretch(span, op::Copy{});
}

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

// Levels and cut-offs are those of SpanBltDither.
void CSurface::SpanBltStretchDither(const StretchSpan& span, int32_t param) {
    const int32_t level = param >> 4;
    if (level <= 0) return;
    if (level >= 15) return SpanBltStretchCopy(span, param);
    for (int32_t j = 0; j < span.height; ++j) {
        Pixel32* d = span.dst + j * span.dstStride;
        const Pixel32* s = span.rows[j];
        // Thresholds go by destination pixel, so an enlarged source pixel is itself dithered
        // instead of being drawn or skipped as one block. The columns table supplies the source
        // position, already including the scaling.
        for (int32_t i = 0; i < span.width; ++i)
            if (Dithered(level, int64_t{span.x} + i, int64_t{span.y} + j))
                d[i] = s[span.columns[i]];
    }
}

void CSurface::SpanBltStretchDarken(const StretchSpan& span, int32_t param) {
    // As in the unscaled version, zero strength still writes the whole block.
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
    // Returns before either lookup table of the span is used.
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
    // The scaled copy keeps the geometry; returning would leave the old destination visible.
    if (param == 0) return SpanBltStretchCopy(span, param);
    BlitStretch(span, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchTintAdd(const StretchSpan& span, int32_t param) {
    // Uses Tint1Add instead of the TintAdd of the other two geometries and has no early return for
    // zero, so even a zero colour goes through the formula for each pixel.
    BlitStretch(span, op::Tint1Add{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltStretchTintSub(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::Tint1Sub{static_cast<Pixel32>(param)});
}

// --- Quadrilateral ------------------------------------------------------------

void CSurface::SpanBltQuadCopy(const QuadArgs& quad, int32_t) {
    // The mode functions below differ only in the formula; the walk over the spans belongs to
    // BlitQuad.
    BlitQuad(quad, op::Copy{});
}

void CSurface::SpanBltQuadFill(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::Fill{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadGrey(const QuadArgs& quad, int32_t) {
    BlitQuad(quad, op::GreyNoAlpha{});
}

void CSurface::SpanBltQuadHalfColor(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::HalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadInvert(const QuadArgs& quad, int32_t) {
    BlitQuad(quad, op::InvertWhole{});
}

void CSurface::SpanBltQuadDarken(const QuadArgs& quad, int32_t param) {
    // Blackens only what BlitQuad covers, not the clip rectangle as a whole.
    if (param <= 0) return BlitQuad(quad, op::Fill{0});
    if (param >= 256) return SpanBltQuadCopy(quad, param);
    BlitQuad(quad, op::ScaleNoAlpha{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadLighten(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return SpanBltQuadCopy(quad, param);
    if (param >= 256) return BlitQuad(quad, op::Fill{kWhite});
    BlitQuad(quad, op::LiftSource{static_cast<uint32_t>(param)});
}

void CSurface::SpanBltQuadHalf(const QuadArgs& quad, int32_t) {
    BlitQuad(quad, op::HalfSource{});
}

void CSurface::SpanBltQuadBlend(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanBltQuadCopy(quad, param);
    // Tested after both clamps and before Blend is built, so exactly 128 takes the Half formula
    // and 127 or 129 go through Blend.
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
    // Falls back to the quad copy, so the picture is still drawn when there is nothing to
    // brighten.
    if (param == 0) return SpanBltQuadCopy(quad, param);
    BlitQuad(quad, op::BrightSource{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadTintAdd(const QuadArgs& quad, int32_t param) {
    // Leaves the destination untouched for a zero colour, like the unscaled version and unlike the
    // scaled one.
    if (param == 0) return;
    BlitQuad(quad, op::TintAdd{static_cast<Pixel32>(param)});
}

void CSurface::SpanBltQuadTintSub(const QuadArgs& quad, int32_t param) {
    // The whole of param is the colour, so there is no strength to clamp, and zero is passed on
    // like any other value.
    BlitQuad(quad, op::TintSub{static_cast<Pixel32>(param)});
}
