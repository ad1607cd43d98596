#pragma once
#include <cstdint>
#include <memory>

#include "platform/joystick_device.h"
#include "platform/keyboard_device.h"
#include "platform/mouse_device.h"

namespace platform {

class Window;

// The source of the input devices. Each device is tied to the window whose
// focus decides whether it may be read.
class InputSystem {
public:
    virtual ~InputSystem() = default;
    // False when the system has no input at all.
    virtual bool Open() = 0;
    virtual std::unique_ptr<KeyboardDevice> CreateKeyboard(Window* window) = 0;
    // Game controllers attached now, numbered from 0.
    virtual int32_t JoystickCount() = 0;
    virtual std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index, Window* window) = 0;
    virtual std::unique_ptr<MouseDevice> CreateMouse(Window* window) = 0;
};

// Until an implementation is installed there is no input: Open fails.
InputSystem& GetInputSystem();
void SetInputSystem(InputSystem* input);

}  // namespace platform
