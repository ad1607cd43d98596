#pragma once
// The per-pixel formulas of the alpha and rule loops, where the source
// pixel's alpha byte a decides how much of the source reaches the
// destination. The two weights of through (255 and 256) belong to different
// loops and are kept apart on purpose.
#include <cstdint>

#include "graphics/pixel_ops.h"
#include "graphics/simd_pixel.h"

namespace blit_ops {

using namespace pixel_ops;

// --- Colours put through the alpha ------------------------------------------

struct ColourSource {
    Pixel32 operator()(Pixel32 s) const { return s; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i s) const {
        return s;
    }
    VEMRA_AVX2 __m256i Vec8(__m256i s) const {
        return s;
    }
    VEMRA_AVX512 __m512i Vec16(__m512i s) const {
        return s;
    }
#endif
};

struct ColourFixed {
    Pixel32 c;
    Pixel32 operator()(Pixel32) const { return c; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i) const {
        return _mm_set1_epi32(static_cast<int32_t>(c));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i) const {
        return _mm256_set1_epi32(static_cast<int32_t>(c));
    }
    VEMRA_AVX512 __m512i Vec16(__m512i) const {
        return _mm512_set1_epi32(static_cast<int32_t>(c));
    }
#endif
};

struct ColourGrey {
    Pixel32 operator()(Pixel32 s) const { return Grey(s) * 0x010101; }
};

struct ColourScale {
    uint32_t k;
    Pixel32 operator()(Pixel32 s) const { return Scale(s, k); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i s) const {
        return simd::Scale4(s, _mm_set1_epi16(static_cast<int16_t>(k)));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i s) const {
        return simd::Scale8(s, _mm256_set1_epi16(static_cast<int16_t>(k)));
    }
#endif
};

struct ColourLift {
    uint32_t k;
    Pixel32 operator()(Pixel32 s) const { return Lift(s, k); }
};

struct ColourTint {
    Pixel32 c;
    Pixel32 operator()(Pixel32 s) const { return Tint(s, c); }
};

struct ColourBright {
    Pixel32 c;
    Pixel32 operator()(Pixel32 s) const { return Bright(s, c); }
};

struct ColourGreyTint {
    Pixel32 c;
    Pixel32 operator()(Pixel32 s) const { return GreyTint(s, c); }
};

struct ColourNot {
    Pixel32 operator()(Pixel32 s) const { return ~s; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i s) const {
        return _mm_xor_si128(s, _mm_set1_epi32(-1));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i s) const {
        return _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    }
    VEMRA_AVX512 __m512i Vec16(__m512i s) const {
        return _mm512_xor_si512(s, _mm512_set1_epi32(-1));
    }
#endif
};

#ifdef VEMRA_BLIT_SIMD
template <class C>
concept VectorColour = requires(const C& c, __m128i v) {
    c.Vec4(v);
};
template <class C>
concept VectorColour16 = requires(const C& c, __m512i v) {
    c.Vec16(v);
};
#endif

// through(colour(s), K).
template <uint32_t K, class C>
struct Through {
    C colour;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        return pixel_ops::Through<K>(d, colour(s), AlphaOf(s));
    }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const requires VectorColour<C> {
        return simd::Through4<K>(d, colour.Vec4(s), s);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const requires VectorColour<C> {
        return simd::Through8<K>(d, colour.Vec8(s), s);
    }
    // Thirty-two pixels in place. A branch per block of eight or sixteen
    // that skips it when it is all opaque or all clear mispredicts at every
    // edge of a picture with short runs, and costs more than the mix; one
    // per thirty-two still skips the long runs of characters and masks.
    VEMRA_AVX2 void Block32Avx2(Pixel32* d, const Pixel32* s) const requires VectorColour<C> {
        const __m256i s0 = Load(s), s1 = Load(s + 8), s2 = Load(s + 16), s3 = Load(s + 24);
        if (simd::AllOpaque32(s0, s1, s2, s3)) {
            Store(d, colour.Vec8(s0));
            Store(d + 8, colour.Vec8(s1));
            Store(d + 16, colour.Vec8(s2));
            Store(d + 24, colour.Vec8(s3));
            return;
        }
        if (simd::AllClear32(s0, s1, s2, s3)) return;
        Store(d, Mix8(Load(d), s0));
        Store(d + 8, Mix8(Load(d + 8), s1));
        Store(d + 16, Mix8(Load(d + 16), s2));
        Store(d + 24, Mix8(Load(d + 24), s3));
    }
    VEMRA_AVX512 void Block32Avx512(Pixel32* d, const Pixel32* s) const requires VectorColour16<C> {
        const __m512i s0 = _mm512_loadu_si512(s), s1 = _mm512_loadu_si512(s + 16);
        const __m512i a0 = simd::AlphaWords16(s0), a1 = simd::AlphaWords16(s1);
        const __m512i full = _mm512_set1_epi16(255), none = _mm512_setzero_si512();
        const __mmask32 opaque0 = _mm512_cmpeq_epi16_mask(a0, full);
        const __mmask32 opaque1 = _mm512_cmpeq_epi16_mask(a1, full);
        const __mmask32 clear0 = _mm512_cmpeq_epi16_mask(a0, none);
        const __mmask32 clear1 = _mm512_cmpeq_epi16_mask(a1, none);
        if ((opaque0 & opaque1) == 0xFFFFFFFFu) {
            _mm512_storeu_si512(d, colour.Vec16(s0));
            _mm512_storeu_si512(d + 16, colour.Vec16(s1));
            return;
        }
        if ((clear0 & clear1) == 0xFFFFFFFFu) return;
        _mm512_storeu_si512(
            d, simd::ThroughMix16<K>(_mm512_loadu_si512(d), colour.Vec16(s0), a0, opaque0, clear0));
        _mm512_storeu_si512(d + 16, simd::ThroughMix16<K>(_mm512_loadu_si512(d + 16),
                                                          colour.Vec16(s1), a1, opaque1, clear1));
    }

  private:
    VEMRA_AVX2 static __m256i Load(const Pixel32* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    VEMRA_AVX2 static void Store(Pixel32* p, __m256i v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    VEMRA_AVX2 __m256i Mix8(__m256i d, __m256i s) const {
        const __m256i a = simd::AlphaWords8(s);
        const __m256i opaque = _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255));
        const __m256i clear = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
        return simd::ThroughMix8<K>(d, colour.Vec8(s), a, opaque, clear);
    }
#endif
};

// --- Weighted by parameter x alpha ------------------------------------------

// w = p * a; w <= 255 leaves d, else mix(s, d, 255 - (w >> 8)). 0 < p < 256.
struct AlphaBlend {
    uint32_t p;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const uint32_t w = p * AlphaOf(s);
        return w <= 255 ? d : Mix(s, d, 255 - (w >> 8));
    }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        const __m128i p16 = _mm_set1_epi16(static_cast<int16_t>(p));
        const __m128i tLo =
            _mm_srli_epi16(_mm_mullo_epi16(simd::AlphaLanes(simd::Lo16(s)), p16), 8);
        const __m128i tHi =
            _mm_srli_epi16(_mm_mullo_epi16(simd::AlphaLanes(simd::Hi16(s)), p16), 8);
        const __m128i one = _mm_set1_epi16(1);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i lo = simd::MixLanes(simd::Lo16(s), simd::Lo16(d), _mm_add_epi16(tLo, one),
                                          _mm_sub_epi16(full, tLo));
        const __m128i hi = simd::MixLanes(simd::Hi16(s), simd::Hi16(d), _mm_add_epi16(tHi, one),
                                          _mm_sub_epi16(full, tHi));
        const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), simd::ColourMask4());
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep =
            _mm_packs_epi16(_mm_cmpeq_epi16(tLo, zero), _mm_cmpeq_epi16(tHi, zero));
        return simd::Select4(keep, d, mixed);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        const __m256i p16 = _mm256_set1_epi16(static_cast<int16_t>(p));
        const __m256i tLo =
            _mm256_srli_epi16(_mm256_mullo_epi16(simd::AlphaLanes(simd::Lo16(s)), p16), 8);
        const __m256i tHi =
            _mm256_srli_epi16(_mm256_mullo_epi16(simd::AlphaLanes(simd::Hi16(s)), p16), 8);
        const __m256i one = _mm256_set1_epi16(1);
        const __m256i full = _mm256_set1_epi16(255);
        const __m256i lo = simd::MixLanes(simd::Lo16(s), simd::Lo16(d), _mm256_add_epi16(tLo, one),
                                          _mm256_sub_epi16(full, tLo));
        const __m256i hi = simd::MixLanes(simd::Hi16(s), simd::Hi16(d), _mm256_add_epi16(tHi, one),
                                          _mm256_sub_epi16(full, tHi));
        const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(lo, hi), simd::ColourMask8());
        const __m256i zero = _mm256_setzero_si256();
        const __m256i keep =
            _mm256_packs_epi16(_mm256_cmpeq_epi16(tLo, zero), _mm256_cmpeq_epi16(tHi, zero));
        return simd::Select8(keep, d, mixed);
    }
