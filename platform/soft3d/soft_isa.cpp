#include "platform/soft3d/soft_isa.h"

#include <atomic>
#include <cstring>

#include "platform/soft3d/soft_pixel_ops.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VEMRA_SOFT3D_SIMD 1
#include <immintrin.h>
#endif

namespace platform::soft3d {

namespace {

SoftIsa DetectBest() {
#if defined(VEMRA_SOFT3D_SIMD)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return SoftIsa::Avx512;
    if (__builtin_cpu_supports("avx2")) return SoftIsa::Avx2;
    return SoftIsa::Sse2;
#else
    return SoftIsa::Scalar;
#endif
}

SoftIsa Best() {
    static const SoftIsa best = DetectBest();
    return best;
}

std::atomic<int32_t>& Level() {
    static std::atomic<int32_t> level{static_cast<int32_t>(Best())};
    return level;
}

void BlendOverScalar(uint32_t* dst, const uint32_t* src, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t a = src[i] >> 24;
        // A clear texel leaves the destination as the formula would.
        if (a == 255)
            dst[i] = src[i];
        else if (a != 0)
            dst[i] = BlendOver(src[i], dst[i]);
    }
}

void BlendOverScaledScalar(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t scale) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t a = Div255((src[i] >> 24) * scale);
        if (a != 0) dst[i] = BlendOver((src[i] & 0xFFFFFFu) | a << 24, dst[i]);
    }
}

#if defined(VEMRA_SOFT3D_SIMD)

// The blends work red with blue and alpha with green in 16-bit lanes, taken
// apart by masks and shifts, not shuffles. Each lane's s x a + d x (255 - a)
// is computed as d x 255 + (s - d) x a: the true value lies below 65,536,
// so the lanes' wrapping gives it exactly, with one multiply, and Div255
// on 16-bit lanes stays within them too.

// Div255 on lanes below 65,408: with t = x + 128, (t + (t >> 8)) >> 8 is
// the high half of t x 257 (the fraction t / 256 the product keeps cannot
// carry across a multiple of 256), so one multiply stands for two shifts
// and an add.
inline __m128i Div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// s x a + d x (255 - a), divided by 255, on lanes of channels and alphas.
inline __m128i Over8(__m128i s, __m128i d, __m128i a) {
    const __m128i d255 = _mm_sub_epi16(_mm_slli_epi16(d, 8), d);
    return Div255x8(_mm_add_epi16(d255, _mm_mullo_epi16(_mm_sub_epi16(s, d), a)));
}

// Four pixels over four, through the alpha in `a` (one per 32-bit lane).
inline __m128i OverPixels4(__m128i s, __m128i d, __m128i a) {
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i rb = Over8(_mm_and_si128(s, low), _mm_and_si128(d, low), a2);
    const __m128i ag = Over8(_mm_and_si128(_mm_srli_epi32(s, 8), low), _mm_and_si128(_mm_srli_epi32(d, 8), low), a2);
    return _mm_or_si128(rb, _mm_slli_epi32(ag, 8));
}

// The source's alpha times k / 255, put in its alpha byte.
inline __m128i ScaledAlpha4(__m128i s, __m128i k) {
    return Div255x8(_mm_mullo_epi16(_mm_srli_epi32(s, 24), k));
}

void BlendOverScaledSse2(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t scale) {
    const __m128i k = _mm_set1_epi32(static_cast<int32_t>(scale));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a = ScaledAlpha4(s, k);
        const __m128i scaled = _mm_or_si128(_mm_and_si128(s, colour), _mm_slli_epi32(a, 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverPixels4(scaled, d, a));
    }
    BlendOverScaledScalar(dst + i, src + i, n - i, scale);
}

void BlendOverSse2(uint32_t* dst, const uint32_t* src, int32_t n) {
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverPixels4(s, d, alpha));
    }
    BlendOverScalar(dst + i, src + i, n - i);
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i Over16(__m256i s, __m256i d, __m256i a) {
    const __m256i d255 = _mm256_sub_epi16(_mm256_slli_epi16(d, 8), d);
    return Div255x16(_mm256_add_epi16(d255, _mm256_mullo_epi16(_mm256_sub_epi16(s, d), a)));
}

