// Pixels per second of the software blit loops on screen-sized pictures
// (800 x 600 and 1280 x 720), at each instruction-set level the processor
// offers, the scalar loops included for comparison. The glyph and raster
// cases make many small calls per screen, so they also weigh what each call
// costs before its loop runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "bench_pictures.h"
#include "core/math_tables.h"
#include "graphics/blit_isa.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/raster_params.h"

namespace {

// The source is drawn onto the destination; w and h are the destination's size, which the source
// does not always share.
struct Scene {
    CMemorySurface src;
    CMemorySurface dst;
    int32_t w;
    int32_t h;
};

// Chooses the surface method that Run times. The draw mode is passed separately, so one call can
// be measured under several modes.
enum class Call {
    Blt,
    AlphaBlt,
    Stretch,
    AlphaStretch,
    Rotate,
    AlphaRotate,
    Fill,
    Glyphs,
    AlphaRaster
};

// A glyph-sized source drawn over the whole destination, one call per cell.
constexpr int32_t kGlyph = 16;

// Draws only cells that fit whole: 800 x 600 takes 50 columns by 37 rows, 1850 calls, and 1280 x
// 720 takes 80 by 45, 3600 calls.
void DrawGlyphs(Scene& scene, uint32_t mode, int32_t param) {
    // The same top-left corner of the source serves each cell. In a Sprite picture the rows there
    // open with a clear run, since Paint flips its starting alpha of 255 on the first pixel.
    const Rect glyph{0, 0, kGlyph, kGlyph};
    for (int32_t y = 0; y + kGlyph <= scene.h; y += kGlyph)
        for (int32_t x = 0; x + kGlyph <= scene.w; x += kGlyph)
            scene.src.AlphaBlt(scene.dst, x, y, glyph, mode, param);
}

// A heat-haze wave: one stretched blit per destination row.
RasterParams Haze() {
    RasterParams r;
    r.shiftAmplitude = 6;
    r.shiftFrequency = 300;
    r.pickAmplitude = 2;
    r.pickFrequency = 200;
    return r;
}

// Sets the level, builds and paints both surfaces, and only then enters the timed loop, so the
// setup is not part of the result.
void Run(benchmark::State& state, Call call, uint32_t mode, int32_t param, Picture picture) {
    // A static initialiser runs once per process, so the first benchmark builds the tables and the
    // later ones find them ready.
    static const bool tables = (BuildMathTables(), true);
    (void)tables;
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    // Keeps the level really in force, which can be lower than the one asked for; the label below
    // is made from it.
    const BlitIsa isa = SetBlitIsa(static_cast<BlitIsa>(state.range(2)));
    Scene scene{{}, {}, w, h};
    // The stretch cases start from a source of half the width and height, so 400 x 300 is enlarged
    // to 800 x 600.
    const bool half = call == Call::Stretch || call == Call::AlphaStretch;
    scene.src.Create(half ? w / 2 : w, half ? h / 2 : h, 0);
    scene.dst.Create(w, h, 0);
    // Fixed seeds give the same pixels on each run and at each level, so the timings compare equal
    // work. The destination is painted only here: later iterations draw over the result of earlier
    // ones.
    Paint(scene.src, picture, 1);
    Paint(scene.dst, Picture::Opaque, 2);
    const Rect whole{0, 0, w, h};
    const Rect source{0, 0, scene.src.GetWidth(), scene.src.GetHeight()};
    for (auto _ : state) {
        switch (call) {
            case Call::Blt:
                scene.src.Blt(scene.dst, 0, 0, source, mode, param);
                break;
            case Call::AlphaBlt:
                scene.src.AlphaBlt(scene.dst, 0, 0, source, mode, param);
                break;
            case Call::Stretch:
                scene.src.BltStretch(scene.dst, whole, source, mode, param);
                break;
            case Call::AlphaStretch:
                scene.src.AlphaBltStretch(scene.dst, whole, source, mode, param);
                break;
            case Call::Rotate:
                scene.src.BltRotate(scene.dst, whole, source, w / 2, h / 2, 3000, 0, 0, mode,
                                    param);
                break;
            case Call::AlphaRotate:
                scene.src.AlphaBltRotate(scene.dst, whole, source, w / 2, h / 2, 3000, 0, 0, mode,
                                         param);
                break;
            case Call::Fill:
                // Writes the destination alone; the source is painted all the same but not read.
                scene.dst.FillRect(0, 0, w, h, 0x80402010, mode, param);
                break;
            case Call::Glyphs:
                DrawGlyphs(scene, mode, param);
                break;
            case Call::AlphaRaster:
                scene.src.AlphaRasterXBlt(scene.dst, 0, 0, source, Haze(), mode, param);
                break;
        }
        // Together these make the compiler assume the pixels are read after each pass, so it can't
        // drop the drawing as unused.
        benchmark::DoNotOptimize(scene.dst.GetPixels());
        benchmark::ClobberMemory();
    }
    // Counts destination pixels, 480000 per iteration at 800 x 600, so the items per second are
    // pixels per second. A stretch is therefore rated by what it writes, not by its smaller
    // source.
    state.SetItemsProcessed(state.iterations() * int64_t{w} * h);
    // Where a level is lowered, two rows with different third arguments can carry the same label;
    // read the label, not the argument, to see which loops ran.
    state.SetLabel(isa == BlitIsa::Avx512 ? "avx512" : isa == BlitIsa::Avx2 ? "avx2" : isa == BlitIsa::Sse2 ? "sse2" : "scalar");
    // The level outlasts this call, so it is put back to the best one for whatever runs next.
    SetBlitIsa(GetBestBlitIsa());
}

// Width, height and the instruction-set level (3 AVX-512, 2 AVX2, 1 SSE2,
// 0 scalar; lowered to what the processor offers).
void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t level : {3, 2, 1, 0}) {
        // The three values reach Run as range(0), range(1) and range(2), so their order must match
        // there.
        b->Args({800, 600, level});
        b->Args({1280, 720, level});
    }
}

