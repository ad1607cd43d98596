#pragma once
// Four-, eight- and sixteen-pixel renditions of the sub-results of pixel_ops.h. Each
// gives the same bits per pixel as its scalar twin: channels are widened to
// 16-bit lanes, where every product and sum of the formulas stays below
// 65,536, and narrowed back. The SSE2 forms need nothing beyond x86-64; the
// AVX2 and AVX-512 forms carry their own target attributes and run only
// after the processor has been asked (blit_isa.h).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && \
    (defined(__GNUC__) || defined(__clang__))
#define VEMRA_BLIT_SIMD 1
#include <immintrin.h>

#include <cstdint>

#define VEMRA_AVX2 __attribute__((target("avx2")))
#define VEMRA_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))

namespace simd {

// --- SSE2, four pixels ------------------------------------------------------

inline __m128i Lo16(__m128i v) {
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline __m128i Hi16(__m128i v) {
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
// Each pixel's alpha lane copied over its four lanes.
inline __m128i AlphaLanes(__m128i w) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0xFF), 0xFF);
}
inline __m128i ColourMask4() {
    return _mm_set1_epi32(0x00FFFFFF);
}
// (x * kx + d * kd) >> 8 per 16-bit lane.
inline __m128i MixLanes(__m128i x, __m128i d, __m128i kx, __m128i kd) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, kx), _mm_mullo_epi16(d, kd)), 8);
}
inline __m128i Select4(__m128i mask, __m128i a, __m128i b) {  // mask ? a : b
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// mix(x, d, k) with kx = 256 - k and kd = k in every lane; alpha 0.
inline __m128i Mix4(__m128i x, __m128i d, __m128i kx, __m128i kd) {
    const __m128i lo = MixLanes(Lo16(x), Lo16(d), kx, kd);
    const __m128i hi = MixLanes(Hi16(x), Hi16(d), kx, kd);
    return _mm_and_si128(_mm_packus_epi16(lo, hi), ColourMask4());
}

// scale(x, k) with k in every lane; alpha 0.
inline __m128i Scale4(__m128i x, __m128i k) {
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(Lo16(x), k), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(Hi16(x), k), 8);
    return _mm_and_si128(_mm_packus_epi16(lo, hi), ColourMask4());
}

// scale(x, k) with a per-pixel k already spread over each pixel's lanes.
inline __m128i ScaleLanes4(__m128i x, __m128i kLo, __m128i kHi) {
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(Lo16(x), kLo), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(Hi16(x), kHi), 8);
    return _mm_and_si128(_mm_packus_epi16(lo, hi), ColourMask4());
}

inline __m128i AddSat4(__m128i d, __m128i x) {
    return Select4(ColourMask4(), _mm_adds_epu8(d, x), _mm_add_epi8(d, x));
}

inline __m128i SubSat4(__m128i d, __m128i x) {
    return Select4(ColourMask4(), _mm_subs_epu8(d, x), _mm_sub_epi8(d, x));
}

inline __m128i Half4(__m128i a, __m128i b) {
    const __m128i m = _mm_set1_epi32(0x00FEFEFE);
    return _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(a, m), _mm_and_si128(b, m)), 1);
}

// through(x, K) with the alpha of s: opaque x whole, transparent d, else
// mix(x, d, K - a). The mix is taken as (x << 8) + (d - x) k on red and blue,
// and on green, each in 16-bit lanes: the true sum lies below 65,536, so the
// lanes' wrapping gives it exactly, with one multiply where the two-sided
// form takes two, and no shuffles.
template <uint32_t K>
inline __m128i Through4(__m128i d, __m128i x, __m128i s) {
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    if (_mm_movemask_epi8(opaque) == 0xFFFF) return x;
    if (_mm_movemask_epi8(clear) == 0xFFFF) return d;
    const __m128i k32 = _mm_sub_epi32(_mm_set1_epi32(static_cast<int32_t>(K)), a);
    const __m128i k = _mm_or_si128(k32, _mm_slli_epi32(k32, 16));
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i xRb = _mm_and_si128(x, low), dRb = _mm_and_si128(d, low);
    const __m128i xG = _mm_and_si128(_mm_srli_epi32(x, 8), low), dG = _mm_and_si128(_mm_srli_epi32(d, 8), low);
    const __m128i rb =
        _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(xRb, 8), _mm_mullo_epi16(_mm_sub_epi16(dRb, xRb), k)), 8);
    const __m128i g =
        _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(xG, 8), _mm_mullo_epi16(_mm_sub_epi16(dG, xG), k)), 8);
    const __m128i mixed = _mm_and_si128(_mm_or_si128(rb, _mm_slli_epi32(g, 8)), ColourMask4());
    return Select4(opaque, x, Select4(clear, d, mixed));
}

