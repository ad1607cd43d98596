// A typical frame composed by the object manager at 800 x 600, at each
// instruction-set level: an opaque background, three soft-edged characters
// of 400 x 600 and a translucent message-window panel, as scene objects.
// Goals: the whole frame under 1 ms with AVX2, and the manager's own cost
// (sorting, walking, clipping, state) under 10 % of the blits it issues:
// compare BM_RenderFrame with BM_SameBlitsDirect, and BM_RenderFrameWalk
// (the same frame with pictures that draw nothing) with BM_ClearOnly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench_pictures.h"
#include "core/game_definition.h"
#include "graphics/blit_isa.h"
#include "graphics/dib_draw.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "scene/object.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// One picture of the scene, drawn as the engine's objects draw theirs.
class PictureObject : public CObject {
public:
    PictureObject(std::shared_ptr<CSurface> picture, int32_t x0, int32_t y0, bool alpha, uint32_t mode,
                  int32_t param, int32_t order)
        : picture_(std::move(picture)), alpha_(alpha), mode_(mode), param_(param) {
        x = x0;
        y = y0;
        priority = order;
        layer = ObjectLayer::Scene;
    }
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override {
        if (!draws) return;
        const Rect all{0, 0, picture_->GetWidth(), picture_->GetHeight()};
        if (alpha_)
            picture_->AlphaBlt(target, offsetX + x, offsetY + y, all, mode_, param_);
        else
            picture_->Blt(target, offsetX + x, offsetY + y, all, mode_, param_);
    }
    bool draws = true;

private:
    std::shared_ptr<CSurface> picture_;
    bool alpha_;
    uint32_t mode_;
    int32_t param_;
};

struct Scene {
    CMemorySurfaceManager cache{256 << 20};
    CDIBDraw draw;
    std::vector<PictureObject*> objects;

    explicit Scene(bool draws) {
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kWidth;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kHeight;
        g_pSurfaceManager = &cache;
        draw.Init(nullptr, false, kWidth, kHeight, false);
        g_pDraw = &draw;
        g_pObjectManager = new CObjectManager();
        // Added out of order, as a script does; the sort puts them right.
        Add(BenchSurface(760, 160, false, 5), 20, 420, true, DrawMode::Blend, 192, 900);
        const int32_t xs[3] = {-40, 200, 440};
        for (int i = 0; i < 3; ++i)
            Add(BenchSurface(400, 600, true, 2 + i), xs[i], 0, true, DrawMode::Copy, 256, 500 + i);
        Add(BenchSurface(kWidth, kHeight, false, 1), 0, 0, false, DrawMode::Copy, 256, 0);
        g_pObjectManager->CommitNew();
        for (PictureObject* o : objects) o->draws = draws;
    }
    ~Scene() {
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pDraw = nullptr;
        g_pSurfaceManager = nullptr;
    }
    void Add(std::shared_ptr<CSurface> p, int32_t x, int32_t y, bool alpha, uint32_t mode, int32_t param,
             int32_t order) {
        auto* o = new PictureObject(std::move(p), x, y, alpha, mode, param, order);
        g_pObjectManager->Add(o);
        objects.push_back(o);
    }
};

const char* IsaLabel(BlitIsa isa) {
    return isa == BlitIsa::Avx512 ? "avx512" : isa == BlitIsa::Avx2 ? "avx2" : isa == BlitIsa::Sse2 ? "sse2" : "scalar";
}

void RunIsa(benchmark::State& state, bool draws, bool direct) {
    const auto wanted = static_cast<BlitIsa>(state.range(0));
    if (wanted > GetBestBlitIsa()) {
        state.SkipWithError("the processor lacks this level");
        return;
    }
    const BlitIsa isa = SetBlitIsa(wanted);
    Scene scene(draws);
    CSurface& screen = *scene.draw.GetScreen();
    // The objects in drawing order, for the direct run.
    g_pObjectManager->SortDrawList();
    std::vector<CObject*> order(g_pObjectManager->DrawList().begin(), g_pObjectManager->DrawList().end());
    for (auto _ : state) {
        if (direct) {
            scene.draw.BeginScene();
            screen.Clear(Pixel32{0xFF000000u});
            for (CObject* o : order) o->Draw(screen, 0, 0);
            scene.draw.EndScene();
        } else {
            g_pObjectManager->RenderFrame(screen, 0, 0, true, true);
        }
        benchmark::DoNotOptimize(screen.GetPixel(0, 0));
    }
    state.SetLabel(IsaLabel(isa));
    SetBlitIsa(GetBestBlitIsa());
}

void BM_RenderFrame(benchmark::State& state) { RunIsa(state, true, false); }
void BM_SameBlitsDirect(benchmark::State& state) { RunIsa(state, true, true); }
void BM_RenderFrameWalk(benchmark::State& state) { RunIsa(state, false, false); }
// The clear alone: the walk's time less this is the manager's own.
void BM_ClearOnly(benchmark::State& state) { RunIsa(state, false, true); }

void Levels(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2)->Arg(3);
}

BENCHMARK(BM_RenderFrame)->Apply(Levels);
BENCHMARK(BM_SameBlitsDirect)->Apply(Levels);
BENCHMARK(BM_RenderFrameWalk)->Apply(Levels);
BENCHMARK(BM_ClearOnly)->Apply(Levels);

}  // namespace
