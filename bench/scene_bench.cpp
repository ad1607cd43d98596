// The object manager's work per frame with 1,000 live objects: one update
// pass, the priority sort and one drawing walk over the draw list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/memory_surface.h"
#include "scene/object.h"
#include "scene/object_manager.h"

namespace {

constexpr int kObjects = 1000;

// An object whose update and draw do a little honest work, so that the walk
// is what is measured.
class TickingObject final : public CObject {
public:
    explicit TickingObject(int32_t objectLayer) { layer = objectLayer; }
    void Update() override { ++x; }
    void Draw(CSurface&, int32_t offsetX, int32_t offsetY) override { benchmark::DoNotOptimize(offsetX + offsetY); }
};

// A manager with kObjects committed objects on the scene and message layers,
// priorities spread as script objects' are.
struct Scene {
    Scene() {
        g_pObjectManager = &manager;
        uint32_t seed = 12345;
        for (int i = 0; i < kObjects; ++i) {
            auto* o = new TickingObject(i % 10 == 0 ? ObjectLayer::Message : ObjectLayer::Scene);
            seed = seed * 214013 + 2531011;
            o->SetPriority(static_cast<int32_t>((seed >> 16) % 1000) + 2);
            manager.Add(o);
        }
        manager.CommitNew();
        target.Create(64, 64, 0);
    }
    ~Scene() {
        manager.KillAll();
        g_pObjectManager = nullptr;
    }
    CObjectManager manager;
    CMemorySurface target;
};

void BM_UpdatePass(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.manager.UpdateAll(0x30);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdatePass);

void BM_DrawWalk(benchmark::State& state) {
    Scene scene;
    scene.manager.SortDrawList();
    for (auto _ : state) scene.manager.DrawLayers(0x3F, scene.target, 5, 7, 1, 1);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DrawWalk);

// A frame's sort: the order is nearly the last frame's, with a few objects
// changing priority in between.
void BM_PrioritySort(benchmark::State& state) {
    Scene scene;
    std::vector<CObject*> some(scene.manager.DrawList().begin(), scene.manager.DrawList().end());
    int32_t turn = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) some[static_cast<size_t>((turn * 10 + i) % kObjects)]->SetPriority(turn % 1000);
        ++turn;
        scene.manager.SortDrawList();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PrioritySort);

}  // namespace
