/*
 * Gives the key or joypad button the player presses to the pad function or hot key whose prompt
 * has the focus. StepKeyCapture runs once a frame while CMain::KeyCaptureState is not 0: it waits
 * for a release, takes the first press or a cancel, then waits for a release again. A press is
 * worked into a KeyAssignments copy of the settings, where an earlier holder gets the prompt's old
 * key. The copy is written back before g_pInput receives the maps, because those are passed
 * straight from the settings.
 */
#include "sysui/input/key_capture.h"

#include <algorithm>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/input.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/key_name_table.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "sysui/system_ui.h"

namespace {

using Id = SystemButtonId;
constexpr int32_t kFirstFunctionKey = 8;  // KeyButtonMap's byte of pad function A
constexpr int32_t kFunctions = 4;
constexpr int32_t kCaptureIdle = 0, kWaitForRelease = 1, kCapturing = 2, kWaitAfterCapture = 3;
constexpr int32_t kSelectSound = 1, kCancelSound = 2;
constexpr uint8_t kEscape = 0x01;
// The joypad buttons that hold the waits: the twelve the pad word reads.
constexpr int32_t kWaitedPadButtons = 12;
constexpr int32_t kJoypadButtons = 32;

// The labels of the configuration menu that show the assignments.
int32_t FunctionKeyLabel(int32_t byte) {
    // Bytes 8 to 11 give labels 2 to 5, just before the pad buttons' 6 to 9 and the hot keys' from
    // 10 on.
    return byte - 6;
}
int32_t PadButtonLabel(int32_t function) {
    return 6 + function;
}
int32_t HotKeyLabel(int32_t index) {
    return 10 + index;
}
int32_t PromptLabel(int32_t id) {
    return id - 220;
}

// The first pad function's key that equals k takes `old`; then the first
// hot key that equals k takes `oldHotKey`.
void GiveAway(KeyAssignments& a, int32_t k, uint8_t old, int32_t oldHotKey, CaptureOutcome& out) {
    // Both loops run, so a key shared by a function and a hot key is exchanged in both places.
    // Each stops at its first match.
    for (int32_t b = kFirstFunctionKey; b < kFirstFunctionKey + kFunctions; ++b) {
        if (a.keys[static_cast<size_t>(b)] != k) continue;
        a.keys[static_cast<size_t>(b)] = old;
        out.labels.push_back(FunctionKeyLabel(b));
        break;
    }
    for (size_t h = 0; h < a.hotKeys.size(); ++h) {
        if (a.hotKeys[h] != k) continue;
        a.hotKeys[h] = oldHotKey;
        out.labels.push_back(HotKeyLabel(static_cast<int32_t>(h)));
        break;
    }
}

bool Down(uint8_t state) {
    return (state & KeyStateBits::Down) != 0;
}

const uint8_t* JoypadButtons() {
    const platform::JoystickState* pad = g_pInput ? g_pInput->GetJoypadState() : nullptr;
    return pad ? pad->buttons : nullptr;
}

// The prompt goes, and the capture waits for everything to be let go.
void EndCapture(CMain& main, int32_t sound) {
    // The box may already be gone; the remaining steps still have to run so that the capture
    // leaves state 2.
    if (CObject* box = g_systemUi.PromptBoxHandle.Get()) box->Close();
    g_systemUi.PromptBoxHandle.Reset();
    main.KeyCaptureState = kWaitAfterCapture;
    PlaySystemSE(sound);
    g_inputState.clearInputRequest = 1;
}

bool AnythingHeld(const InputState& in, const uint8_t* pad) {
    // Keys without a name do not hold the waits, as they cannot be captured either. A null pad
    // counts as nothing held.
    return FirstNamedKeyDown(in.keyStates) >= 0 ||
           FirstJoypadButtonDown(pad, kWaitedPadButtons) >= 0;
}

}  // namespace

KeyAssignments KeyAssignments::FromSettings() {
    KeyAssignments a;
    a.keys = g_userSettings.KeyButtonMap;
    a.padButtons = g_userSettings.PadButtonMap;
    for (size_t h = 0; h < a.hotKeys.size(); ++h) a.hotKeys[h] = g_settings[SettingId::HotKey + h];
    return a;
}

void KeyAssignments::ToSettings() const {
    g_userSettings.KeyButtonMap = keys;
    g_userSettings.PadButtonMap = padButtons;
    for (size_t h = 0; h < hotKeys.size(); ++h) g_settings[SettingId::HotKey + h] = hotKeys[h];
}

bool IsKeyCapture(int32_t id) {
    return (id >= Id::AssignKeyA && id < Id::AssignPadA) ||
           (id >= Id::AssignKeyPanic && id <= Id::AssignKeyConfigMenu);
}

bool IsPadCapture(int32_t id) {
    return id >= Id::AssignPadA && id < Id::AssignKeyPanic;
}