// --- AVX2, eight pixels ---------------------------------------------------------

VEMRA_AVX2 inline __m256i Lo16(__m256i v) {
    return _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
VEMRA_AVX2 inline __m256i Hi16(__m256i v) {
    return _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}
VEMRA_AVX2 inline __m256i AlphaLanes(__m256i w) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(w, 0xFF), 0xFF);
}
VEMRA_AVX2 inline __m256i ColourMask8() {
    return _mm256_set1_epi32(0x00FFFFFF);
}
VEMRA_AVX2 inline __m256i MixLanes(__m256i x, __m256i d, __m256i kx, __m256i kd) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, kx), _mm256_mullo_epi16(d, kd)),
                             8);
}
VEMRA_AVX2 inline __m256i Select8(__m256i mask, __m256i a, __m256i b) {
    return _mm256_blendv_epi8(b, a, mask);
}

VEMRA_AVX2 inline __m256i Mix8(__m256i x, __m256i d, __m256i kx, __m256i kd) {
    const __m256i lo = MixLanes(Lo16(x), Lo16(d), kx, kd);
    const __m256i hi = MixLanes(Hi16(x), Hi16(d), kx, kd);
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), ColourMask8());
}

VEMRA_AVX2 inline __m256i Scale8(__m256i x, __m256i k) {
    const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(Lo16(x), k), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(Hi16(x), k), 8);
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), ColourMask8());
}

VEMRA_AVX2 inline __m256i ScaleLanes8(__m256i x, __m256i kLo, __m256i kHi) {
    const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(Lo16(x), kLo), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(Hi16(x), kHi), 8);
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), ColourMask8());
}

VEMRA_AVX2 inline __m256i AddSat8(__m256i d, __m256i x) {
    return Select8(ColourMask8(), _mm256_adds_epu8(d, x), _mm256_add_epi8(d, x));
}

VEMRA_AVX2 inline __m256i SubSat8(__m256i d, __m256i x) {
    return Select8(ColourMask8(), _mm256_subs_epu8(d, x), _mm256_sub_epi8(d, x));
}

VEMRA_AVX2 inline __m256i Half8(__m256i a, __m256i b) {
    const __m256i m = _mm256_set1_epi32(0x00FEFEFE);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(a, m), _mm256_and_si256(b, m)), 1);
}

// through(x, K) on eight pixels, by another road to Through4's numbers: a
// channel of the mix is x + floor((d - x) k / 256), and with the difference
// taken seven bits up and k doubled, the signed high half of one 16-bit
// multiply is exactly that floor. The floors go back onto x lane by lane:
// every channel's sum lies in 0..255, so no lane carries into the next.
// Green is taken from the high bytes of the lanes with alpha beside it; the
// alpha's floor lands in the alpha byte only, which the mix clears.
// The alpha byte reaches both 16-bit lanes of its pixel in one shuffle.
VEMRA_AVX2 inline __m256i AlphaWords8(__m256i s) {
    const __m256i alphaBytes = _mm256_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128,
                                                15, -128, 15, -128, 3, -128, 3, -128, 7, -128, 7, -128,
                                                11, -128, 11, -128, 15, -128, 15, -128);
    return _mm256_shuffle_epi8(s, alphaBytes);
}

