/*
 * Declares the factory that makes a keyboard device for a window.
 */
#pragma once
#include <memory>

#include "platform/keyboard_device.h"

namespace platform {
class Window;
}

namespace platform::sdl {

std::unique_ptr<KeyboardDevice> CreateSdlKeyboard(Window* window);

}  // namespace platform::sdl