// With A on 0x1E and B on 0x30, capturing 0x30 for A puts the old 0x1E into byte 9 and then 0x30
// into byte 8; the labels are 3 for B, then the prompt's own.
CaptureOutcome AssignCaptured(KeyAssignments& a, int32_t id, int32_t captured) {
    CaptureOutcome out;
    if (!IsKeyCapture(id) && !IsPadCapture(id)) return out;
    // Kept to compare the results: pressing the key a prompt already has sets neither flag, yet
    // its label is still listed.
    const KeyAssignments before = a;
    const auto k = static_cast<uint8_t>(captured);
    if (id < Id::AssignPadA) {
        uint8_t& own = a.keys[static_cast<size_t>(kFirstFunctionKey + id - Id::AssignKeyA)];
        const uint8_t old = own;
        // The prompt's own entry is written last. Written earlier, it could be the first match of
        // the search and get its old key back.
        GiveAway(a, k, old, old, out);
        own = k;
    } else if (id < Id::AssignKeyPanic) {
        uint8_t& own = a.padButtons[static_cast<size_t>(id - Id::AssignPadA)];
        const uint8_t old = own;
        // Only bytes 0 to 3 take part in the exchange; the rest of the map stays as it is even
        // where a byte equals k.
        for (int32_t f = 0; f < kFunctions; ++f) {
            if (a.padButtons[static_cast<size_t>(f)] != k) continue;
            a.padButtons[static_cast<size_t>(f)] = old;
            out.labels.push_back(PadButtonLabel(f));
            break;
        }
        own = k;
    } else {
        int32_t& own = a.hotKeys[static_cast<size_t>(id - Id::AssignKeyPanic)];
        const int32_t old = own;
        // A function's key is one byte, so it takes the low eight bits of the old hot key, while
        // another hot key takes the whole value.
        GiveAway(a, k, static_cast<uint8_t>(old & 0xFF), old, out);
        own = k;
    }
    out.labels.push_back(PromptLabel(id));
    out.keysChanged = a.keys != before.keys;
    out.padChanged = a.padButtons != before.padButtons;
    return out;
}

int32_t FirstNamedKeyDown(const uint8_t (&keyStates)[256]) {
    const KeyNameTable& names = KeyNameTable::Get();
    for (int32_t code = 0; code < KeyNameTable::kSize; ++code) {
        if (Down(keyStates[code]) && !names[code].empty()) return code;
    }
    return -1;
}

int32_t FirstJoypadButtonDown(const uint8_t* buttons, int32_t count) {
    // No joypad reads like one with nothing pressed, so the waits and the capture need no case for
    // it.
    if (!buttons) return -1;
    for (int32_t b = 0; b < std::min(count, kJoypadButtons); ++b) {
        if (Down(buttons[b])) return b;
    }
    return -1;
}

void StepKeyCapture(CMain& main) {
    InputState& in = g_inputState;
    const uint8_t* pad = JoypadButtons();
    switch (main.KeyCaptureState) {
        case kWaitForRelease:
            in.clearInputRequest = 1;
            // The press that brought up the prompt may still be down; without this wait it would
            // be captured at once.
            if (!AnythingHeld(in, pad)) main.KeyCaptureState = kCapturing;
            return;
        case kCapturing: {
            CObject* focused = main.FocusHandle.Get();
            const int32_t id = focused ? focused->GetNumber() : -1;
            const bool keyCapture = IsKeyCapture(id);
            // The joypad's cancel button cancels a key's capture; a pad
            // button's capture takes it like any other.
            const uint8_t cancelButton = g_userSettings.PadButtonMap[1];
            // PadButtonMap[1] is function B's button. The bound is tested before the read, so a
            // stored value of 32 or more is never used as an index.
            const bool padCancel =
                keyCapture && pad && cancelButton < kJoypadButtons && Down(pad[cancelButton]);
            // A prompt whose button has lost the focus has nothing to
            // assign to: it ends as a cancel would.
            if (in.mouseRight != MouseButtonState::Idle || Down(in.keyStates[kEscape]) ||
                padCancel || (!keyCapture && !IsPadCapture(id))) {
                EndCapture(main, kCancelSound);
                return;
            }
            // Escape has already ended the capture above, so it is never assigned, even when
            // pressed together with another key.
            const int32_t captured = keyCapture ? FirstNamedKeyDown(in.keyStates)
                                                : FirstJoypadButtonDown(pad, kJoypadButtons);
            if (captured < 0) {
                in.clearInputRequest = 1;
                return;
            }
            KeyAssignments assignments = KeyAssignments::FromSettings();
            const CaptureOutcome outcome = AssignCaptured(assignments, id, captured);
            // Stored before the maps are handed on, as they are read from g_userSettings. A hot
            // key's capture reaches SetKeyMap only if a function gave up its key.
            assignments.ToSettings();
            if (g_pInput) {
                if (outcome.keysChanged) {
                    g_pInput->SetKeyMap(0, g_userSettings.KeyButtonMap.data(), nullptr, nullptr,
                                        nullptr);
                }
                if (IsPadCapture(id)) g_pInput->SetPadButtonMap(g_userSettings.PadButtonMap.data());
            }
            for (const int32_t label : outcome.labels) RefreshConfigLabel(label);
            EndCapture(main, kSelectSound);
            return;
        }
        case kWaitAfterCapture:
            in.clearInputRequest = 1;
            // Escape is tested by itself because it cancels with or without a name, and
            // AnythingHeld sees only named keys.
            if (Down(in.keyStates[kEscape]) || AnythingHeld(in, pad)) return;
            // Going idle with A still held could let RunSystemInput activate the focused button
            // with the very key just assigned.
            if ((in.pad0Held & PadButtonBits::AToD) == 0) main.KeyCaptureState = kCaptureIdle;
            return;
        default:
            main.KeyCaptureState = kCaptureIdle;
            return;
    }
}
