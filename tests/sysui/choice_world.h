/*
 * Sets up a small complete game for tests that draw choices and balloons: a temporary folder as
 * the current one, a generated sprite sheet, the global managers and fixed layout values. A test
 * fills the choice texts with SetChoices, makes its objects, advances them with Frame or Frames
 * and reads single pixels back through Drawn. Nearly all of this state is global, so SetUp keeps
 * copies of the definition and both kinds of settings, and TearDown puts them back for the next
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/folders.h"
#include "platform/text_encoding.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "script/choice_history.h"
#include "script/compiled_script_file.h"
#include "script/game_state.h"
#include "script/replay_log.h"
#include "script/rewind_history.h"
#include "script/script.h"
#include "support/scoped_temp_folder.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"
#include "text/glyph_cache.h"
#include "text/message_handles.h"

// Lengths differ between the two encodings: a kana such as U+3042 is three bytes in UTF-8 but two
// (82 A0) in code page 932, so count bytes on the result and not on the literal.
inline std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// The player's system on a 640 x 480 screen with a system sheet of solid
// cells, one row each:
//   0 to 2   the choice's normal left cap (10 x 30), middle (8 x 30), right cap (10 x 30)
//   3 to 5   its focused left cap (12 x 32), middle (8 x 32), right cap (14 x 32)
//   6 to 14  the balloon's nine pieces, 8 x 8 each (the top 8 x 4, the bottom 8 x 6)
//   15       a piece of no size at all
// Every text size is a 16 x 16 cell, and every letter a 6 x 10 block. The
// menu fades take (32 - 16) = 16 frames, the items wait 2 frames more each,
// and a balloon opens in n = 8 decelerating steps.
class ChoiceWorld : public ::testing::Test {
protected:
    // Indexed by sheet row. All fifteen differ from one another and from Drawn's black background,
    // so one pixel tells which cell covers a point. The top byte is FF to match the alpha Drawn
    // forces.
    static constexpr Pixel32 kCellColours[15] = {
        0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFFFFFFF, 0xFF808080, 0xFFC0C000, 0xFF400000, 0xFF004000,
        0xFF000040, 0xFF404000, 0xFF004040, 0xFF400040, 0xFF202020, 0xFF602000, 0xFF002060};
    // Width, then height, by sheet row. The normal caps add up to 10 + 10 = 20 and the focused
    // ones to 12 + 14 = 26, so a layout that mixes the two sets lands on different pixels.
    static constexpr int32_t kCellSizes[15][2] = {{10, 30}, {8, 30}, {10, 30}, {12, 32}, {8, 32}, {14, 32},
                                                  {8, 8},  {8, 4},  {8, 8},  {8, 8},  {8, 8},  {8, 8},
                                                  {8, 8},  {8, 6},  {8, 8}};
    // One past the last entry of both tables above, so it must never index them.
    static constexpr int32_t kNoSizeRow = 15;

    // Order matters: the copies are taken before anything is overwritten, the resets run before
    // the fixture's own values go in, and the sheet is on disk before it is loaded by its bare
    // name from the temporary folder.
    void SetUp() override {
        previousFolder_ = platform::GetCurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
        savedDefinition_ = g_gameDef;
        savedSettings_ = g_settings;
        savedUserSettings_ = g_userSettings;
        BuildMathTables();
        ResetGameGlobals();
        ClearGameState(g_gameState, 640, 480);
        g_inputState = InputState{};

        // Pattern, animation row and image share one index: row 3 has a single frame showing
        // pattern 3, whose one part draws image 3 at 12 x 32. Source and destination rectangles
        // are equal, so cells are not scaled. Row 15 leaves the loop early and keeps a pattern
        // without parts or picture.
        SpmContent sheet;
        for (size_t i = 0; i <= static_cast<size_t>(kNoSizeRow); ++i) {
            SpmPattern& p = sheet.patterns.emplace_back();
            SpmAnimation& row = sheet.animations.emplace_back();
            row.name = "cell";
            row.frames.push_back(SpmFrame{1, {static_cast<int32_t>(i)}});
            if (i == static_cast<size_t>(kNoSizeRow)) continue;
            const std::string name = "cell" + std::to_string(i) + ".png";
            const int32_t w = kCellSizes[i][0], h = kCellSizes[i][1];
            SavePicture(name, w, h, kCellColours[i]);
            sheet.imageNames.push_back(name);
            p.head.width = w;
            p.head.height = h;
            p.head.hitRight = w;
            p.head.hitBottom = h;
            SpmPart& part = p.parts.emplace_back();
            part.image = static_cast<int32_t>(sheet.imageNames.size() - 1);
            part.dstRight = part.srcRight = w;
            part.dstBottom = part.srcBottom = h;
            part.alpha = 256;
            p.head.partCount = 1;
        }
        const std::vector<uint8_t> bytes = WriteSpm(sheet);
        folder_.WriteFile("sheet.spm", std::string(bytes.begin(), bytes.end()));

        g_pMain = new CMain();
        g_pMain->MainScript = new CScript();
        g_pMain->Mode = SystemMode::Play;
        g_pMain->SetWait(WaitState::SelectMenu);
        // The main game object's shutdown deletes the three.
        g_pSurfaceManager = new CMemorySurfaceManager(64 << 20);
        g_pAnimeManager = new CAnimeManager();
        g_pObjectManager = new CObjectManager();
        g_systemSprite = GetAnime("sheet.spm");
        ASSERT_TRUE(g_systemSprite);

        // The row numbers here are rows of the sheet built above. PackUIColors has to follow the
        // last change to the triples, because it works from them; only triple 0 is not white.
        g_gameDef.ScreenWidth = 640;
        g_gameDef.ScreenHeight = 480;
        g_gameDef.ChoiceRows = {0, 1, 2, 3, 4, 5};
        g_gameDef.ChoicePitch = 40;
        g_gameDef.ChoiceMinWidth = 200;
        g_gameDef.EdgeBandSize = 40;
        g_gameDef.HelpChipFrameRows = {6, 7, 8, 9, 10, 11, 12, 13, 14};
        g_gameDef.EventInfoWidth = 200;
        for (auto& triple : g_gameDef.UIColorTriples) triple = {255, 255, 255};
        g_gameDef.UIColorTriples[0] = {255, 128, 0};
        PackUIColors();
        TextSizeTable.assign(23, TextSizeRow{16, 16, 0, 4});
        g_settings[SettingId::MenuFadeSpeed] = 16;
        g_settings[SettingId::HelpChips] = 1;
        g_settings[SettingId::VoiceContinues] = 1;
        for (int32_t k = 0; k < 4; ++k) g_settings[SettingId::FontOptions + k] = 0;
        g_userSettings.RewindDepth = 3;
        g_userSettings.BacklogMaxLines = 200;
        // The range runs from 65 to 122, so the six signs between Z and a get a block too, but
        // digits and spaces do not. Each block needs 6 x 10 = 60 coverage bytes.
        for (uint32_t c = 'A'; c <= 'z'; ++c) {
            outlines_->glyphs[c] = platform::MakeCoverage(6, 10, std::vector<uint8_t>(60, 64), 0, 12);
        }
        // The cache is shared between tests, so glyphs made from earlier outlines must go before
        // the first text is drawn.
        GetGlyphCache().Clear();
        screen_.Create(640, 480, SurfaceKind::Texture);
    }

    // The game objects go first, while the folder and definition they were made with are still in
    // place. PackUIColors runs again after the definition is back, so the packed colours match it.
    void TearDown() override {
        delete g_pMain;
        g_pMain = nullptr;
        ResetGameGlobals();
        TextSizeTable.clear();
        EventTable.clear();
        EventInfoTable.clear();
        CharacterTable.clear();
        g_inputState = InputState{};
        g_gameDef = savedDefinition_;
        g_settings = savedSettings_;
        g_userSettings = savedUserSettings_;
        PackUIColors();
        platform::SetCurrentFolder(previousFolder_);
    }

    // A failed check ends only this helper: the test is marked as failed, but the caller goes on.
    void SavePicture(const std::string& name, int32_t w, int32_t h, Pixel32 colour) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        s.Clear(colour);
        ASSERT_TRUE(s.SavePNG(folder_.EnginePath() + "\\" + name, true));
    }

    // One frame of the objects; the presses of the frame end with it.
    void Frame() {
        // Objects made since the last frame join before the update and so get their first step in
        // this one; those killed during it are gone when Frame returns.
        g_pObjectManager->CommitNew();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->DeleteKilled();
        g_inputState.mouseLeft = g_inputState.mouseRight = MouseButtonState::Idle;
        g_inputState.pad0Repeat = 0;
        g_inputState.wheel = 0;
    }
    // Input set beforehand reaches only the first of the n frames, since Frame clears it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The choices of the game state's texts: slot i holds texts[i].
    static void SetChoices(const std::vector<std::string>& texts) {
        // Texts beyond kSelectTextCount are ignored, one too long for its slot is cut to fit with
        // its terminator, and slots past the end of the list keep their old contents.
        for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(kSelectTextCount); ++i) {
            std::snprintf(g_gameState.SelectTexts[i], sizeof g_gameState.SelectTexts[i], "%s", texts[i].c_str());
        }
    }

    // The screen after drawing every object, over black.
    Pixel32 Drawn(int32_t px, int32_t py) {
        // Repaints the whole screen on each call without advancing a frame, so several points can
        // be read from the same moment.
        screen_.Clear(0xFF000000);
        g_pObjectManager->SortDrawList();
        g_pObjectManager->DrawLayers(-1, screen_, 0, 0, 0, 0);
        return screen_.GetPixel(px, py) | 0xFF000000;
    }

    // Members are destroyed after TearDown, in reverse order, so the folder goes last, when it is
    // no longer the current one.
    ScopedTempFolder folder_;
    std::string previousFolder_;
    platform::ScopedFakeGlyphOutlines outlines_;
    CMemorySurface screen_;
    GameDefinition savedDefinition_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
    UserSettings savedUserSettings_;
};
