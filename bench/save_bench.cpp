// A save and a load of a play in full swing: 20 script objects on the
// scene (five of them pixel copies), a long backlog and a full rewind
// history. Goals: a save under 40 ms, a load with its rebuild under 100 ms.
// BM_WriteSave/0 is the first save of a play (nothing packed before);
// /1 a save after the play moved on (the block, a backlog line and one
// pixel copy changed; the rewind snapshots did not).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/packed_block_cache.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface.h"
#include "platform/host_path.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/rewind_history.h"
#include "script/save_file.h"
#include "script/save_header.h"
#include "text/backlog.h"

namespace {

constexpr int32_t kObjects = 20;
constexpr int32_t kCopies = 5;
constexpr int32_t kCopyWidth = 320, kCopyHeight = 240;
constexpr int32_t kSlot = 3;

// A scene object that fills its rectangle, so that the thumbnails have a
// frame to scale.
class Panel final : public CObject {
public:
    explicit Panel(int32_t n) : n_(n) { layer = ObjectLayer::Scene; }
    void Draw(CSurface& target, int32_t, int32_t) override {
        target.FillRect(n_ * 30, n_ * 20, n_ * 30 + 120, n_ * 20 + 90, 0xFF000000u + static_cast<Pixel32>(n_ * 0x0A0B0C),
                        0, 256);
    }

private:
    int32_t n_;
};

struct Play {
    Play() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("vemra-save-bench-" + std::to_string(random()));
        std::filesystem::create_directories(folder / "Save");
        g_userFolder = platform::ToEnginePath(folder.string()) + "\\";
        g_gameDef.ScreenWidth = 640;
        g_gameDef.ScreenHeight = 480;
        g_gameDef.ThumbnailSize = {160, 120, 320, 240};
        g_userSettings.RewindDepth = 3;
        g_userSettings.BacklogMaxLines = 200;

        g_pMain = new CMain();
        g_pSurfaceManager = new CMemorySurfaceManager(256 << 20);
        g_pObjectManager = new CObjectManager();
        for (int32_t n = 0; n < kObjects; ++n) g_pObjectManager->Add(new Panel(n));
        g_pObjectManager->CommitNew();

        ClearGameState(g_gameState, 640, 480);
        SetFieldText(g_gameState.CurrentScriptName, "chapter1.bin");
        SetFieldText(g_gameState.SaveTitleText, "The second chapter");
        for (int32_t n = 0; n < kObjects; ++n) {
            ScriptObjectRecord& r = g_gameState.ScriptObjects[n * 7];
            r.Attribute = 0;
            r.X = n * 1000;
            SetFieldText(r.Name, "picture" + std::to_string(n));
            if (n < kCopies) {
                r.Width = kCopyWidth;
                r.Height = kCopyHeight;
                ObjectImageCopies[static_cast<size_t>(n * 7)].assign(kCopyWidth * kCopyHeight,
                                                                     0xFF336699u + static_cast<Pixel32>(n));
            }
        }
        for (int32_t i = 0; i < 200; ++i) {
            AddBacklogEntry("A line of the story, number " + std::to_string(i) + ", long enough to be a real one.", i % 5,
                            -1, i / 50, i % 50 + 1);
        }
        for (int32_t i = 0; i < g_userSettings.RewindDepth; ++i) {
            Snapshot& s = RewindSnapshots.emplace_back();
            s.state = std::make_unique<GameState>(g_gameState);
            s.state->SnapshotId = i;
            s.backlog = BacklogList;
            s.replayLog.assign(100, i);
            s.imageCopies = ObjectImageCopies;
            // Each snapshot's copies as they were then, none the same as now.
            for (auto& copy : s.imageCopies)
                for (Pixel32& p : copy) p += static_cast<Pixel32>(i + 1);
        }
    }
    ~Play() {
        delete g_pMain;  // with the object and the surface manager
        g_pMain = nullptr;
        RewindSnapshots.clear();
        ClearBacklog();
        for (auto& copy : ObjectImageCopies) copy.clear();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        g_userFolder.clear();
    }
    std::filesystem::path folder;
};

void BM_WriteSave(benchmark::State& state) {
    Play play;
    const bool playedOn = state.range(0) != 0;
    SavePackCache().Clear();
    int32_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (playedOn) {
            ++g_gameState.CommandCounter;
            AddBacklogEntry("One more line of the story, number " + std::to_string(++moves) + ".", 1, -1, 0, 1);
            for (Pixel32& p : ObjectImageCopies[0]) p ^= 0x00010101u;
        } else {
            SavePackCache().Clear();
        }
        state.ResumeTiming();
        if (!g_pMain->WriteSave(kSlot)) state.SkipWithError("the save was not written");
    }
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// A full ring: the play written whole first, then twenty places turned.
void BM_AutoSave(benchmark::State& state) {
    Play play;
    for (int i = 0; i < 20; ++i) g_pMain->AutoSave(-1, -1, 0);
    for (auto _ : state) g_pMain->AutoSave(-1, -1, 0);
}
BENCHMARK(BM_AutoSave)->Unit(benchmark::kMillisecond);

void BM_LoadSave(benchmark::State& state) {
    Play play;
    if (!g_pMain->WriteSave(kSlot)) {
        state.SkipWithError("the save was not written");
        return;
    }
    for (auto _ : state) {
        if (!g_pMain->LoadSave(kSlot, false)) state.SkipWithError("the save did not load");
    }
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMillisecond);

}  // namespace
