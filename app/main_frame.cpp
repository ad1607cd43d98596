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
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/call_object.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"
#include "text/message_display.h"

namespace {

constexpr int32_t kFastForwardRead = 4, kFastForwardAll = 8;

// DirectInput scan codes of the modifier keys.
constexpr uint8_t kLeftCtrl = 29, kRightCtrl = 157, kLeftShift = 42, kRightShift = 54;

// Holding these four letters together shows the engine's version.
constexpr uint8_t kVersionKeys[4] = {0x2F, 0x12, 0x32, 0x13};  // V E M R
constexpr const char* kVersionText = "vemra 0.1";

bool Down(uint8_t scanCode) { return (g_inputState.keyStates[scanCode] & KeyStateBits::Down) != 0; }

// The layers an update pass leaves out. The message and system layers run
// once per frame however many passes there are, so the later passes leave
// them out; a transition holds the scene still; while the menus freeze the
// screen only the transition, message, system and sound layers run. No
// object is on the reserved layer; the masks name it as they always have.
constexpr int32_t kOncePerFrameLayers = ObjectLayer::Message | ObjectLayer::System;
constexpr int32_t kHeldByTransition = ObjectLayer::Scene;
constexpr int32_t kFrozenByMenus =
    ObjectLayer::Scene | ObjectLayer::NoCapture | ObjectLayer::Overlay | ObjectLayer::Reserved;

}  // namespace

int32_t SkipMaskForPass(int32_t pass) {
    if (SnapHandle) return kFrozenByMenus;
    const int32_t later = pass == 0 ? 0 : kOncePerFrameLayers;
    if (TransitionHandle) return ObjectLayer::Reserved | kHeldByTransition | later;
    if (!VisualHandle && !ScreenFilled) return later;
    return ObjectLayer::Reserved | later;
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
        const bool click =
            ((in.mouseLeft | in.mouseRight | in.mouseMiddle) & MouseButtonState::Pressed) != 0 && IsMouseInScreen();
        if (IsKeyPressed(g_settings[SettingId::HotKey]) || click || (in.pad0Repeat & PadButtonBits::AToD) != 0) {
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
        using S = MouseButtonState;
        using P = PadButtonBits;
        const bool cancel = (in.cancelRight & S::Pressed) || (in.cancelPad0Repeat & P::B);
        const bool decide = gs.CancelOnDecide && ((in.cancelLeft & S::Pressed) || (in.cancelPad0Repeat & P::A));
        if (cancel || decide) {
            JumpToBank(gs.CancelLabel);
            SetWait(WaitState::Run);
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
    using S = MouseButtonState;
    using P = PadButtonBits;
    const Row rows[6] = {
        {(in.mouseRight & S::Pressed) != 0, (in.mouseRight & S::Held) != 0, SettingId::InputAction + 0},
        {(in.mouseMiddle & S::Pressed) != 0, (in.mouseMiddle & S::Held) != 0, SettingId::InputAction + 1},
        {(in.pad0Repeat & P::B) != 0, (in.pad0Held & P::B) != 0, SettingId::InputAction + 2},
        {(in.pad0Repeat & P::C) != 0, (in.pad0Held & P::C) != 0, SettingId::InputAction + 3},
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
    if (Mode == SystemMode::Skip) {
        // In 64 bits: the settings file may hold any speed.
        const int64_t level = int64_t{g_settings[SettingId::SkipSpeed]} + 1;
        SkipLevel = static_cast<int32_t>(std::clamp<int64_t>(level, 0, kMaxSkipLevel));
    }
    const bool playing = kPlayingModes.Has(Mode);
    bool overAllText = false;
    if (playing && (InputAction & (kFastForwardRead | kFastForwardAll)) && !FocusHandle) {
        SkipLevel = kMaxSkipLevel;
        overAllText = (InputAction & kFastForwardAll) != 0;
    } else if (LongPress) {
        if (IsLineRead()) {
            if (playing && !MenuBGHandle) SkipLevel = kMaxSkipLevel;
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