void BM_Copy(benchmark::State& s) {
    Run(s, Call::Blt, DrawMode::Copy, 0, Picture::Opaque);
}
void BM_Blend(benchmark::State& s) {
    Run(s, Call::Blt, DrawMode::Blend, 100, Picture::Opaque);
}
void BM_Add(benchmark::State& s) {
    Run(s, Call::Blt, DrawMode::Add, 200, Picture::Opaque);
}
// This and the next two keep call, mode and parameter and change only the picture, so they show
// what the source's alpha costs: all opaque, runs of opaque and clear, or nothing but partial
// alpha.
void BM_AlphaCopyOpaque(benchmark::State& s) {
    Run(s, Call::AlphaBlt, DrawMode::Copy, 0, Picture::Opaque);
}
void BM_AlphaCopySprite(benchmark::State& s) {
    Run(s, Call::AlphaBlt, DrawMode::Copy, 0, Picture::Sprite);
}
void BM_AlphaCopySoft(benchmark::State& s) {
    Run(s, Call::AlphaBlt, DrawMode::Copy, 0, Picture::Soft);
}
void BM_AlphaBlendSprite(benchmark::State& s) {
    Run(s, Call::AlphaBlt, DrawMode::Blend, 200, Picture::Sprite);
}
void BM_AlphaBlendSoft(benchmark::State& s) {
    Run(s, Call::AlphaBlt, DrawMode::Blend, 200, Picture::Soft);
}
void BM_StretchCopy(benchmark::State& s) {
    Run(s, Call::Stretch, DrawMode::Copy, 0, Picture::Opaque);
}
void BM_AlphaStretchCopy(benchmark::State& s) {
    Run(s, Call::AlphaStretch, DrawMode::Copy, 0, Picture::Sprite);
}
void BM_RotateCopy(benchmark::State& s) {
    Run(s, Call::Rotate, DrawMode::Copy, 0, Picture::Opaque);
}
void BM_AlphaRotateCopy(benchmark::State& s) {
    Run(s, Call::AlphaRotate, DrawMode::Copy, 0, Picture::Sprite);
}
void BM_FillCopy(benchmark::State& s) {
    Run(s, Call::Fill, DrawMode::Copy, 0, Picture::Opaque);
}
void BM_FillBlend(benchmark::State& s) {
    Run(s, Call::Fill, DrawMode::Blend, 100, Picture::Opaque);
}
// Blur is a draw mode of the plain Blt, not a call of its own, so it shares that case in Run.
void BM_Blur(benchmark::State& s) {
    Run(s, Call::Blt, DrawMode::Blur, 0, Picture::Opaque);
}
// Covers nearly the same area as BM_AlphaCopySprite but in 16 x 16 pieces; set against it, this
// shows the cost of the many calls.
void BM_GlyphAlphaCopy(benchmark::State& s) {
    Run(s, Call::Glyphs, DrawMode::Copy, 0, Picture::Sprite);
}
void BM_GlyphAlphaBlend(benchmark::State& s) {
    Run(s, Call::Glyphs, DrawMode::Blend, 200, Picture::Sprite);
}
void BM_AlphaRasterCopy(benchmark::State& s) {
    Run(s, Call::AlphaRaster, DrawMode::Copy, 0, Picture::Sprite);
}

// Each registration gives eight rows, two sizes at four levels. A new case needs its function
// above and a line here, or it never runs.
BENCHMARK(BM_Copy)->Apply(Sizes);
BENCHMARK(BM_Blend)->Apply(Sizes);
BENCHMARK(BM_Add)->Apply(Sizes);
BENCHMARK(BM_AlphaCopyOpaque)->Apply(Sizes);
BENCHMARK(BM_AlphaCopySprite)->Apply(Sizes);
BENCHMARK(BM_AlphaCopySoft)->Apply(Sizes);
BENCHMARK(BM_AlphaBlendSprite)->Apply(Sizes);
BENCHMARK(BM_AlphaBlendSoft)->Apply(Sizes);
BENCHMARK(BM_StretchCopy)->Apply(Sizes);
BENCHMARK(BM_AlphaStretchCopy)->Apply(Sizes);
BENCHMARK(BM_RotateCopy)->Apply(Sizes);
BENCHMARK(BM_AlphaRotateCopy)->Apply(Sizes);
BENCHMARK(BM_FillCopy)->Apply(Sizes);
BENCHMARK(BM_FillBlend)->Apply(Sizes);
BENCHMARK(BM_Blur)->Apply(Sizes);
BENCHMARK(BM_GlyphAlphaCopy)->Apply(Sizes);
BENCHMARK(BM_GlyphAlphaBlend)->Apply(Sizes);
BENCHMARK(BM_AlphaRasterCopy)->Apply(Sizes);

}  // namespace