__attribute__((target("avx2"))) inline __m256i OverPixels8(__m256i s, __m256i d, __m256i a) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i rb = Over16(_mm256_and_si256(s, low), _mm256_and_si256(d, low), a2);
    const __m256i ag =
        Over16(_mm256_and_si256(_mm256_srli_epi32(s, 8), low), _mm256_and_si256(_mm256_srli_epi32(d, 8), low), a2);
    return _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8));
}

__attribute__((target("avx2"))) void BlendOverScaledAvx2(uint32_t* dst, const uint32_t* src, int32_t n,
                                                         uint32_t scale) {
    const __m256i k = _mm256_set1_epi32(static_cast<int32_t>(scale));
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i a = Div255x16(_mm256_mullo_epi16(_mm256_srli_epi32(s, 24), k));
        const __m256i scaled = _mm256_or_si256(_mm256_and_si256(s, colour), _mm256_slli_epi32(a, 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), OverPixels8(scaled, d, a));
    }
    BlendOverScaledSse2(dst + i, src + i, n - i, scale);
}

__attribute__((target("avx2"))) void BlendOverAvx2(uint32_t* dst, const uint32_t* src, int32_t n) {
    const __m256i zero = _mm256_setzero_si256();
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), OverPixels8(s, d, alpha));
    }
    BlendOverSse2(dst + i, src + i, n - i);
}

// --- AVX-512: the same lanes, thirty-two at a time ------------------------------
#define VEMRA_SOFT3D_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))

VEMRA_SOFT3D_AVX512 inline __m512i Div255x32(__m512i x) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

VEMRA_SOFT3D_AVX512 inline __m512i Over32(__m512i s, __m512i d, __m512i a) {
    const __m512i d255 = _mm512_sub_epi16(_mm512_slli_epi16(d, 8), d);
    return Div255x32(_mm512_add_epi16(d255, _mm512_mullo_epi16(_mm512_sub_epi16(s, d), a)));
}

// Each pixel's alpha byte in both its 16-bit lanes, by one byte shuffle.
VEMRA_SOFT3D_AVX512 inline __m512i AlphaWords(__m512i s) {
    constexpr int32_t b0 = static_cast<int32_t>(0x80038003), b1 = static_cast<int32_t>(0x80078007);
    constexpr int32_t b2 = static_cast<int32_t>(0x800B800B), b3 = static_cast<int32_t>(0x800F800F);
    return _mm512_shuffle_epi8(s, _mm512_set_epi32(b3, b2, b1, b0, b3, b2, b1, b0, b3, b2, b1, b0, b3, b2, b1, b0));
}

// Sixteen pixels over sixteen through the alpha words `a`. Alpha and green
// come down into their lanes by one 16-bit shift, with nothing to mask.
VEMRA_SOFT3D_AVX512 inline __m512i OverPixels16(__m512i s, __m512i d, __m512i a) {
    const __m512i low = _mm512_set1_epi32(0x00FF00FF);
    const __m512i rb = Over32(_mm512_and_si512(s, low), _mm512_and_si512(d, low), a);
    const __m512i ag = Over32(_mm512_srli_epi16(s, 8), _mm512_srli_epi16(d, 8), a);
    return _mm512_or_si512(rb, _mm512_slli_epi16(ag, 8));
}

