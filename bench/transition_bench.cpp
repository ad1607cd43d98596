// One frame of every transition kind at 800 x 600, half-way through its run,
// drawn onto the software back-end's screen: what a transition costs the
// frame it replaces the scene in. The rule kinds read a rule of scattered
// levels and the curtain its pattern, from a folder made for the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/pack.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/dib_draw.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "platform/host_path.h"
#include "scene/cross_fade.h"
#include "scene/curtain_fade.h"
#include "scene/fade.h"
#include "scene/mosaic_cross_fade.h"
#include "scene/mosaic_fade.h"
#include "scene/object.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/rule_cross_fade.h"
#include "scene/rule_fade.h"
#include "scene/scroll_cross_fade.h"
#include "scene/scroll_fade.h"
#include "scene/turn_fade.h"
#include "scene/wave_cross_fade.h"
#include "scene/wave_fade.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;
// 600 frames at the neutral speed; the frame drawn is the 300th.
constexpr int32_t kTime = 1000;
// Reached by calling the counter's Next this many times, so it has to change along with kTime.
constexpr int32_t kHalfWay = 300;

// The scene a transition captures: one opaque screen-sized picture.
class Background : public CObject {
public:
    explicit Background(uint32_t seed) : picture_(BenchSurface(kWidth, kHeight, false, seed)) {
        layer = ObjectLayer::Scene;
    }
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override {
        picture_->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    }

private:
    std::shared_ptr<CMemorySurface> picture_;
};

// What the transitions reach through globals, set up for one benchmark run. Several of the globals
// point at members of this object, so it must stay where it was built until its destructor clears
// them.
struct World {
    World() {
        folder = std::filesystem::temp_directory_path() / ("vemra-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directory(folder);
        WriteRule();
        BuildMathTables();
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kWidth;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kHeight;
        g_settings[SettingId::TransitionSpeed] = 16;
        g_pSurfaceManager = &cache;
        draw.Init(nullptr, false, kWidth, kHeight, false);
        g_pDraw = &draw;
        BenchSurface(20, 20, false, 9)->SaveBMP(platform::ToEnginePath((folder / "CurtainFade.bmp").string()));
        // Both files are in the folder by now, so it makes no difference whether the pack lists
        // the folder here or looks into it later.
        pack.AddDirectory(platform::ToEnginePath(folder.string()));
        g_pPack = &pack;
        g_pObjectManager = new CObjectManager();
        g_pObjectManager->Add(new Background(1));
        g_pObjectManager->CommitNew();
    }
    ~World() {
        // The manager goes first, while the pack, the drawing back-end and the surface cache its
        // objects may use are still in place; the members themselves are destroyed after this
        // body.
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pPack = nullptr;
        g_pDraw = nullptr;
        g_pSurfaceManager = nullptr;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Scattered levels, so the threshold test goes both ways in every row.
    void WriteRule() {
        std::string bytes;
        // Width and height go first, as 32-bit words with the low byte first: 800 is 0x320 and
        // becomes 20 03 00 00. The 480,000 levels follow, one byte a pixel.
        for (int32_t v : {kWidth, kHeight})
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(v >> shift & 255));
        std::mt19937 random(7);
        for (int32_t i = 0; i < kWidth * kHeight; ++i) bytes.push_back(static_cast<char>(random() & 255));
        // The stream is a temporary, closed at the end of this statement, so the bytes are handed
        // over before anything opens the file to read it.
        std::ofstream(folder / "Rule01.fil", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    CMemorySurfaceManager cache{256 << 20};
    CDIBDraw draw;
    CPack pack;
};

// Takes a factory and not an object because the captures below are registered before main runs,
// when there is no World yet for a transition's constructor to use. Everything up to the loop is
// untimed.
void BM_TransitionFrame(benchmark::State& state, const std::function<CObject*()>& make) {
    World world;
    // A change pending: the cross kinds turn the scene into this picture.
    g_pObjectManager->Add(new Background(2));
    CObject* transition = g_pObjectManager->Add(make());
    g_pObjectManager->CommitNew();
    if (!transition) {
        state.SkipWithError("the transition did not start");
        return;
    }
    // The counter is moved directly, without Update, and the timed loop does not step it again.
    for (int32_t i = 0; i < kHalfWay; ++i) transition->uiCounter.Next();
    CSurface& screen = *world.draw.GetScreen();
    transition->Draw(screen, 0, 0);  // the in waves open on a solid frame
    for (auto _ : state) {
        transition->Draw(screen, 0, 0);
        benchmark::DoNotOptimize(screen.GetPixel(0, 0));
    }
    // Items are pixels, 480,000 a frame: 48 million items per second are 100 frames per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// 400, 300 is the middle of the 800 x 600 screen. Every capture passes kTime, the run length
// kHalfWay is worked out from.
BENCHMARK_CAPTURE(BM_TransitionFrame, fade, [] { return new CFade(100, 100, 2, kTime, 0, 400, 300, 1); });
BENCHMARK_CAPTURE(BM_TransitionFrame, fade_flash, [] { return new CFade(100, 100, 5, kTime, 0, 400, 300, 1); });
// Apart from 150, 150 and 30 in place of 100, 100 and 0 the arguments are those of fade, so the
// gap between the two results is the price of zoom and turn.
BENCHMARK_CAPTURE(BM_TransitionFrame, fade_zoom_turn, [] { return new CFade(150, 150, 2, kTime, 30, 400, 300, 1); });
BENCHMARK_CAPTURE(BM_TransitionFrame, wave, [] { return new CWaveFade(3, 9, 0, kTime); });
BENCHMARK_CAPTURE(BM_TransitionFrame, turn, [] { return new CTurnFade(kTime, 1, 0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, rule, [] { return new CRuleFade(kTime, 2, 0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, scroll_band, [] { return new CScrollFade(kTime, 5, 2); });
BENCHMARK_CAPTURE(BM_TransitionFrame, mosaic, [] { return new CMosaicFade(kTime, 2); });
BENCHMARK_CAPTURE(BM_TransitionFrame, curtain, [] { return new CCurtainFade(kTime, CCurtainFade::kOut); });
BENCHMARK_CAPTURE(BM_TransitionFrame, cross, [] {
    return new CCrossFade(kTime, 0, 100, 100, 400, 300, 0, 100, 100, 400, 300, 1);
});
BENCHMARK_CAPTURE(BM_TransitionFrame, cross_zoom_turn, [] {
    return new CCrossFade(kTime, 20, 150, 150, 400, 300, -20, 50, 50, 400, 300, 1);
});
BENCHMARK_CAPTURE(BM_TransitionFrame, wave_cross, [] { return new CWaveCrossFade(9, 3, kTime); });
BENCHMARK_CAPTURE(BM_TransitionFrame, rule_cross, [] { return new CRuleCrossFade(kTime, 0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, scroll_cross_blend, [] { return new CScrollCrossFade(1, kTime, 2, 6); });
BENCHMARK_CAPTURE(BM_TransitionFrame, mosaic_cross, [] { return new CMosaicCrossFade(kTime); });

}  // namespace
