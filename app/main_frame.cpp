#include <algorithm>
#include <cstdint>

#include "app/input_poll.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/settings_helpers.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/call_object.h"
#include "script/game_state.h"
#include "sysui/choice_handles.h"
#include "text/message_display.h"

namespace {

constexpr uint8_t kPressed = 0x01, kHeld = 0x04;
constexpr uint32_t kPadButton0 = 0x100, kPadButton1 = 0x200, kPadButton2 = 0x400, kPadButtons0To3 = 0xF00;
constexpr int32_t kFastForwardRead = 4, kFastForwardAll = 8;

// DirectInput scan codes of the modifier keys.
constexpr uint8_t kLeftCtrl = 29, kRightCtrl = 157, kLeftShift = 42, kRightShift = 54;

// Holding these four letters together shows the engine's version.
constexpr uint8_t kVersionKeys[4] = {0x2F, 0x12, 0x32, 0x13};  // V E M R
constexpr const char* kVersionText = "vemra 0.1";

bool Down(uint8_t scanCode) { return (g_inputState.keyStates[scanCode] & 0x80) != 0; }

bool SystemModeHas(SystemMode mode, int32_t bits) { return (static_cast<int32_t>(mode) & bits) != 0; }

// The modes in which the player's fast-forward acts: play, auto and skip.
constexpr int32_t kPlayingModes = 0x001 | 0x400 | 0x800;

}  // namespace

int32_t SkipMaskForPass(int32_t pass) {
    // While the menus freeze the screen only the transition, message, system
    // and sound layers run; a transition holds the scene still; the message
    // and system layers run once per frame however many passes there are.
    if (SnapHandle) return 0x8E;
    if (TransitionHandle) return pass == 0 ? 0x82 : 0xB2;
    if (!VisualHandle && !ScreenFilled) return pass == 0 ? 0x00 : 0x30;
    return pass == 0 ? 0x80 : 0xB0;
}

void CMain::Update() {
    InputState& in = g_inputState;
    GameState& gs = g_gameState;
    CCallObject::StartFrame();

    // Play time: hours, minutes, seconds, frames. The settings file may hold
    // any counts: one at or past its end carries over, and the hours stop at
    // the largest count instead of overflowing.
    auto& t = g_userSettings.PlayTime;
    auto carries = [](int32_t& count) {
        if (count < 59) {
            ++count;
            return false;
        }
        count = 0;
        return true;
    };
    if (carries(t[3]) && carries(t[2]) && carries(t[1]) && t[0] < INT32_MAX) ++t[0];

    if (PanicSurface) {
        const bool click = ((in.mouseLeft | in.mouseRight | in.mouseMiddle) & kPressed) != 0 && IsMouseInScreen();
        if (IsKeyPressed(g_settings[SettingId::HotKey]) || click || (in.pad0Repeat & kPadButtons0To3) != 0) {
            PanicSurface.reset();
            platform::GetCursor().Show(false);
            if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->stream.Resume();
            CWave::SetMasterVolume(SoundVolume(SettingId::MasterVolume));
            if (g_pMainWindow && g_pMainWindow->GetWindow()) g_pMainWindow->GetWindow()->SetCaption(g_gameDef.Title);
            // The dismissing input is not the game's.
            in.clearInputRequest = 1;
        }
        return;
    }

    if (std::all_of(std::begin(kVersionKeys), std::end(kVersionKeys), Down)) {
        platform::GetMessageBoxes().Show(kVersionText, "Vemra", platform::MessageBoxButtons::Ok,
                                         platform::MessageBoxIcon::None, false);
    }

    if (gs.CancelLabelActive && gs.CancelLabel >= 0 && IsLineRead()) {
        const bool cancel = (in.cancelRight & kPressed) || (in.cancelPad0Repeat & kPadButton1);
        const bool decide = gs.CancelOnDecide && ((in.cancelLeft & kPressed) || (in.cancelPad0Repeat & kPadButton0));
        if (cancel || decide) {
            JumpToBank(gs.CancelLabel);
            Wait = WaitState::Run;
        }
    }

    UpdateMouseActivity();
    MapInputToAction();
    UpdateSystemInput();
    UpdateMessage();

    const int32_t passes = std::clamp(SkipLevel, 0, kMaxSkipLevel) + 1;
    CObjectManager* objects = g_pObjectManager;
    if (objects) {
        objects->CommitNew();
        objects->DeleteKilled();
    }
    for (int32_t pass = 0; pass < passes; ++pass) {
        UpdateSkipLevel();
        UpdateScreenEffects();
        UpdateWaitState();
        if (objects) {
            objects->UpdateAll(SkipMaskForPass(pass));
            objects->CommitNew();
            objects->DeleteKilled();
        }
    }
    UpdateMode();
    if (objects) {
        objects->CommitNew();
        objects->DeleteKilled();
    }
    FrameSurface.reset();
}

