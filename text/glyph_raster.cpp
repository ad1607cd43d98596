/*
 * Turns glyph coverage into coloured pixels in steps that callers chain. EmboldenGlyph widens the
 * coverage, BuildGlyphMasks makes an inverted glyph mask and an alpha mask from it, and
 * GradientRows gives one colour per row. CompositeGlyph blends these into a surface, with AVX2 in
 * groups of eight where available and one pixel at a time for the rest. Both paths must compute
 * the same numbers, or a glyph would change look with its column or the processor.
 */
#include "text/glyph_raster.h"

#include <algorithm>

#include "graphics/blit_isa.h"
#include "graphics/simd_pixel.h"
#include "graphics/surface.h"

GlyphCoverageMap EmboldenGlyph(const GlyphCoverageMap& in, int32_t bold) {
    if (bold != 1 && bold != 2) return in;
    GlyphCoverageMap out;
    out.width = in.width + bold;
    out.height = in.height;
    out.levels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int32_t r = 0; r < in.height; ++r) {
        const uint8_t* src = in.levels.data() + static_cast<ptrdiff_t>(r) * in.width;
        uint8_t* dst = out.levels.data() + static_cast<ptrdiff_t>(r) * out.width;
        for (int32_t i = 0; i < out.width; ++i) {
            int32_t sum = 0;
            for (int32_t k = 0; k <= bold; ++k) {
                // Output column i adds input columns i - bold to i, skipping those outside the
                // row. With bold 1 the levels 40, 40 become 40, 64, 40: the middle sum of 80 is
                // cut to full cover.
                const int32_t from = i - k;
                if (from >= 0 && from < in.width) sum += src[from];
            }
            dst[i] = static_cast<uint8_t>(std::min(64, sum));
        }
    }
    return out;
}

GlyphMasks BuildGlyphMasks(const GlyphCoverageMap& in, int32_t outline, int32_t shadow) {
    const int32_t o = std::max(0, outline), s = std::max(0, shadow);
    GlyphMasks m;
    // The outline adds a margin on both sides, the shadow only on the right and below. A 10 x 12
    // glyph with outline 2 and shadow 1 gets masks of 15 x 17, with its own pixels starting at (2,
    // 2).
    m.width = in.width + 2 * o + s;
    m.height = in.height + 2 * o + s;
    const size_t area = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
    m.glyph.assign(area, 255);
    m.edge.assign(area, 0);
    for (int32_t r = 0; r < in.height; ++r) {
        for (int32_t c = 0; c < in.width; ++c) {
            const int32_t v = std::min<int32_t>(64, in.levels[static_cast<size_t>(r * in.width + c)]);
            // Empty pixels keep the initial 255 and 0. They must be skipped, as 256 - 4 x 0 would
            // wrap to 0 in a byte and read as full cover.
            if (v == 0) continue;
            m.glyph[static_cast<size_t>((r + o) * m.width + c + o)] = static_cast<uint8_t>(256 - 4 * v);
            // Level 64 gives edge 255 and glyph 0; level 32 gives 127 and 128; level 1 still gives
            // 3, so covered pixels never have an edge of 0, which the composite takes as
            // untouched.
            const auto e = static_cast<uint8_t>(4 * v - 1);
            // The square of the outline around the pixel, then s copies of it
            // stepped one pixel right and down: the drop shadow.
            for (int32_t step = 0; step <= s; ++step) {
                for (int32_t dy = 0; dy <= 2 * o; ++dy) {
                    uint8_t* row = m.edge.data() + static_cast<ptrdiff_t>(r + dy + step) * m.width + c + step;
                    // Overlapping squares keep the strongest alpha instead of adding up, so the
                    // order in which pixels are visited does not matter.
                    for (int32_t dx = 0; dx <= 2 * o; ++dx) row[dx] = std::max(row[dx], e);
                }
            }
        }
    }
    return m;
}

