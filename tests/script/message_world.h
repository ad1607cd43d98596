#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/text_encoding.h"
#include "script_world.h"
#include "sysui/system_ui_state.h"
#include "text/backlog.h"
#include "text/glyph_cache.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"
#include "core/text_size_table.h"

// The message commands' world: a main game object whose frames run the
// message logic, the wait and the objects, with a message window on screen.
inline std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// A message window at (20, 400) with its text 10 pixels in, no faces; every
// text size a 20 x 20 cell; one glyph typed per frame; fades of one frame.
class MessageWorld : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        savedDefinition_ = g_gameDef;
        savedSettings_ = g_settings;
        TextSizeTable.assign(23, TextSizeRow{20, 20, 4, 6});
        g_gameDef.MessageWindowLayout = {-1, -1, -1, -1, -1, 20, 400};
        g_gameDef.MessageTextBox = {10, 10, 400, 0};
        g_gameDef.NameWindowLayout = {-1, -1, 30, 360, 30, 360};
        g_gameDef.NameTextLayout = {5, 5, 0, 5, 5, 0};
        g_gameDef.FaceOffset = {-1, -1, 0};
        g_gameDef.NameDecoration = {"[", "]"};
        g_gameDef.BacklogNameDecoration = {"<", ">"};
        g_userSettings.BacklogMaxLines = 200;
        g_settings[SettingId::TextSpeed] = 24;
        g_settings[SettingId::WindowFadeSpeed] = 32;
        g_settings[SettingId::ClickAdvancesWhileTyping] = 0;
        g_settings[SettingId::LongPressAdvance] = 0;
        g_settings[SettingId::AutoWaitVoice] = 1;
        g_settings[SettingId::ReadTextFastForward] = 0;
        g_settings[SettingId::AutoVoiceHidesWindows] = 0;
        for (int32_t k = 0; k < 4; ++k) g_settings[SettingId::FontOptions + k] = 0;
        outlines_->glyphs[0x82A0] = platform::MakeCoverage(4, 4, std::vector<uint8_t>(16, 64), 2, 10);
        // The main game object's shutdown deletes it.
        g_pSurfaceManager = new CMemorySurfaceManager(64 << 20);
        g_inputState = InputState{};
        g_pMain->Mode = SystemMode::Play;
        g_pMain->SetWait(WaitState::Run);
    }

    void TearDown() override {
        ScriptWorld::TearDown();
        g_inputState = InputState{};
        TextSizeTable.clear();
        g_gameDef = savedDefinition_;
        g_settings = savedSettings_;
    }

    // One frame of the message logic, the wait and the objects.
    void Frame() {
        g_pMain->UpdateMessage();
        g_pMain->UpdateWaitState();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
        g_inputState.mouseLeft = MouseButtonState::Idle;
    }

    void Click() {
        g_inputState.mouseLeft = MouseButtonState::Pressed;
        Frame();
    }

    CString* Page() { return static_cast<CString*>(g_messageHandles.text.Get()); }

    // Frames until the wait ends, at most `limit`.
    int FramesUntilRun(int limit) {
        int n = 0;
        while (g_pMain->Wait != WaitState::Run && g_pMain->Wait != WaitState::Idle && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    // Frames until the page's text is complete.
    void Settle() {
        for (int n = 0; n < 200 && Page() && Page()->state != 2; ++n) Frame();
        ASSERT_TRUE(Page());
        ASSERT_EQ(Page()->state, 2);
    }

    void OpenWindowAndSay(int32_t character, const std::string& name, const std::string& text) {
        Do(ScriptCommand::ShowMessageWindow, {0});
        g_pObjectManager->CommitNew();
        Do(ScriptCommand::MessageName, {character, -1}, {"", "", name, text});
        g_pObjectManager->CommitNew();
    }

    platform::ScopedFakeGlyphOutlines outlines_;
    platform::ScopedFakeMessageBoxes boxes_;
    GameDefinition savedDefinition_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
};

