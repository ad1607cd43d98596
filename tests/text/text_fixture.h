/*
 * Gives text tests a known set of globals and puts the previous ones back afterwards. SetUp copies
 * the definition, settings, game state and character colours before overwriting them, and TearDown
 * restores the copies. A derived fixture that overrides either method has to call this one too.
 * The size table is not saved but left empty.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "text/glyph_cache.h"
#include "core/text_size_table.h"
#include "text/text_globals.h"

// The game state a text block reads, set to small round numbers: every size
// row a 20 x 20 cell with pitch 4 and line spacing 6, text speed 0 (every
// glyph waits 32 eighths), no style, and a surface cache for block surfaces.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedDefinition = g_gameDef;
        savedSettings = g_settings;
        savedState = g_gameState;
        savedColours = g_userVectors.CharTextColor;
        TextSizeTable.assign(23, TextSizeRow{20, 20, 4, 6});
        g_gameDef.Kinsoku = 1;
        g_gameDef.BracketIndent = 1;
        g_gameDef.RubyGlyph = {10, 10, 0};
        g_gameDef.MessageTextBox = {0, 0, 0, 0};
        g_gameDef.SaveTextLength = 10;
        g_gameDef.RestartAtScriptEnd = 0;
        // The font options are four settings in a row, addressed as FontOptions + 0 to + 3.
        for (int32_t k = 0; k < 4; ++k) g_settings[SettingId::FontOptions + k] = 0;
        g_settings[SettingId::TextSpeed] = 0;
        g_settings[SettingId::ReadTextInstant] = 0;
        g_settings[SettingId::PunctuationPause] = 0;
        g_settings[SettingId::CommonTextColor] = 0;
        g_gameState.MessageWindowKind = 0;
        g_gameState.VoiceVolume = 100;
        // Two entries, so @i01 selects 0x445566 while @i99 lies outside and leaves the colour
        // unchanged.
        g_userVectors.CharTextColor = {0x112233, 0x445566};
        g_pSurfaceManager = &cache;
        ResetTextGlobals();
    }
    void TearDown() override {
        // Runs while the surface manager is still set, before the pointer is cleared.
        ResetTextGlobals();
        g_pSurfaceManager = nullptr;
        TextSizeTable.clear();
        g_gameDef = savedDefinition;
        g_settings = savedSettings;
        g_gameState = savedState;
        g_userVectors.CharTextColor = savedColours;
    }

    static std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

    // As a member it outlives TearDown, and blocks local to a test body are destroyed before
    // TearDown starts, so they still find the manager.
    CMemorySurfaceManager cache{64 << 20};
    platform::ScopedFakeGlyphOutlines outlines;
    GameDefinition savedDefinition;
    std::array<int32_t, SettingId::Count> savedSettings{};
    GameState savedState{};
    std::vector<int32_t> savedColours;
};
