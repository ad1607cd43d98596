#pragma once
#include <cstdint>

#include "core/dinput_device.h"
#include "platform/joystick_state.h"

namespace platform {
class JoystickDevice;
class Window;
}

// One attached game controller as a pad word: stick and hat as directions,
// twelve assignable buttons.
class CJoypad : public CDInputDevice {
public:
    CJoypad();

    // The index-th attached controller (0 the first).
    bool Create(platform::Window* window, int32_t index, const uint8_t* buttonMap);
    // Logical button k is pressed by physical button map[k]; null gives the
    // identity 0 to 11.
    void SetButtonMap(const uint8_t* buttonMap);
    uint32_t Poll();
    void Release();
    const platform::JoystickState& State() const { return state_; }

    static constexpr int32_t kAxisRange = 1000;
    static constexpr int32_t kDeadZone = 2500;  // of 10000

private:
    platform::JoystickDevice* joystick_ = nullptr;  // owned by the base
    platform::JoystickState state_;
    uint8_t buttonMap_[12];
    int32_t index_ = 0;
};
