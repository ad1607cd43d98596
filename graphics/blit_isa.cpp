/*
 * Detects the processor's best level on first use and keeps the level in use in one atomic shared
 * by all threads.
 */
#include "graphics/blit_isa.h"

#include <atomic>

namespace {

BlitIsa DetectBest() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    // Both are needed: the 16-bit lane compares of the 512-bit blocks belong to avx512bw, not
    // avx512f.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return BlitIsa::Avx512;
    if (__builtin_cpu_supports("avx2")) return BlitIsa::Avx2;
#if defined(__SSE2__)
    return BlitIsa::Sse2;
#endif
#endif
    return BlitIsa::Scalar;
}

std::atomic<int32_t>& Current() {
    static std::atomic<int32_t> level{static_cast<int32_t>(DetectBest())};
    return level;
}

}  // namespace

BlitIsa GetBlitIsa() {
    return static_cast<BlitIsa>(Current().load(std::memory_order_relaxed));
}

BlitIsa GetBestBlitIsa() {
    static const BlitIsa best = DetectBest();
    return best;
}

BlitIsa SetBlitIsa(BlitIsa isa) {
    const BlitIsa best = GetBestBlitIsa();
    // Takes the lower level: asking for Avx512 (3) where the best is Avx2 (2) stores and returns
    // Avx2.
    const BlitIsa use = static_cast<int32_t>(isa) < static_cast<int32_t>(best) ? isa : best;
    Current().store(static_cast<int32_t>(use), std::memory_order_relaxed);
    return use;
}
