#pragma once
// The per-pixel formulas of the plain blit, fill and line loops: each op
// takes the destination pixel d and the source pixel s (or the drawing
// colour) and returns the new destination pixel. The parameter is prepared
// once in the constructor; the clamps on it (<= 0, >= 256, = 128) are the
// dispatching loops' business, so no op branches on the mode or parameter.
// Ops with a Vec4 (SSE2) or Vec8 (AVX2) member give the same bits four or
// eight pixels at a time.
#include <cstdint>

#include "graphics/pixel_ops.h"
#include "graphics/simd_pixel.h"

namespace blit_ops {

using namespace pixel_ops;

// s whole.
struct Copy {
    static constexpr bool kCopiesSource = true;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return s; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i, __m128i s) const {
        return s;
    }
    VEMRA_AVX2 __m256i Vec8(__m256i, __m256i s) const {
        return s;
    }
#endif
};

// A fixed pixel, all 32 bits; the source is not looked at.
struct Fill {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32) const { return c; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i, __m128i) const {
        return _mm_set1_epi32(static_cast<int32_t>(c));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i, __m256i) const {
        return _mm256_set1_epi32(static_cast<int32_t>(c));
    }
#endif
};

// grey(s) in every channel, alpha kept from s (unscaled Grey).
struct GreyKeepAlpha {
    Pixel32 operator()(Pixel32, Pixel32 s) const { return (s & kAlpha) + Grey(s) * 0x010101; }
};

// grey(s) in every channel, alpha 0 (scaled and quad Grey).
struct GreyNoAlpha {
    Pixel32 operator()(Pixel32, Pixel32 s) const { return Grey(s) * 0x010101; }
};

// half(c, d): a colour averaged with the destination; the source is not read.
struct HalfColor {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32) const { return Half(c, d); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i) const {
        return simd::Half4(_mm_set1_epi32(static_cast<int32_t>(c)), d);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i) const {
        return simd::Half8(_mm256_set1_epi32(static_cast<int32_t>(c)), d);
    }
#endif
};

// scale(s, k) with the alpha of s (unscaled Darken).
struct ScaleKeepAlpha {
    uint32_t k;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return (s & kAlpha) | Scale(s, k); }
};

// scale(s, k), alpha 0 (scaled and quad Darken).
struct ScaleNoAlpha {
    uint32_t k;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return Scale(s, k); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i, __m128i s) const {
        return simd::Scale4(s, _mm_set1_epi16(static_cast<int16_t>(k)));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i, __m256i s) const {
        return simd::Scale8(s, _mm256_set1_epi16(static_cast<int16_t>(k)));
    }
#endif
};

// lift(s, k): towards white, alpha kept.
struct LiftSource {
    uint32_t k;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return Lift(s, k); }
};

// half(d, s).
struct HalfSource {
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return Half(d, s); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::Half4(d, s);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::Half8(d, s);
    }
#endif
};

// mix(s, d, k): k = 256 - opacity.
struct Blend {
    uint32_t k;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return Mix(s, d, k); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::Mix4(s, d, _mm_set1_epi16(static_cast<int16_t>(256 - k)),
                          _mm_set1_epi16(static_cast<int16_t>(k)));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::Mix8(s, d, _mm256_set1_epi16(static_cast<int16_t>(256 - k)),
                          _mm256_set1_epi16(static_cast<int16_t>(k)));
    }
#endif
};

// addsat(d, scale(s, k)): the destination's alpha stays.
struct AddScaled {
    uint32_t k;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return AddSat(d, Scale(s, k)); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::AddSat4(d, simd::Scale4(s, _mm_set1_epi16(static_cast<int16_t>(k))));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::AddSat8(d, simd::Scale8(s, _mm256_set1_epi16(static_cast<int16_t>(k))));
    }
#endif
};

// addsat(d, s): alphas added modulo 256.
struct AddWhole {
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return AddSat(d, s); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::AddSat4(d, s);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::AddSat8(d, s);
    }
#endif
};

// subsat(d, scale(s, k)).
struct SubScaled {
    uint32_t k;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return SubSat(d, Scale(s, k)); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::SubSat4(d, simd::Scale4(s, _mm_set1_epi16(static_cast<int16_t>(k))));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::SubSat8(d, simd::Scale8(s, _mm256_set1_epi16(static_cast<int16_t>(k))));
    }
#endif
};

// subsat(d, s): alphas subtracted modulo 256.
struct SubWhole {
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return SubSat(d, s); }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i s) const {
        return simd::SubSat4(d, s);
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i s) const {
        return simd::SubSat8(d, s);
    }
#endif
};

// tint(s, c) with the alpha of s (unscaled Tint).
struct TintKeepAlpha {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return (s & kAlpha) | Tint(s, c); }
};

// tint(s, c), alpha 0 (scaled and quad Tint).
struct TintNoAlpha {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return Tint(s, c); }
};

// bright(s, c), alpha kept.
struct BrightSource {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return Bright(s, c); }
};

// grey(s) times the colour, alpha kept (unscaled GreyTint).
struct GreyTintKeepAlpha {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return (s & kAlpha) | GreyTint(s, c); }
};

// grey(s) times the colour, alpha 0 (scaled and quad GreyTint).
struct GreyTintNoAlpha {
    Pixel32 c;
    Pixel32 operator()(Pixel32, Pixel32 s) const { return GreyTint(s, c); }
};

// addsat(d, tint(s, c)): tint's alpha is 0, so the destination's alpha stays.
struct TintAdd {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return AddSat(d, Tint(s, c)); }
};

// addsat(d, tint1(s, c)) (scaled TintAdd).
struct Tint1Add {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return AddSat(d, Tint1(s, c)); }
};

struct TintSub {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return SubSat(d, Tint(s, c)); }
};

struct Tint1Sub {
    Pixel32 c;
    Pixel32 operator()(Pixel32 d, Pixel32 s) const { return SubSat(d, Tint1(s, c)); }
};

// s XOR 0x00FFFFFF: the colour inverted, the alpha of s kept (unscaled
// Invert).
struct InvertColour {
    Pixel32 operator()(Pixel32, Pixel32 s) const { return s ^ kColour; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i, __m128i s) const {
        return _mm_xor_si128(s, simd::ColourMask4());
    }
    VEMRA_AVX2 __m256i Vec8(__m256i, __m256i s) const {
        return _mm256_xor_si256(s, simd::ColourMask8());
    }
#endif
};

// NOT s, all 32 bits (scaled and quad Invert).
struct InvertWhole {
    Pixel32 operator()(Pixel32, Pixel32 s) const { return ~s; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i, __m128i s) const {
        return _mm_xor_si128(s, _mm_set1_epi32(-1));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i, __m256i s) const {
        return _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    }
#endif
};

// NOT d, all 32 bits (the Invert fill and lines; colour not read).
struct InvertDest {
    Pixel32 operator()(Pixel32 d, Pixel32) const { return ~d; }
#ifdef VEMRA_BLIT_SIMD
    __m128i Vec4(__m128i d, __m128i) const {
        return _mm_xor_si128(d, _mm_set1_epi32(-1));
    }
    VEMRA_AVX2 __m256i Vec8(__m256i d, __m256i) const {
        return _mm256_xor_si256(d, _mm256_set1_epi32(-1));
    }
#endif
};

}  // namespace blit_ops
