#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "platform/fake/fake_cursor.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "support/scoped_temp_folder.h"
#include "sysui/system_ui_state.h"
#include "text/glyph_cache.h"

// What the overlays of the player's system stand on: a 320 x 240 screen, an
// object manager, text through fake glyphs, and a system sheet of 4 x 4
// cells of one colour each:
//   patterns 0 red, 1 green, 2 blue, 3 a 320 x 240 pattern of the red cell
//   stretched over the whole screen;
//   rows 0 red (every cursor style), 1 the loading row, green for two
//   ticks then blue for two, 2 pattern 3 alone.
// Settings of round numbers: menu fade speed 16, so the information line
// opens in 8 steps and the menu backdrop in 16 frames.
class OverlayWorld : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 320, kHeight = 240;
    static constexpr Pixel32 kRed = 0xFFC00000, kGreen = 0xFF00C000, kBlue = 0xFF0000C0;

    void SetUp() override {
        savedDefinition_ = g_gameDef;
        savedSettings_ = g_settings;
        savedColours_ = UIColors;
        savedMusic_ = BGMTable;
        ResetGameGlobals();
        const Pixel32 colours[] = {kRed, kGreen, kBlue};
        SpmContent sheet;
        for (size_t i = 0; i < std::size(colours); ++i) {
            const std::string name = "cell" + std::to_string(i) + ".png";
            SavePicture(name, 4, 4, colours[i]);
            sheet.imageNames.push_back(name);
            AddPattern(sheet, static_cast<int32_t>(i), 4, 4);
        }
        AddPattern(sheet, 0, kWidth, kHeight);
        sheet.animations.resize(3);
        sheet.animations[0].frames = {SpmFrame{0, {0}}};
        sheet.animations[1].frames = {SpmFrame{1, {1}}, SpmFrame{1, {2}}};
        sheet.animations[2].frames = {SpmFrame{0, {3}}};
        const std::vector<uint8_t> bytes = WriteSpm(sheet);
        folder_.WriteFile("sheet.spm", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
        g_pPack = &pack_;
        g_pSurfaceManager = &surfaces_;
        g_pAnimeManager = new CAnimeManager();
        g_pObjectManager = new CObjectManager();
        g_systemSprite = GetAnime("sheet.spm");
        ASSERT_TRUE(g_systemSprite);

        g_gameDef.ScreenWidth = kWidth;
        g_gameDef.ScreenHeight = kHeight;
        g_gameDef.CursorRows = {0, 0, 0, 0};
        g_gameDef.LoadingRow = 1;
        g_gameDef.EdgeBandSize = 0;
        TextSizeTable.assign(23, TextSizeRow{8, 8, 0, 2});
        g_settings[SettingId::MenuFadeSpeed] = 16;
        g_settings[SettingId::InfoMessages] = 1;
        g_settings[SettingId::BGMNameBanner] = 1;
        g_settings[SettingId::CursorIdleFade] = 1;
        for (int32_t k = 0; k < 4; ++k) g_settings[SettingId::FontOptions + k] = 0;
        for (size_t i = 0; i < UIColors.size(); ++i) UIColors[i] = static_cast<int32_t>(0x010101 * (i + 1));
        g_inputState = InputState{};
        ASSERT_TRUE(screen_.Create(kWidth, kHeight, SurfaceKind::Texture));
    }

    void TearDown() override {
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        // The system sheet goes with the game's globals, before its cache.
        ResetGameGlobals();
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pSurfaceManager = nullptr;
        g_pPack = nullptr;
        TextSizeTable.clear();
        g_inputState = InputState{};
        g_gameDef = savedDefinition_;
        g_settings = savedSettings_;
        UIColors = savedColours_;
        BGMTable = savedMusic_;
    }

    void SavePicture(const std::string& name, int32_t w, int32_t h, Pixel32 colour) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        s.Clear(colour);
        ASSERT_TRUE(s.SavePNG(folder_.EnginePath() + "\\" + name, true));
    }

    // A pattern of the cell's size that stretches one whole 4 x 4 cell over
    // it, its origin at its top-left corner.
    static void AddPattern(SpmContent& sheet, int32_t image, int32_t w, int32_t h) {
        SpmPattern& p = sheet.patterns.emplace_back();
        p.head.width = w;
        p.head.height = h;
        p.head.partCount = 1;
        SpmPart& part = p.parts.emplace_back();
        part.image = image;
        part.dstRight = w;
        part.dstBottom = h;
        part.srcRight = part.srcBottom = 4;
        part.alpha = 256;
    }

    template <class T>
    T* Add(T* object) {
        T* added = static_cast<T*>(g_pObjectManager->Add(object));
        g_pObjectManager->CommitNew();
        return added;
    }

    // One update pass over every object, as a frame runs it.
    void Frame() {
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
    }

    ScopedTempFolder folder_;
    CPack pack_;
    CMemorySurfaceManager surfaces_{64 << 20};
    platform::ScopedFakeGlyphOutlines outlines_;
    platform::ScopedFakeCursor cursor_;
    CMemorySurface screen_;

private:
    GameDefinition savedDefinition_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
    std::array<int32_t, 21> savedColours_{};
    std::vector<BGMDef> savedMusic_;
};