VEMRA_SOFT3D_AVX512 void BlendOverScaledAvx512(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t scale) {
    const __m512i k = _mm512_set1_epi16(static_cast<int16_t>(scale));
    const __m512i colour = _mm512_set1_epi32(0x00FFFFFF);
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i s = _mm512_loadu_si512(src + i);
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i a = Div255x32(_mm512_mullo_epi16(AlphaWords(s), k));
        // The scaled alpha sits in the low byte of both lanes; shifted up it
        // lands in the alpha byte (and green's, which the select drops).
        const __m512i scaled = _mm512_ternarylogic_epi32(colour, s, _mm512_slli_epi16(a, 8), 0xCA);
        _mm512_storeu_si512(dst + i, OverPixels16(scaled, d, a));
    }
    BlendOverScaledAvx2(dst + i, src + i, n - i, scale);
}

// Thirty-two pixels a step: skipped when all are clear, copied when all are
// opaque, blended without branches otherwise. A branch per sixteen would
// mispredict at every edge of a picture with short runs.
VEMRA_SOFT3D_AVX512 void BlendOverAvx512(uint32_t* dst, const uint32_t* src, int32_t n) {
    const __m512i full = _mm512_set1_epi16(255), none = _mm512_setzero_si512();
    int32_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m512i s0 = _mm512_loadu_si512(src + i), s1 = _mm512_loadu_si512(src + i + 16);
        const __m512i a0 = AlphaWords(s0), a1 = AlphaWords(s1);
        const __mmask32 opaque0 = _mm512_cmpeq_epi16_mask(a0, full), opaque1 = _mm512_cmpeq_epi16_mask(a1, full);
        const __mmask32 clear0 = _mm512_cmpeq_epi16_mask(a0, none), clear1 = _mm512_cmpeq_epi16_mask(a1, none);
        if ((opaque0 & opaque1) == 0xFFFFFFFFu) {
            _mm512_storeu_si512(dst + i, s0);
            _mm512_storeu_si512(dst + i + 16, s1);
            continue;
        }
        if ((clear0 & clear1) == 0xFFFFFFFFu) continue;
        // The formula gives the destination at alpha 0 and the source at 255
        // already, so no lane needs picking out.
        _mm512_storeu_si512(dst + i, OverPixels16(s0, _mm512_loadu_si512(dst + i), a0));
        _mm512_storeu_si512(dst + i + 16, OverPixels16(s1, _mm512_loadu_si512(dst + i + 16), a1));
    }
    BlendOverAvx2(dst + i, src + i, n - i);
}

#endif

}  // namespace

SoftIsa GetSoftIsa() {
    return static_cast<SoftIsa>(Level().load(std::memory_order_relaxed));
}

SoftIsa SetSoftIsa(SoftIsa isa) {
    const SoftIsa use = static_cast<int32_t>(isa) < static_cast<int32_t>(Best()) ? isa : Best();
    Level().store(static_cast<int32_t>(use), std::memory_order_relaxed);
    return use;
}

void BlendOverRow(uint32_t* dst, const uint32_t* src, int32_t n) {
#if defined(VEMRA_SOFT3D_SIMD)
    switch (GetSoftIsa()) {
        case SoftIsa::Avx512: return BlendOverAvx512(dst, src, n);
        case SoftIsa::Avx2: return BlendOverAvx2(dst, src, n);
        case SoftIsa::Sse2: return BlendOverSse2(dst, src, n);
        case SoftIsa::Scalar: break;
    }
#endif
    BlendOverScalar(dst, src, n);
}

void BlendOverScaledRow(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t scale) {
#if defined(VEMRA_SOFT3D_SIMD)
    switch (GetSoftIsa()) {
        case SoftIsa::Avx512: return BlendOverScaledAvx512(dst, src, n, scale);
        case SoftIsa::Avx2: return BlendOverScaledAvx2(dst, src, n, scale);
        case SoftIsa::Sse2: return BlendOverScaledSse2(dst, src, n, scale);
        case SoftIsa::Scalar: break;
    }
#endif
    BlendOverScaledScalar(dst, src, n, scale);
}

void CopyRow(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t orAlpha) {
    if (orAlpha == 0) {
        if (dst != src) std::memmove(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    for (int32_t i = 0; i < n; ++i) dst[i] = src[i] | orAlpha;
}

}  // namespace platform::soft3d
