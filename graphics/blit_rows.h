#pragma once
// One row of an inner loop, for any op: contiguous source pixels, source
// pixels picked through an index table, or one fixed colour. The geometry
// templates call these once per row; the level is chosen once per call.
#include <cstdint>
#include <cstring>

#include "graphics/blit_isa.h"
#include "graphics/pixel32.h"
#include "graphics/simd_pixel.h"

namespace blit_rows {

#ifdef VEMRA_BLIT_SIMD
template <class Op>
concept HasVec4 = requires(const Op& op, __m128i v) {
    op.Vec4(v, v);
};
template <class Op>
concept HasVec8 = requires(const Op& op, __m256i v) {
    op.Vec8(v, v);
};
// Ops that take thirty-two contiguous pixels in place at a time, each
// deciding for itself what it may skip.
template <class Op>
concept HasBlock32Avx2 = requires(const Op& op, Pixel32* d, const Pixel32* s) {
    op.Block32Avx2(d, s);
};
template <class Op>
concept HasBlock32Avx512 = requires(const Op& op, Pixel32* d, const Pixel32* s) {
    op.Block32Avx512(d, s);
};

inline __m128i Load4(const Pixel32* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(Pixel32* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
VEMRA_AVX2 inline __m256i Load8(const Pixel32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
VEMRA_AVX2 inline void Store8(Pixel32* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

inline __m128i Gather4(const Pixel32* base, const int32_t* index) {
    return _mm_setr_epi32(
        static_cast<int32_t>(base[index[0]]), static_cast<int32_t>(base[index[1]]),
        static_cast<int32_t>(base[index[2]]), static_cast<int32_t>(base[index[3]]));
}
// Eight loads beat the gather instruction on the processors this runs on.
VEMRA_AVX2 inline __m256i Gather8(const Pixel32* base, const int32_t* index) {
    return _mm256_setr_epi32(
        static_cast<int32_t>(base[index[0]]), static_cast<int32_t>(base[index[1]]),
        static_cast<int32_t>(base[index[2]]), static_cast<int32_t>(base[index[3]]),
        static_cast<int32_t>(base[index[4]]), static_cast<int32_t>(base[index[5]]),
        static_cast<int32_t>(base[index[6]]), static_cast<int32_t>(base[index[7]]));
}

template <class Op>
void ForwardSse2(const Op& op, Pixel32* d, const Pixel32* s, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, op.Vec4(Load4(d + i), Load4(s + i)));
    for (; i < n; ++i) d[i] = op(d[i], s[i]);
}

template <class Op>
VEMRA_AVX2 void ForwardAvx2(const Op& op, Pixel32* d, const Pixel32* s, int32_t n) {
    int32_t i = 0;
    if constexpr (HasBlock32Avx2<Op>) {
        for (; i + 32 <= n; i += 32) op.Block32Avx2(d + i, s + i);
    }
    for (; i + 8 <= n; i += 8) Store8(d + i, op.Vec8(Load8(d + i), Load8(s + i)));
    for (; i < n; ++i) d[i] = op(d[i], s[i]);
}

// Thirty-two at a time, then what is left eight at a time: an op with a
// block form has an eight-pixel one too.
template <class Op>
VEMRA_AVX512 void ForwardAvx512(const Op& op, Pixel32* d, const Pixel32* s, int32_t n) {
    int32_t i = 0;
    for (; i + 32 <= n; i += 32) op.Block32Avx512(d + i, s + i);
    ForwardAvx2(op, d + i, s + i, n - i);
}

template <class Op>
void GatherSse2(const Op& op, Pixel32* d, const Pixel32* base, const int32_t* index, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, op.Vec4(Load4(d + i), Gather4(base, index + i)));
    for (; i < n; ++i) d[i] = op(d[i], base[index[i]]);
}

template <class Op>
VEMRA_AVX2 void GatherAvx2(const Op& op, Pixel32* d, const Pixel32* base, const int32_t* index,
                           int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) Store8(d + i, op.Vec8(Load8(d + i), Gather8(base, index + i)));
    for (; i < n; ++i) d[i] = op(d[i], base[index[i]]);
}

template <class Op>
void FixedSse2(const Op& op, Pixel32* d, Pixel32 c, int32_t n) {
    const __m128i cv = _mm_set1_epi32(static_cast<int32_t>(c));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, op.Vec4(Load4(d + i), cv));
    for (; i < n; ++i) d[i] = op(d[i], c);
}

template <class Op>
VEMRA_AVX2 void FixedAvx2(const Op& op, Pixel32* d, Pixel32 c, int32_t n) {
    const __m256i cv = _mm256_set1_epi32(static_cast<int32_t>(c));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) Store8(d + i, op.Vec8(Load8(d + i), cv));
    for (; i < n; ++i) d[i] = op(d[i], c);
}
#endif

template <class Op>
concept CopiesSource = Op::kCopiesSource;

// d[i] = op(d[i], s[i]) for i below n.
template <class Op>
inline void Forward(const Op& op, BlitIsa isa, Pixel32* d, const Pixel32* s, int32_t n) {
    if constexpr (CopiesSource<Op>) {
        if (isa != BlitIsa::Scalar) {
            std::memcpy(d, s, static_cast<size_t>(n) * sizeof(Pixel32));
            return;
        }
    }
#ifdef VEMRA_BLIT_SIMD
    if constexpr (HasBlock32Avx512<Op>) {
        if (isa == BlitIsa::Avx512) return ForwardAvx512(op, d, s, n);
    }
    if constexpr (HasVec8<Op>) {
        if (isa >= BlitIsa::Avx2) return ForwardAvx2(op, d, s, n);
    }
    if constexpr (HasVec4<Op>) {
        if (isa != BlitIsa::Scalar) return ForwardSse2(op, d, s, n);
    }
#endif
    for (int32_t i = 0; i < n; ++i) d[i] = op(d[i], s[i]);
}

// d[i] = op(d[i], s[-i]): the source read right to left.
template <class Op>
inline void Backward(const Op& op, Pixel32* d, const Pixel32* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = op(d[i], s[-i]);
}

// d[i] = op(d[i], base[index[i]]).
template <class Op>
inline void Gather(const Op& op, BlitIsa isa, Pixel32* d, const Pixel32* base, const int32_t* index,
                   int32_t n) {
#ifdef VEMRA_BLIT_SIMD
    if constexpr (HasVec8<Op>) {
        if (isa >= BlitIsa::Avx2) return GatherAvx2(op, d, base, index, n);
    }
    if constexpr (HasVec4<Op>) {
        if (isa != BlitIsa::Scalar) return GatherSse2(op, d, base, index, n);
    }
#endif
    for (int32_t i = 0; i < n; ++i) d[i] = op(d[i], base[index[i]]);
}

// d[i] = op(d[i], c).
template <class Op>
inline void Fixed(const Op& op, BlitIsa isa, Pixel32* d, Pixel32 c, int32_t n) {
#ifdef VEMRA_BLIT_SIMD
    if constexpr (HasVec8<Op>) {
        if (isa >= BlitIsa::Avx2) return FixedAvx2(op, d, c, n);
    }
    if constexpr (HasVec4<Op>) {
        if (isa != BlitIsa::Scalar) return FixedSse2(op, d, c, n);
    }
#endif
    for (int32_t i = 0; i < n; ++i) d[i] = op(d[i], c);
}

}  // namespace blit_rows
