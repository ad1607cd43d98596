/*
 * Offers SDL's devices behind the common input interface, keeping no state of its own.
 */
#pragma once
#include "platform/input.h"

namespace platform::sdl {

// Keyboard, joysticks and mouse through SDL.
class SdlInputSystem final : public InputSystem {
public:
    bool Open() override;
    std::unique_ptr<KeyboardDevice> CreateKeyboard(Window* window) override;
    int32_t JoystickCount() override;
    // Null when the joystick subsystem is not running or the controller cannot be opened.
    std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index, Window* window) override;
    std::unique_ptr<MouseDevice> CreateMouse(Window* window) override;
};

}  // namespace platform::sdl