#endif
};

// The weight of the added or subtracted source: (p * a) >> 8 for 0 < p < 256,
// or a itself for p >= 256. A weight of 0 scales the source to 0, which leaves
// the destination as the "only where the weight is at least 1" rule wants.
struct AlphaWeightByParam {
    uint32_t p;
    uint32_t operator()(uint32_t a) const { return (p * a) >> 8; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i a16) const {
        return _mm_srli_epi16(_mm_mullo_epi16(a16, _mm_set1_epi16(static_cast<int16_t>(p))), 8);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i a16) const {
        return _mm256_srli_epi16(
            _mm256_mullo_epi16(a16, _mm256_set1_epi16(static_cast<int16_t>(p))), 8);
    }
#endif
};

struct AlphaWeightWhole {
    uint32_t operator()(uint32_t a) const { return a; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i a16) const {
        return a16;
    }
    VEMRA_AVX2 __m256i Vec8(__m256i a16) const {
        return a16;
    }
#endif
};

// addsat(d, scale(s, weight)) or subsat(d, scale(s, weight)).
template <bool kAdd, class W>
struct AlphaAddSub {
    W weight;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const Pixel32 x = Scale(s, weight(AlphaOf(s)));
        return kAdd ? AddSat(d, x) : SubSat(d, x);
    }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        const __m128i x = simd::ScaleLanes4(s, weight.Vec4(simd::AlphaLanes(simd::Lo16(s))),
                                            weight.Vec4(simd::AlphaLanes(simd::Hi16(s))));
        return kAdd ? simd::AddSat4(d, x) : simd::SubSat4(d, x);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        const __m256i x = simd::ScaleLanes8(s, weight.Vec8(simd::AlphaLanes(simd::Lo16(s))),
                                            weight.Vec8(simd::AlphaLanes(simd::Hi16(s))));
        return kAdd ? simd::AddSat8(d, x) : simd::SubSat8(d, x);
    }
