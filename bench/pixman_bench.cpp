// The yardstick of the straight-alpha blit: pixman's OVER of the same
// pictures onto the same destination, in the same run, so that the ratio to
// BM_AlphaCopySoft and BM_AlphaCopySprite (blit_bench.cpp) holds on a busy
// machine. pixman composes premultiplied pixels, so each source is
// premultiplied first; the work per pixel is what counts, not the colours.
// Only this benchmark links pixman; the engine does not depend on it.
#ifdef VEMRA_BENCH_PIXMAN
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "bench_pictures.h"
#include "graphics/memory_surface.h"

namespace {

std::vector<uint32_t> Premultiplied(CMemorySurface& s) {
    std::vector<uint32_t> out(static_cast<size_t>(s.GetWidth()) * s.GetHeight());
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            const uint32_t p = s.GetPixel(x, y), a = p >> 24;
            uint32_t q = a << 24;
            for (int shift = 0; shift < 24; shift += 8) q |= ((p >> shift & 255) * a + 127) / 255 << shift;
            out[static_cast<size_t>(y) * s.GetWidth() + x] = q;
        }
    return out;
}

void Over(benchmark::State& state, Picture picture) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    CMemorySurface src, dst;
    src.Create(w, h, 0);
    dst.Create(w, h, 0);
    Paint(src, picture, 1);
    Paint(dst, Picture::Opaque, 2);
    std::vector<uint32_t> source = Premultiplied(src);
    std::vector<uint32_t> target(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) target[static_cast<size_t>(y) * w + x] = dst.GetPixel(x, y);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, source.data(), w * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, target.data(), w * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetItemsProcessed(state.iterations() * int64_t{w} * h);
}

void BM_PixmanOverSoft(benchmark::State& s) {
    Over(s, Picture::Soft);
}
void BM_PixmanOverSprite(benchmark::State& s) {
    Over(s, Picture::Sprite);
}

BENCHMARK(BM_PixmanOverSoft)->Args({800, 600})->Args({1280, 720});
BENCHMARK(BM_PixmanOverSprite)->Args({800, 600})->Args({1280, 720});

}  // namespace
#endif
