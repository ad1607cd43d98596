// A three-line, 120-character message laid out, rendered with outline and
// shadow through the system's glyph outlines and drawn: the first time (every
// glyph rendered from its outline) and again from the glyph cache.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "text/glyph_cache.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"

namespace {

// 40 different characters per line, each line ending in a stop.
const char* const kMessage =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い所"
    "でニャーニャー泣いていた事だけは記憶している。吾輩はここで始めて人間というものを見"
    "た。しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。猫";

struct MessageScene {
    MessageScene() {
        platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
        g_pSurfaceManager = &cache;
        TextSizeTable.assign(23, TextSizeRow{24, 24, 2, 8});
        g_gameDef.MessageTextBox = {0, 0, 40 * 26, 0};
        g_gameDef.Kinsoku = 1;
        const std::string face = platform::Utf8ToCp932("ＭＳ ゴシック");
        g_userSettings.SetFontName(face.data(), face.size());
        g_settings[SettingId::FontOptions + 2] = 2;
        g_settings[SettingId::FontOptions + 3] = 2;
        g_settings[SettingId::TextSpeed] = 32;
        text = platform::Utf8ToCp932(kMessage);
        screen.Create(1100, 160, SurfaceKind::Texture);
    }
    ~MessageScene() {
        GetGlyphCache().Clear();
        g_pSurfaceManager = nullptr;
        platform::SetGlyphOutlines(nullptr);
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