std::vector<Pixel32> GradientRows(Pixel32 colour, int32_t gradient, int32_t rows) {
    static constexpr int32_t kTop[4] = {0, 0, 64, 128};
    static constexpr int32_t kBottom[4] = {0, -128, -64, 0};
    const int32_t g = gradient >= 0 && gradient <= 3 ? gradient : 0;
    int32_t top[3], bottom[3];
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t channel = static_cast<int32_t>((colour >> (16 - 8 * k)) & 0xFF);
        // The top offsets are never negative and the bottom ones never positive, so each end needs
        // a clamp on one side only.
        top[k] = std::min(255, channel + kTop[g]);
        bottom[k] = std::max(0, channel + kBottom[g]);
    }
    std::vector<Pixel32> out(static_cast<size_t>(std::max(0, rows)));
    for (int32_t r = 0; r < rows; ++r) {
        Pixel32 p = 0;
        for (int32_t k = 0; k < 3; ++k) {
            // Runs from top towards bottom without reaching it, as r stays below rows. Channel 200
            // under setting 2 has top 255 and bottom 136, so four rows give 255, 226, 196 and 166.
            const int32_t v = top[k] + (bottom[k] - top[k]) * r / rows;
            p |= static_cast<Pixel32>(v) << (16 - 8 * k);
        }
        out[static_cast<size_t>(r)] = p;
    }
    return out;
}

namespace {

constexpr uint32_t kRedBlue = 0x00FF00FF, kGreen = 0x0000FF00;

// Each channel c + (d - c) x g / 256, the quotient cut towards zero: the
// same number as (c (256 - g) + d g + (c > d ? 255 : 0)) >> 8, worked on red
// and blue together and green alone. The comparisons borrow from a ninth
// bit set above each channel.
inline Pixel32 GlyphChannels(Pixel32 c, Pixel32 d, uint32_t g) {
    const uint32_t cRb = c & kRedBlue, dRb = d & kRedBlue, cG = c & kGreen, dG = d & kGreen;
    // The extra 1 taken off makes the test strict: for c = d = 5, 0x105 - 5 - 1 = 0xFF and the
    // ninth bit is gone, while c = 6 leaves 0x100. That bit, moved down and multiplied by 255,
    // becomes the rounding term of its own channel.
    const uint32_t rbAbove = ((cRb | 0x01000100u) - dRb - 0x00010001u) & 0x01000100u;
    const uint32_t gAbove = ((cG | 0x00010000u) - dG - 0x00000100u) & 0x00010000u;
    // The weights add up to 256, so a channel reaches at most 255 x 256 + 255 = 65535. That just
    // fits 16 bits, and blue cannot carry into red.
    const uint32_t rb = cRb * (256 - g) + dRb * g + (rbAbove >> 8) * 255;
    const uint32_t green = cG * (256 - g) + dG * g + (gAbove >> 16) * 0xFF00u;
    return ((rb >> 8) & kRedBlue) | ((green >> 8) & kGreen);
}

#ifdef VEMRA_BLIT_SIMD
// Eight pixels of a row: the glyph and edge masks' bytes, the row colour,
// the destination; where the edge is 0 the destination stays.
VEMRA_AVX2 void CompositeEight(const uint8_t* glyph, const uint8_t* edge, __m256i c, Pixel32* d) {
    const __m256i e = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(edge)));
    const __m256i g32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(glyph)));
    const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    // The mask value is copied into both 16-bit halves of each pixel, because the multiplications
    // below work on two channels per pixel.
    const __m256i g = _mm256_or_si256(g32, _mm256_slli_epi32(g32, 16));
    const __m256i ig = _mm256_sub_epi16(_mm256_set1_epi16(256), g);
    const __m256i low = _mm256_set1_epi32(0x00FF00FF), bias = _mm256_set1_epi16(255);
    const __m256i cRb = _mm256_and_si256(c, low), dRb = _mm256_and_si256(old, low);
    const __m256i cG = _mm256_and_si256(_mm256_srli_epi32(c, 8), low);
    const __m256i dG = _mm256_and_si256(_mm256_srli_epi32(old, 8), low);
    // The sums can pass 32767 but not 65535, so the shift down must be the logical one. The signed
    // comparison is fine, as it sees only channel values up to 255.
    const __m256i rb = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(cRb, ig), _mm256_mullo_epi16(dRb, g)),
                         _mm256_and_si256(_mm256_cmpgt_epi16(cRb, dRb), bias)),
        8);
    const __m256i gr = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(cG, ig), _mm256_mullo_epi16(dG, g)),
                         _mm256_and_si256(_mm256_cmpgt_epi16(cG, dG), bias)),
        8);
    const __m256i alpha = _mm256_slli_epi32(_mm256_max_epu32(e, _mm256_srli_epi32(old, 24)), 24);
    const __m256i colour = _mm256_or_si256(rb, _mm256_and_si256(_mm256_slli_epi32(gr, 8), _mm256_set1_epi32(0xFF00)));
    const __m256i out = _mm256_or_si256(_mm256_and_si256(colour, _mm256_set1_epi32(0x00FFFFFF)), alpha);
    // The store writes all eight pixels, so those with edge 0 must get their old value back, alpha
    // included.
    const __m256i keep = _mm256_cmpeq_epi32(e, _mm256_setzero_si256());
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_blendv_epi8(out, old, keep));
}

