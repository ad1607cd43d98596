#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "audio/system_sounds.h"
#include "audio/wave_manager.h"
#include "core/input_state.h"
#include "core/text_size_table.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "core/player_settings.h"
#include "platform/fake/fake_message_pump.h"
#include "platform/fake/manual_sound_device.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/rewind_history.h"
#include "text/backlog.h"
#include "text/string_object.h"
#include "sysui/system_ui.h"
#include "widget_world.h"

// The widget world with the seven system sounds loaded, so that a test sees
// which of them a command played, the information line with its three
// styles told apart by colour, the input of one frame at a time, and a user
// folder whose "Save" folder the saves go to (small thumbnails).
// The confirmation window stands at (10, 10) with the bar row's 40 x 10
// picture for every kind; its yes, no and check box are the normal (red)
// and focused (blue) 8 x 8 cells at x 1, 11 and 21 on it.
class ConfirmWorld : public WidgetWorld {
protected:
    static constexpr int32_t kWindowX = 10, kWindowY = 10;
    static constexpr int32_t kYesX = 1, kNoX = 11, kCheckX = 21;

    void SetUp() override {
        WidgetWorld::SetUp();
        g_inputState = InputState{};
        ASSERT_TRUE(sound_.Create());
        g_pWaveManager = new CWaveManager();
        folder_.WriteFile("se.wav", Wave(4410));
        for (SharedWave& se : g_systemSE) se = LoadWave(folder_.EnginePath() + "\\se.wav", 10);
        g_settings[SettingId::SystemSEVolume] = 16;
        for (int32_t kind = 0; kind < 10; ++kind) g_gameDef.CheckWindowLayout[static_cast<size_t>(kind)] = kBarRow;
        g_gameDef.CheckWindowLayout[10] = kWindowX;
        g_gameDef.CheckWindowLayout[11] = kWindowY;
        for (int32_t id = 95; id <= 106; ++id) g_settings[id] = 1;
        ConfirmButton(SystemButtonId::ConfirmYes, kYesX);
        ConfirmButton(SystemButtonId::ConfirmNo, kNoX);
        ConfirmButton(SystemButtonId::ConfirmAskAgain, kCheckX);
        ClearGameState(g_gameState, 100, 80);
        savedFolder_ = g_userFolder;
        g_userFolder = folder_.EnginePath() + "\\";
        std::filesystem::create_directories(folder_.Path() / "Save");
        g_gameDef.ThumbnailSize = {4, 3, 8, 6};
        g_userSettings.NewestSaveNumber = -1;
        savedColours_ = UIColors;
        UIColors[kResultColour] = 0x101010;
        UIColors[kPromptColour] = 0x202020;
        UIColors[kRefusalColour] = 0x303030;
        g_settings[SettingId::InfoMessages] = 1;
        TextSizeTable.assign(23, TextSizeRow{8, 8, 0, 2});
    }

    void TearDown() override {
        // The backlog, the rewind history, the pending flow and the glyphs
        // go with the game's globals in the world's own tear-down.
        g_userFolder = savedFolder_;
        UIColors = savedColours_;
        TextSizeTable.clear();
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        for (SharedWave& se : g_systemSE) se.reset();
        g_systemVoice.reset();
        delete g_pWaveManager;
        g_pWaveManager = nullptr;
        g_inputState = InputState{};
        WidgetWorld::TearDown();
    }

    void ConfirmButton(int32_t id, int32_t x) {
        SystemButtonDef& def = Row(id, ButtonKind::ConfirmButton, kNormalRow, -1, kFocusedRow);
        def.x = x;
        def.y = 1;
    }

    std::filesystem::path SavePath(int32_t n) const {
        char name[32];
        std::snprintf(name, sizeof name, "Save%03d.dat", static_cast<int>(n + 1));
        return folder_.Path() / "Save" / name;
    }
    void PutSave(int32_t n, const std::string& bytes) const { std::ofstream(SavePath(n), std::ios::binary) << bytes; }
    std::optional<std::string> Contents(int32_t n) const {
        std::ifstream in(SavePath(n), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void EmptySaveFolder() const {
        std::filesystem::remove_all(folder_.Path() / "Save");
        std::filesystem::create_directories(folder_.Path() / "Save");
    }

    // The information line on screen: its text in UTF-8 and its style.
    enum class Style { None, Result, Prompt, Refusal };
    struct Line {
        std::string text;
        Style style = Style::None;
        bool operator==(const Line&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Line& l) {
            return out << "\"" << l.text << "\" style " << static_cast<int>(l.style);
        }
    };
    static Line InfoLine() {
        const CObject* line = g_systemUi.InfoMessageHandle.Get();
        if (!line || line->children.empty()) return {};
        const auto* text = dynamic_cast<const CString*>(line->children.front().Get());
        if (!text) return {};
        const auto colour = static_cast<int32_t>(text->GetLayout().colour & 0xFFFFFF);
        const Style style = colour == UIColors[kResultColour]    ? Style::Result
                            : colour == UIColors[kPromptColour]  ? Style::Prompt
                            : colour == UIColors[kRefusalColour] ? Style::Refusal
                                                                 : Style::None;
        return {platform::Cp932ToUtf8(text->GetLayout().text), style};
    }
    static Line Result(const char* utf8) { return {utf8, Style::Result}; }
    static Line Prompt(const char* utf8) { return {utf8, Style::Prompt}; }
    static Line Refusal(const char* utf8) { return {utf8, Style::Refusal}; }

    // The system sounds playing, one bit each, and then none.
    uint32_t TakeSounds() {
        uint32_t bits = 0;
        for (int32_t i = 0; i < kSystemSECount; ++i) {
            SharedWave& se = g_systemSE[static_cast<size_t>(i)];
            if (se && se->IsPlaying()) bits |= 1u << i;
            if (se) se->Stop();
        }
        return bits;
    }
    static constexpr uint32_t Sound(int32_t i) { return 1u << i; }

    // One frame of the objects with this input, which is gone afterwards.
    void Frame(uint32_t pad = 0, uint8_t left = 0, uint8_t right = 0) {
        g_inputState.pad0Repeat = pad;
        g_inputState.mouseLeft = left;
        g_inputState.mouseRight = right;
        Frames(1);
        g_inputState.pad0Repeat = 0;
        g_inputState.mouseLeft = g_inputState.mouseRight = 0;
    }

private:
    static std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
    static std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
    // A 16-bit mono wave of `frames` frames at 44.1 kHz.
    static std::string Wave(uint32_t frames) {
        const std::string fmt = U16(1) + U16(1) + U32(44100) + U32(88200) + U16(2) + U16(16);
        const std::string data(frames * 2, '\x10');
        return "RIFF" + U32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + U32(16) + fmt + "data" +
               U32(static_cast<uint32_t>(data.size())) + data;
    }

    static constexpr size_t kResultColour = 16, kPromptColour = 17, kRefusalColour = 18;

    platform::ScopedManualSoundDevice device_;
    CDSound sound_;
    std::string savedFolder_;
    std::array<int32_t, 21> savedColours_{};
    platform::ScopedFakeGlyphOutlines outlines_;

protected:
    platform::ScopedFakeMessagePump pump_;
};
