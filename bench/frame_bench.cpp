// A typical frame of the game through each back-end: an opaque 800 x 600
// background, three soft-edged 400 x 600 standing characters, a
// translucent message-window panel and on it a typed page of three lines
// (the message block drawn whole), composed onto the screen surface. The
// card back-end runs on the software render device. Goals: the whole frame
// (15) within 0.7 ms on the software back-end, and the card back-end within
// 1.5 times that.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_message.h"
#include "bench_pictures.h"
#include "graphics/d3d_draw.h"
#include "graphics/d3d_surface.h"
#include "graphics/d3d_surface_manager.h"
#include "graphics/dib_draw.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;
// The text box of the message window: 27 characters a line.
constexpr int32_t kPageWidth = 27 * 26;

std::vector<Pixel32> Picture(int32_t w, int32_t h, bool character, uint32_t seed) {
    return BenchPicture(w, h, character, seed);
}

struct Pictures {
    std::vector<Pixel32> background = Picture(kWidth, kHeight, false, 1);
    std::vector<Pixel32> characters[3] = {Picture(400, 600, true, 2), Picture(400, 600, true, 3),
                                          Picture(400, 600, true, 4)};
    std::vector<Pixel32> panel = Picture(760, 160, false, 5);
};

const Pictures& Art() {
    static const Pictures pictures;
    return pictures;
}

template <class Surface>
void Fill(Surface& s, int32_t w, int32_t h, uint32_t kind, const std::vector<Pixel32>& pixels) {
    s.Create(w, h, kind);
    const Rect area{0, 0, w, h};
    s.WritePixels(pixels.data(), &area);
}

// One frame: what the frame composition asks of the surfaces.
// The parts of the frame, by the benchmark's argument: 1 the background, 2
// the characters, 4 the panel, 8 the typed page, 15 the whole frame.
void Compose(int parts, CSurface& background, CSurface* const characters[3], CSurface& panel, CString& page,
             CSurface& screen) {
    if (parts & 1) background.Blt(screen, 0, 0, Rect{0, 0, kWidth, kHeight}, DrawMode::Copy, 256);
    const int32_t xs[3] = {-40, 200, 440};
    if (parts & 2)
        for (int i = 0; i < 3; ++i) characters[i]->AlphaBlt(screen, xs[i], 0, Rect{0, 0, 400, 600}, DrawMode::Copy, 256);
    if (parts & 4) panel.AlphaBlt(screen, 20, 420, Rect{0, 0, 760, 160}, DrawMode::Blend, 192);
    if (parts & 8) page.Draw(screen, 0, 0);
}

// The back-end's surface cache, which makes the page's surface, and the
// message's settings.
template <class Manager>
struct PageWorld {
    Manager cache{256 << 20};
    std::string text;
    PageWorld() {
        g_pSurfaceManager = &cache;
        text = SetUpBenchMessage(kPageWidth);
    }
    ~PageWorld() {
        TearDownBenchMessage();
        g_pSurfaceManager = nullptr;
    }
};

// The pictures as surfaces of the back-end's class, and the frames.
template <class Surface, class Manager>
void RunFrames(benchmark::State& state, CDraw& draw, int parts) {
    PageWorld<Manager> world;
    // Three lines of the message.
    CString page(TextKind::Message, world.text.substr(0, 2 * 27 * 3), 50, 440, kPageWidth, 0xFFFFFF, -1, nullptr);
    page.Complete();
    Surface background, characters[3], panel;
    Fill(background, kWidth, kHeight, SurfaceKind::Texture, Art().background);
    for (int i = 0; i < 3; ++i) Fill(characters[i], 400, 600, SurfaceKind::Texture, Art().characters[i]);
    Fill(panel, 760, 160, SurfaceKind::Texture, Art().panel);
    CSurface* const sprites[3] = {&characters[0], &characters[1], &characters[2]};
    for (auto _ : state) {
        draw.BeginScene();
        Compose(parts, background, sprites, panel, page, *draw.GetScreen());
        draw.EndScene();
        benchmark::DoNotOptimize(draw.GetScreen());
    }
}

void BM_FrameSoftware(benchmark::State& state) {
    const auto parts = static_cast<int>(state.range(0));
    CDIBDraw draw;
    draw.Init(nullptr, false, kWidth, kHeight, false);
    RunFrames<CMemorySurface, CMemorySurfaceManager>(state, draw, parts);
}

void BM_FrameCard(benchmark::State& state) {
    const auto parts = static_cast<int>(state.range(0));
    CD3DDraw draw;
    if (!draw.Init(nullptr, false, kWidth, kHeight, false)) {
        state.SkipWithError("no render device");
        return;
    }
    RunFrames<CD3DSurface, CD3DSurfaceManager>(state, draw, parts);
}

// The card's present: the screen scaled into the back buffer (here of the
// same size) and shown; headless, so nothing reaches a window.
void BM_PresentCard(benchmark::State& state) {
    CD3DDraw draw;
    if (!draw.Init(nullptr, false, kWidth, kHeight, false)) {
        state.SkipWithError("no render device");
        return;
    }
    for (auto _ : state) draw.PresentStretch(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
}

void Parts(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(7)->Arg(15);
}
BENCHMARK(BM_FrameSoftware)->Apply(Parts);
BENCHMARK(BM_FrameCard)->Apply(Parts);
BENCHMARK(BM_PresentCard)->Unit(benchmark::kMillisecond);

}  // namespace