#endif
};

// Where a > 0: addsat or subsat of tint(scale(s, a), c) (T1: tint1).
template <bool kAdd, bool kTint1>
struct AlphaTintAddSub {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const uint32_t a = AlphaOf(s);
        if (a == 0) return d;
        const Pixel32 scaled = Scale(s, a);
        const Pixel32 x = kTint1 ? Tint1(scaled, c) : Tint(scaled, c);
        return kAdd ? AddSat(d, x) : SubSat(d, x);
    }
};

// Darkens d through the source alpha: w = q * a, where w >= 256
// scale(d, 255 - (w >> 8)); the source colour is not used. 0 < q <= 256.
struct AlphaShadow {
    uint32_t q;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const uint32_t w = q * AlphaOf(s);
        return w >= 256 ? Scale(d, 255 - (w >> 8)) : d;
    }
};

// The quad HalfColor: opaque half(c, d), transparent nothing, else
// mix(c, d, (255 - a) >> 1).
struct AlphaHalfColor {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const uint32_t a = AlphaOf(s);
        if (a == 255) return Half(c, d);
        if (a == 0) return d;
        return Mix(c, d, (255 - a) >> 1);
    }
};

// --- Rule loops: the source alpha is a threshold, p the progress ------------

// L = a + 2p - 256: <= 0 black, < 256 scale(s, L), else s.
struct RuleDarken {
    int32_t twoP;  // 2p - 256
    Pixel32 operator()(Pixel32, Pixel32 s) const {
        const int32_t level = static_cast<int32_t>(AlphaOf(s)) + twoP;
        if (level <= 0) return 0;
        return level < 256 ? Scale(s, static_cast<uint32_t>(level)) : s;
    }
};

// L = a + 2p - 256: <= 0 s, < 256 lift(s, L), else white with alpha 0.
struct RuleLighten {
    int32_t twoP;
    Pixel32 operator()(Pixel32, Pixel32 s) const {
        const int32_t level = static_cast<int32_t>(AlphaOf(s)) + twoP;
        if (level <= 0) return s;
        return level < 256 ? Lift(s, static_cast<uint32_t>(level)) : kColour;
    }
};

// c = 512 - a - 2p: <= 0 s, < 256 mix(s, d, c), else nothing.
struct RuleBlend {
    int32_t base;  // 512 - 2p
    Pixel32 operator()(Pixel32 d, Pixel32 s) const {
        const int32_t c = base - static_cast<int32_t>(AlphaOf(s));
        if (c <= 0) return s;
        return c < 256 ? Mix(s, d, static_cast<uint32_t>(c)) : d;
    }
};

}  // namespace blit_ops