void CMain::MapInputToAction() {
    InputState& in = g_inputState;
    in.ctrlHoldFrames = Down(kLeftCtrl) || Down(kRightCtrl) ? in.ctrlHoldFrames + 1 : 0;
    in.shiftHoldFrames = Down(kLeftShift) || Down(kRightShift) ? in.shiftHoldFrames + 1 : 0;
    InputAction = 0;
    if (g_gameState.CancelLabelActive) return;

    struct Row {
        bool first, held;
        int32_t setting;
    };
    const Row rows[6] = {
        {(in.mouseRight & kPressed) != 0, (in.mouseRight & kHeld) != 0, SettingId::InputAction + 0},
        {(in.mouseMiddle & kPressed) != 0, (in.mouseMiddle & kHeld) != 0, SettingId::InputAction + 1},
        {(in.pad0Repeat & kPadButton1) != 0, (in.pad0Held & kPadButton1) != 0, SettingId::InputAction + 2},
        {(in.pad0Repeat & kPadButton2) != 0, (in.pad0Held & kPadButton2) != 0, SettingId::InputAction + 3},
        {in.ctrlHoldFrames == 1, in.ctrlHoldFrames > 1, SettingId::InputAction + 4},
        {in.shiftHoldFrames == 1, in.shiftHoldFrames > 1, SettingId::InputAction + 5},
    };
    // The first input that is down decides; held, it keeps acting only for
    // the fast-forward actions.
    for (const Row& row : rows) {
        const int32_t action = g_settings[row.setting];
        if (row.first) {
            InputAction = action;
            return;
        }
        if (row.held) {
            if (action & (kFastForwardRead | kFastForwardAll)) InputAction = action;
            return;
        }
    }
}

void CMain::UpdateSkipLevel() {
    SkipLevel = 0;
    if (SystemModeHas(Mode, static_cast<int32_t>(SystemMode::Skip))) {
        // In 64 bits: the settings file may hold any speed.
        const int64_t level = int64_t{g_settings[SettingId::SkipSpeed]} + 1;
        SkipLevel = static_cast<int32_t>(std::clamp<int64_t>(level, 0, kMaxSkipLevel));
    }
    const bool playing = SystemModeHas(Mode, kPlayingModes);
    bool overAllText = false;
    if (playing && (InputAction & (kFastForwardRead | kFastForwardAll)) && !FocusedButton) {
        SkipLevel = kMaxSkipLevel;
        overAllText = (InputAction & kFastForwardAll) != 0;
    } else if (LongPress) {
        if (IsLineRead()) {
            if (playing && !MenuBackground) SkipLevel = kMaxSkipLevel;
        } else {
            LongPress = 0;
        }
        if (SkipLevel == 0) return;
    } else if (SkipLevel == 0) {
        return;
    }
    if (!overAllText && g_settings[SettingId::SkipReadOnly] != 0 && !IsLineRead()) {
        SkipLevel = 0;
        return;
    }
    if (IsChoiceOpen() || g_gameState.SkipDisabled || g_gameState.CancelLabelActive) SkipLevel = 0;
}
