#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "audio/system_sounds.h"
#include "audio/wave.h"
#include "audio/wave_manager.h"
#include "choice_world.h"
#include "core/system_button_table.h"
#include "platform/fake/manual_sound_device.h"
#include "sysui/commands/system_command_table.h"
#include "sysui/input/system_input.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"

// The system input's world: the choice world's screen, sheet, glyphs and
// objects, with the fixed button ids defined and none on screen, the system
// menu allowed, the play idle, the focus memory of a new player and the
// seven system sounds loaded (so a test hears which played). Buttons are
// made by id, kind and place from their table rows, each an 8 x 8 cell of
// the sheet; what the system commands receive is written down.
class InputWorld : public ChoiceWorld {
protected:
    static constexpr int32_t kButtonRow = 9;  // an 8 x 8 cell
    static constexpr int32_t kCursorSound = 0, kFailSound = 3;

    void SetUp() override {
        ChoiceWorld::SetUp();
        savedTable_ = SystemButtonTable;
        SystemButtonTable.assign(SystemButtonId::FixedCount, SystemButtonDef{});
        ResetSystemButtonRegistry();
        FirstColourButtonId = FirstVoiceSwitchButtonId = FirstSystemVoiceButtonId = FirstMascotButtonId =
            FirstFlagButtonId = SystemButtonId::FixedCount;
        g_gameState.SystemMenuEnabled = 1;
        g_pMain->SetWait(WaitState::Idle);
        g_userSettings.FocusMemory = {4, 15, 0, 51, 41, 44, 88, 76, 80};
        g_settings[SettingId::ScrollStep] = 1;

        // The main game object's shutdown lets the sounds go.
        g_pSound = new CDSound();
        ASSERT_TRUE(g_pSound->Create());
        g_pWaveManager = new CWaveManager();
        for (int32_t i = 0; i < kSystemSECount; ++i) {
            const std::string name = std::string(kSystemSENames[i]) + ".wav";
            folder_.WriteFile(name, Wave());
            g_systemSE[static_cast<size_t>(i)] = LoadWave(name, 10);
            ASSERT_TRUE(g_systemSE[static_cast<size_t>(i)]);
        }
        Commands().clear();
        for (int32_t id = 0; id < kSystemCommandIds; ++id) {
            if (HasOwnSystemCommand(id)) replaced_.push_back({id, ReplaceSystemCommandBody(id, &Record)});
        }
    }

    void TearDown() override {
        for (const auto& [id, body] : replaced_) ReplaceSystemCommandBody(id, body);
        replaced_.clear();
        g_pObjectManager->KillAll();
        SystemButtonTable = savedTable_;
        FirstColourButtonId = FirstVoiceSwitchButtonId = FirstSystemVoiceButtonId = FirstMascotButtonId =
            FirstFlagButtonId = 0;
        ChoiceWorld::TearDown();
    }

    // The live button of the id from its table row: of that kind at (x, y),
    // reacting in the modes and waits of the masks (every one unless told),
    // with the help text "help" and its id.
    CButton& Button(int32_t id, int32_t kind, int32_t px, int32_t py, CObject* parent = nullptr, int32_t modes = -1,
                    int32_t waits = -1) {
        SystemButtonDef& row = RowOf(id, kind);
        row.x = px;
        row.y = py;
        row.modeMask = modes;
        row.waitMask = waits;
        auto* button = new CButton(parent, id);
        if (parent) {
            g_pObjectManager->AddChild(parent, button);
        } else {
            g_pObjectManager->Add(button);
        }
        g_pObjectManager->CommitNew();
        return *button;
    }
    SystemButtonDef& RowOf(int32_t id, int32_t kind) {
        SystemButtonDef& row = SystemButtonTable[static_cast<size_t>(id)];
        row.kind = kind;
        row.modeMask = -1;
        row.waitMask = -1;
        row.cellNormal = kButtonRow;
        row.cellOff = row.cellFocused = -1;
        row.helpText = "help " + std::to_string(id);
        return row;
    }

    CMain& Main() { return *g_pMain; }
    int32_t Focused() {
        CObject* focused = Main().FocusHandle.Get();
        return focused ? focused->GetNumber() : -1;
    }
    // One frame of the system input, on this frame's input.
    SystemInputStep Input() { return RunSystemInput(Main()); }

    // The sounds heard since the last ask, then silence again.
    std::vector<int32_t> Heard() {
        std::vector<int32_t> heard;
        for (int32_t i = 0; i < kSystemSECount; ++i) {
            CWave& se = *g_systemSE[static_cast<size_t>(i)];
            if (se.IsPlaying()) heard.push_back(i);
            se.Stop();
        }
        return heard;
    }

    // The ids the system commands were given, in order.
    static std::vector<int32_t>& Commands() {
        static std::vector<int32_t> ids;
        return ids;
    }

private:
    // Silent, so the sounds heard are the input's own.
    static SystemCommandOutcome Record(const SystemCommandCall& call) {
        Commands().push_back(call.id);
        return SystemCommandOutcome::Silent;
    }
    // A short silent PCM wave.
    static std::string Wave() {
        const auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        const auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
        const std::string samples(2000, '\x80');
        const std::string format = u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8);
        const std::string body = "WAVEfmt " + u32(16) + format + "data" + u32(samples.size()) + samples;
        return "RIFF" + u32(body.size()) + body;
    }

    platform::ScopedManualSoundDevice device_;
    std::vector<SystemButtonDef> savedTable_;
    std::vector<std::pair<int32_t, SystemCommandBody>> replaced_;
};

// An owner of buttons that stands shown where it is put.
class CPlainOwner : public CObject {
public:
    CPlainOwner(int32_t px, int32_t py) {
        x = px;
        y = py;
        state = 2;
        alpha = 256;
    }
};
