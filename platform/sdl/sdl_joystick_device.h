#pragma once
#include <cstdint>
#include <memory>

#include "platform/joystick_device.h"

namespace platform {
class Window;
}

namespace platform::sdl {

// The index-th attached controller, or null.
std::unique_ptr<JoystickDevice> CreateSdlJoystick(int32_t index, Window* window);

}  // namespace platform::sdl
