/*
 * Checks whether the SDL subsystems are already running, without starting them, and passes device
 * creation on to the separate keyboard, joystick and mouse factories.
 */
#include "platform/sdl/sdl_input_system.h"

#include <SDL.h>

#include "platform/sdl/sdl_joystick_device.h"
#include "platform/sdl/sdl_keyboard_device.h"
#include "platform/sdl/sdl_mouse_device.h"

namespace platform::sdl {

bool SdlInputSystem::Open() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::unique_ptr<KeyboardDevice> SdlInputSystem::CreateKeyboard(Window* window) { return CreateSdlKeyboard(window); }

int32_t SdlInputSystem::JoystickCount() {
    // Without the joystick subsystem there are simply no controllers, which is not treated as an
    // error.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return 0;
    const int n = SDL_NumJoysticks();
    return n < 0 ? 0 : n;
}

std::unique_ptr<JoystickDevice> SdlInputSystem::CreateJoystick(int32_t index, Window* window) {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return nullptr;
    return CreateSdlJoystick(index, window);
}

std::unique_ptr<MouseDevice> SdlInputSystem::CreateMouse(Window* window) { return CreateSdlMouse(window); }

}  // namespace platform::sdl
