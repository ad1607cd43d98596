#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/blit_isa.h"
#include "graphics/pixel32.h"
#include "graphics/pixel_ops.h"
#include "graphics/simd_pixel.h"
#include "graphics/surface.h"

// The radial sine ripple of the wave transitions. Each output pixel (x, y)
// of the screen reads the picture at a point pushed along its ray from the
// screen centre; level moves the phase outward (1,024 per unit), strength
// scales the push, the frequency shift (0..9) sets the wavelength and the
// amplitude shift (0..9) the reach (9: up to 256 pixels at strength 256).
struct WaveRipple {
    int32_t level;
    int32_t strength;
    int32_t frequencyShift;
    int32_t amplitudeShift;
};

// Each screen pixel's distance from the centre and the cosine and sine of
// its ray's direction. They never change while a transition runs, and
// working them out (divisions and table look-ups) was most of a frame's
// cost, so a transition makes them once.
struct WaveRippleField {
    int32_t width = 0, height = 0;
    // Row after row: the distance, and the cosine (low half) with the sine
    // (high half), both scaled by 1,024.
    std::vector<int32_t> distance;
    std::vector<int32_t> cosSin;
};

// Fills the field for a screen of this size, unless it holds it already.
void PrepareWaveRippleField(WaveRippleField& field, int32_t width, int32_t height);

// What the ripple puts on the target pixel d from the picture's pixel s.
// Darken: scale(s, k), alpha 0. Lift: lift(s, k). Mix: mix(s, d, k).
struct WaveDarken {
    uint32_t k;
    Pixel32 operator()(Pixel32 s, Pixel32) const { return pixel_ops::Scale(s, k); }
#ifdef VEMRA_BLIT_SIMD
    VEMRA_AVX2 __m256i Vec8(__m256i s, __m256i) const {
        return simd::Scale8(s, _mm256_set1_epi16(static_cast<int16_t>(k)));
    }
#endif
};
struct WaveLift {
    uint32_t k;
    Pixel32 operator()(Pixel32 s, Pixel32) const { return pixel_ops::Lift(s, k); }
#ifdef VEMRA_BLIT_SIMD
    VEMRA_AVX2 __m256i Vec8(__m256i s, __m256i) const {
        const __m256i inverse = _mm256_andnot_si256(s, simd::ColourMask8());
        return _mm256_add_epi32(s, simd::Scale8(inverse, _mm256_set1_epi16(static_cast<int16_t>(k))));
    }
#endif
};
struct WaveMix {
    uint32_t k;
    Pixel32 operator()(Pixel32 s, Pixel32 d) const { return pixel_ops::Mix(s, d, k); }
#ifdef VEMRA_BLIT_SIMD
    VEMRA_AVX2 __m256i Vec8(__m256i s, __m256i d) const {
        return simd::Mix8(s, d, _mm256_set1_epi16(static_cast<int16_t>(256 - k)),
                          _mm256_set1_epi16(static_cast<int16_t>(k)));
    }
#endif
};