// The columns from `col` on in eights; the first column left over.
VEMRA_AVX2 int32_t CompositeRowAvx2(const uint8_t* glyph, const uint8_t* edge, Pixel32 c, Pixel32* pixels,
                                    ptrdiff_t row, int32_t col, int32_t end) {
    const __m256i cv = _mm256_set1_epi32(static_cast<int32_t>(c));
    // Runs only while eight whole columns remain, so no load or store passes `end`. From 3 to 21
    // it handles 3 to 18 and returns 19.
    for (; col + 8 <= end; col += 8) CompositeEight(glyph + col, edge + col, cv, pixels + (row + col));
    return col;
}
#endif

}  // namespace

void CompositeGlyph(CSurface& target, int32_t x, int32_t y, const GlyphMasks& masks,
                    const std::vector<Pixel32>& rowColours) {
    Pixel32* const pixels = target.GetPixels();
    if (!pixels) return;
    const int32_t width = target.GetStoreWidth(), height = target.GetStoreHeight();
    const int32_t pitch = target.GetPitch();
    // The columns inside the surface.
    const int32_t first = std::clamp(-x, 0, std::max(0, masks.width));
    const int32_t end = std::clamp(width - x, first, std::max(first, masks.width));
#ifdef VEMRA_BLIT_SIMD
    const bool wide = GetBlitIsa() >= BlitIsa::Avx2;
#endif
    for (int32_t r = 0; r < masks.height; ++r) {
        const int32_t py = y + r;
        if (py < 0 || py >= height) continue;
        // A mask row beyond the colour list is drawn in black.
        const Pixel32 c = r < static_cast<int32_t>(rowColours.size()) ? rowColours[static_cast<size_t>(r)] : 0;
        const uint8_t* edge = masks.edge.data() + static_cast<ptrdiff_t>(r) * masks.width;
        const uint8_t* glyph = masks.glyph.data() + static_cast<ptrdiff_t>(r) * masks.width;
        // Where mask column 0 of the row falls in the surface.
        const ptrdiff_t row = static_cast<ptrdiff_t>(py) * pitch + x;
        int32_t col = first;
#ifdef VEMRA_BLIT_SIMD
        if (wide) col = CompositeRowAvx2(glyph, edge, c, pixels, row, col, end);
#endif
        // Takes the columns left over from the groups of eight, or the whole row when AVX2 is not
        // used.
        for (; col < end; ++col) {
            const uint32_t e = edge[col];
            if (e == 0) continue;
            Pixel32& d = pixels[row + col];
            d = std::max(e, d >> 24) << 24 | GlyphChannels(c, d, glyph[col]);
        }
    }
}
