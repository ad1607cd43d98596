#pragma once
#include <cstdint>
#include <memory>

#include "platform/mouse_device.h"

namespace platform {
class Window;
}

namespace platform::sdl {

// The pump reports every press it sees, so a press and release that both
// fall between two questions still answers "down" once.
void NoteMouseButtonPress(uint8_t sdlButton);

std::unique_ptr<MouseDevice> CreateSdlMouse(Window* window);

}  // namespace platform::sdl