namespace wave_ripple_detail {

// The frame's constants of the per-pixel formula.
struct Frame {
    const Pixel32* src;
    int32_t sw, sh, sp;
    uint32_t phaseStart;  // -1,024 x level
    int32_t fs, as, k;
};

// The source of screen pixel x of a row: false when it lies off the picture.
inline bool SourceOf(const Frame& f, int32_t x, int32_t y, int32_t distance, int32_t cosSin, Pixel32& s) {
    // The phase wraps in 32 bits for large radii and shifts.
    const uint32_t shifted = (static_cast<uint32_t>(distance) + f.phaseStart) << f.fs;
    const int32_t v = static_cast<int32_t>((shifted & ~7u) * 8u);
    const int32_t ph = (v / 360) & 0xFFFF;
    const int32_t A = (g_sinTable[ph] * f.k) >> f.as;
    const auto cos = static_cast<int16_t>(cosSin), sin = static_cast<int16_t>(cosSin >> 16);
    const int64_t sx = x - ((((int64_t{cos} * A) >> 10) + 512) >> 10);
    const int64_t sy = y - ((((int64_t{sin} * A) >> 10) + 512) >> 10);
    if (sx < 0 || sx >= f.sw || sy < 0 || sy >= f.sh) return false;
    s = f.src[sy * f.sp + sx];
    return true;
}

#ifdef VEMRA_BLIT_SIMD
constexpr int32_t kRowChunk = 512;

// v / 360 truncated, per signed 32-bit lane: the high half of v times the
// reciprocal, as compilers divide by a constant.
VEMRA_AVX2 inline __m256i DivideBy360(__m256i v) {
    const __m256i m = _mm256_set1_epi32(static_cast<int32_t>(0xB60B60B7u));
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epi32(v, m), 32);
    const __m256i odd = _mm256_mul_epi32(_mm256_srli_epi64(v, 32), m);
    const __m256i high = _mm256_blend_epi32(even, odd, 0xAA);
    return _mm256_sub_epi32(_mm256_srai_epi32(_mm256_add_epi32(high, v), 8), _mm256_srai_epi32(v, 31));
}

// Eight pixels of SourceOf at once: the products stay inside 32 bits while
// |strength| <= 1,024, which the caller checks.
template <class Put>
VEMRA_AVX2 void RowAvx2(const Frame& f, const Put& put, int32_t y, const int32_t* distance, const int32_t* cosSin,
                        Pixel32* row, int32_t offsetX, int32_t x, int32_t x1) {
    const __m256i phaseStart = _mm256_set1_epi32(static_cast<int32_t>(f.phaseStart));
    const __m128i fs = _mm_cvtsi32_si128(f.fs), as = _mm_cvtsi32_si128(f.as);
    const __m256i k = _mm256_set1_epi32(f.k), round = _mm256_set1_epi32(512);
    const __m256i sw = _mm256_set1_epi32(f.sw), sh = _mm256_set1_epi32(f.sh), sp = _mm256_set1_epi32(f.sp);
    const __m256i yv = _mm256_set1_epi32(y), minusOne = _mm256_set1_epi32(-1);
    const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // The row in two passes: where each pixel reads, then the reads. The
    // reads scatter over the picture, and asking for them a row ahead of
    // their use lets the memory fetch many at once.
    alignas(32) int32_t index[kRowChunk];
    alignas(32) int32_t inside[kRowChunk];
    while (x + 8 <= x1) {
        const int32_t n = std::min(kRowChunk, (x1 - x) & ~7);
        for (int32_t i = 0; i < n; i += 8) {
            const int32_t at = x + i;
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(distance + at));
            const __m256i cs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cosSin + at));
            const __m256i shifted = _mm256_sll_epi32(_mm256_add_epi32(d, phaseStart), fs);
            const __m256i v = _mm256_slli_epi32(_mm256_and_si256(shifted, _mm256_set1_epi32(~7)), 3);
            const __m256i ph = _mm256_and_si256(DivideBy360(v), _mm256_set1_epi32(0xFFFF));
            const __m256i sine = _mm256_i32gather_epi32(g_sinTable, ph, 4);
            const __m256i A = _mm256_sra_epi32(_mm256_mullo_epi32(sine, k), as);
            const __m256i cos = _mm256_srai_epi32(_mm256_slli_epi32(cs, 16), 16), sin = _mm256_srai_epi32(cs, 16);
            const __m256i pushX =
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(cos, A), 10), round), 10);
            const __m256i pushY =
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(sin, A), 10), round), 10);
            const __m256i sx = _mm256_sub_epi32(_mm256_add_epi32(_mm256_set1_epi32(at), step), pushX);
            const __m256i sy = _mm256_sub_epi32(yv, pushY);
            const __m256i in = _mm256_and_si256(
                _mm256_and_si256(_mm256_cmpgt_epi32(sx, minusOne), _mm256_cmpgt_epi32(sw, sx)),
                _mm256_and_si256(_mm256_cmpgt_epi32(sy, minusOne), _mm256_cmpgt_epi32(sh, sy)));
            const __m256i where = _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(sy, sp), sx), in);
            _mm256_store_si256(reinterpret_cast<__m256i*>(index + i), where);
            _mm256_store_si256(reinterpret_cast<__m256i*>(inside + i), in);
        }
        for (int32_t i = 0; i < n; ++i) __builtin_prefetch(f.src + index[i]);
        for (int32_t i = 0; i < n; i += 8) {
            const __m256i in = _mm256_load_si256(reinterpret_cast<const __m256i*>(inside + i));
            if (_mm256_testz_si256(in, in)) continue;
            const __m256i where = _mm256_load_si256(reinterpret_cast<const __m256i*>(index + i));
            const __m256i s =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(f.src), where, in, 4);
            __m256i* out = reinterpret_cast<__m256i*>(row + (x + i + offsetX));
            const __m256i old = _mm256_loadu_si256(out);
            _mm256_storeu_si256(out, _mm256_blendv_epi8(old, put.Vec8(s, old), in));
        }
        x += n;
    }
    for (; x < x1; ++x) {
        Pixel32 s;
        if (SourceOf(f, x, y, distance[x], cosSin[x], s)) row[x + offsetX] = put(s, row[x + offsetX]);
    }
}
#endif

}  // namespace wave_ripple_detail