// The mix alone, for a caller that has the alpha words and the opaque and
// clear lanes and has decided not to skip.
template <uint32_t K>
VEMRA_AVX2 inline __m256i ThroughMix8(__m256i d, __m256i x, __m256i a, __m256i opaque, __m256i clear) {
    const __m256i k = _mm256_sub_epi16(_mm256_set1_epi16(static_cast<int16_t>(K)), a);
    const __m256i k2 = _mm256_add_epi16(k, k);
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = _mm256_sub_epi16(_mm256_and_si256(d, low), _mm256_and_si256(x, low));
    const __m256i rbStep = _mm256_mulhi_epi16(_mm256_slli_epi16(rb, 7), k2);
    const __m256i g = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_srli_epi16(d, 8), _mm256_srli_epi16(x, 8)), 7);
    const __m256i gStep = _mm256_mulhi_epi16(g, k2);
    const __m256i mixed = _mm256_and_si256(
        _mm256_add_epi16(_mm256_add_epi16(x, rbStep), _mm256_slli_epi16(gStep, 8)), ColourMask8());
    return Select8(opaque, x, Select8(clear, d, mixed));
}

template <uint32_t K>
VEMRA_AVX2 inline __m256i Through8(__m256i d, __m256i x, __m256i s) {
    const __m256i a = AlphaWords8(s);
    const __m256i opaque = _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255));
    const __m256i clear = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
    if (_mm256_movemask_epi8(opaque) == -1) return x;
    if (_mm256_movemask_epi8(clear) == -1) return d;
    return ThroughMix8<K>(d, x, a, opaque, clear);
}

// Whether all of four blocks of eight are opaque, or all clear, looking at
// the alpha bytes of their AND and their OR.
VEMRA_AVX2 inline bool AllOpaque32(__m256i s0, __m256i s1, __m256i s2, __m256i s3) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000));
    const __m256i all = _mm256_and_si256(_mm256_and_si256(s0, s1), _mm256_and_si256(s2, s3));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, alpha), alpha)) == -1;
}
VEMRA_AVX2 inline bool AllClear32(__m256i s0, __m256i s1, __m256i s2, __m256i s3) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3));
    return _mm256_testz_si256(any, _mm256_set1_epi32(static_cast<int32_t>(0xFF000000)));
}

// --- AVX-512, sixteen pixels ------------------------------------------------------

// Each pixel's alpha byte in both its 16-bit lanes (Through8's shuffle).
VEMRA_AVX512 inline __m512i AlphaWords16(__m512i s) {
    constexpr int32_t b0 = static_cast<int32_t>(0x80038003), b1 = static_cast<int32_t>(0x80078007);
    constexpr int32_t b2 = static_cast<int32_t>(0x800B800B), b3 = static_cast<int32_t>(0x800F800F);
    return _mm512_shuffle_epi8(
        s, _mm512_set_epi32(b3, b2, b1, b0, b3, b2, b1, b0, b3, b2, b1, b0, b3, b2, b1, b0));
}

// Through8's formula on sixteen pixels, without its early returns: the
// caller has the alpha words and knows which lanes are opaque or clear (one
// mask bit per 16-bit lane) and decides what to skip.
template <uint32_t K>
VEMRA_AVX512 inline __m512i ThroughMix16(__m512i d, __m512i x, __m512i a, __mmask32 opaque,
                                         __mmask32 clear) {
    const __m512i k = _mm512_sub_epi16(_mm512_set1_epi16(static_cast<int16_t>(K)), a);
    const __m512i k2 = _mm512_add_epi16(k, k);
    const __m512i low = _mm512_set1_epi32(0x00FF00FF);
    const __m512i rb = _mm512_sub_epi16(_mm512_and_si512(d, low), _mm512_and_si512(x, low));
    const __m512i rbStep = _mm512_mulhi_epi16(_mm512_slli_epi16(rb, 7), k2);
    const __m512i g = _mm512_slli_epi16(_mm512_sub_epi16(_mm512_srli_epi16(d, 8), _mm512_srli_epi16(x, 8)), 7);
    const __m512i gStep = _mm512_mulhi_epi16(g, k2);
    const __m512i mixed = _mm512_and_si512(
        _mm512_add_epi16(_mm512_add_epi16(x, rbStep), _mm512_slli_epi16(gStep, 8)),
        _mm512_set1_epi32(0x00FFFFFF));
    return _mm512_mask_mov_epi16(_mm512_mask_mov_epi16(mixed, clear, d), opaque, x);
}

}  // namespace simd

#endif
