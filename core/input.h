#pragma once
#include <cstdint>
#include <memory>

#include "core/base.h"
#include "platform/joystick_state.h"

class CDInput;
class CJoypad;
class CKeyboard;
class CMouse;

namespace platform {
class Window;
}

// The input hub: keyboard, mouse and up to two joypads, turned into one pad
// word per logical pad with or without auto-repeat. Asked on the main thread,
// once per frame.
class CInput : public CBase {
public:
    CInput();
    ~CInput() override;

    // Opens the input system, the keyboard and the mouse of the window.
    // False when there is no input system or no keyboard.
    bool Init(platform::Window* window);
    bool CreateJoypad(int32_t index, const uint8_t* buttonMap);

    // Both poll the devices anew.
    uint32_t GetButtons(int32_t pad);
    uint32_t GetButtonsRepeat(int32_t pad);

    bool ReadKeyboardRaw(uint8_t (&keys)[256]);
    bool PollKeyboardEdges(uint8_t (&pressed)[256]);
    bool PollMouse(int32_t& x, int32_t& y, uint8_t& left, uint8_t& right, uint8_t& middle);
    // What joypad 0 read last, or null without joypad 0.
    const platform::JoystickState* GetJoypadState() const;

    void SetKeyMap(int32_t pad, const uint8_t* row0, const uint8_t* row1, const uint8_t* row2, const uint8_t* row3);
    void SetPadButtonMap(const uint8_t* buttonMap);
    // Per bit of the pad word: 0 reports the first poll of a press only, 1
    // every poll, R >= 2 the first poll and then every 4th once held for
    // more than R polls.
    void SetRepeat(const int32_t (&repeat)[32]);

private:
    void ReleaseDevices();

    std::unique_ptr<CDInput> dinput_;
    std::unique_ptr<CKeyboard> keyboard_;
    std::unique_ptr<CMouse> mouse_;
    std::unique_ptr<CJoypad> joypads_[2];
    platform::Window* window_ = nullptr;
    int32_t repeat_[32];
    int32_t held_[2][32];
};

extern CInput* g_pInput;