// Locks both surfaces and sets every screen pixel drawn at (x + offsetX,
// y + offsetY) inside the target whose source lies on the picture to
// put(source pixel, target pixel); the other target pixels keep what they
// held.
template <class Put>
void DrawWaveRipple(CSurface& picture, CSurface& target, int32_t offsetX, int32_t offsetY, const WaveRipple& wave,
                    WaveRippleField& field, const Put& put) {
    using namespace wave_ripple_detail;
    const int32_t W = g_gameDef.ScreenWidth, H = g_gameDef.ScreenHeight;
    if (W <= 0 || H <= 0) return;
    PrepareWaveRippleField(field, W, H);
    if (!picture.Lock()) return;
    if (!target.Lock()) {
        picture.Unlock();
        return;
    }
    const Frame f{picture.PixelsToRead(),
                  picture.GetStoreWidth(),
                  picture.GetStoreHeight(),
                  picture.GetPitch(),
                  static_cast<uint32_t>(-1024 * wave.level),
                  wave.frequencyShift,
                  9 - wave.amplitudeShift,
                  wave.strength};
    Pixel32* dst = target.GetPixels();
    const int32_t tw = target.GetStoreWidth(), th = target.GetStoreHeight(), tp = target.GetPitch();
    // The columns whose target pixel lies inside the target.
    const int32_t x0 = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{offsetX}, 0, W));
    const int32_t x1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{tw} - offsetX, x0, W));
#ifdef VEMRA_BLIT_SIMD
    const bool wide = GetBlitIsa() >= BlitIsa::Avx2 && f.k >= -1024 && f.k <= 1024;
#endif
    for (int32_t y = 0; f.src && dst && y < H; ++y) {
        const int64_t ty = int64_t{y} + offsetY;
        if (ty < 0 || ty >= th) continue;
        const size_t at = static_cast<size_t>(y) * W;
        Pixel32* row = dst + ty * tp;
#ifdef VEMRA_BLIT_SIMD
        if (wide) {
            RowAvx2(f, put, y, field.distance.data() + at, field.cosSin.data() + at, row, offsetX, x0, x1);
            continue;
        }
#endif
        for (int32_t x = x0; x < x1; ++x) {
            Pixel32 s;
            if (SourceOf(f, x, y, field.distance[at + x], field.cosSin[at + x], s))
                row[x + offsetX] = put(s, row[x + offsetX]);
        }
    }
    target.Unlock();
    picture.Unlock();
}
