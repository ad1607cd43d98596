// Action objects at the size of a busy scene: 200 sprites of 64 x 64 with
// soft edges, each moving, swinging its zoom and turning, updated and drawn
// onto an 800 x 600 screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "scene/action_object.h"
#include "scene/object_manager.h"

namespace {

constexpr int kSprites = 200;
constexpr int32_t kSize = 64;

struct Sprites {
    Sprites() {
        BuildMathTables();
        g_gameDef.ScreenWidth = 800;
        g_gameDef.ScreenHeight = 600;
        g_pSurfaceManager = &cache;
        g_pObjectManager = &manager;
        // A disc whose alpha falls off toward its rim.
        std::vector<Pixel32> pixels(kSize * kSize);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const int32_t dx = x - kSize / 2, dy = y - kSize / 2;
                const int32_t a = std::max(0, 255 - (dx * dx + dy * dy) * 255 / (kSize * kSize / 4));
                pixels[static_cast<size_t>(y * kSize + x)] = (static_cast<uint32_t>(a) << 24) | 0x3080C0;
            }
        }
        uint32_t seed = 4321;
        const auto next = [&seed](uint32_t range) {
            seed = seed * 214013 + 2531011;
            return static_cast<int32_t>((seed >> 16) % range);
        };
        for (int i = 0; i < kSprites; ++i) {
            auto* o = new CActionObject(pixels.data(), kSize, kSize, next(800), next(600), 0, 0, 0, 0, 0);
            o->SetAlpha(256);
            // Slow crossings that keep the sprites on the screen for the
            // length of a run; already turned, and turning on.
            o->StartMove(20000 + next(20000), 0, next(800), next(600));
            o->StartZoomCycle(60 + next(60), 128, 384, 192, 320);
            o->SetRotateNow(1 + next(65535));
            o->StartRotateSpeed(0, 0, 100 + next(400));
            manager.Add(o);
        }
        manager.CommitNew();
        target.Create(800, 600, 0);
    }
    ~Sprites() {
        manager.KillAll();
        g_pObjectManager = nullptr;
        g_pSurfaceManager = nullptr;
    }
    CMemorySurfaceManager cache{256 << 20};
    CObjectManager manager;
    CMemorySurface target;
};

void BM_ActionUpdate(benchmark::State& state) {
    Sprites sprites;
    for (auto _ : state) sprites.manager.UpdateAll(0);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_ActionUpdate);

// One frame: an update pass, then every sprite drawn.
void BM_ActionFrame(benchmark::State& state) {
    Sprites sprites;
    for (auto _ : state) {
        sprites.manager.UpdateAll(0);
        for (CObject* o : sprites.manager.DrawList()) o->Draw(sprites.target, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_ActionFrame)->Unit(benchmark::kMillisecond);

}  // namespace
