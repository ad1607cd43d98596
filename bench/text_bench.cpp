// A three-line, 120-character message laid out, rendered with outline and
// shadow through the system's glyph outlines and drawn: the first time (every
// glyph rendered from its outline) and again from the glyph cache.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_message.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "text/glyph_cache.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"

namespace {

struct MessageScene {
    MessageScene() {
        g_pSurfaceManager = &cache;
        text = SetUpBenchMessage(40 * 26);
        screen.Create(1100, 160, SurfaceKind::Texture);
    }
    ~MessageScene() {
        TearDownBenchMessage();
        g_pSurfaceManager = nullptr;
    }
    void Show() {
        CString block(TextKind::Message, text, 10, 10, 40 * 26, 0xFFFFFF, -1, nullptr);
        block.Complete();
        block.Draw(screen, 0, 0);
        benchmark::DoNotOptimize(screen.GetPixels());
    }

    CMemorySurfaceManager cache{256 << 20};
    CMemorySurface screen;
    std::string text;
};

void BM_MessageFirstTime(benchmark::State& state) {
    MessageScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        GetGlyphCache().Clear();
        state.ResumeTiming();
        scene.Show();
    }
}
BENCHMARK(BM_MessageFirstTime)->Unit(benchmark::kMillisecond);

void BM_MessageFromGlyphCache(benchmark::State& state) {
    MessageScene scene;
    scene.Show();
    for (auto _ : state) scene.Show();
}
BENCHMARK(BM_MessageFromGlyphCache)->Unit(benchmark::kMillisecond);

}  // namespace
