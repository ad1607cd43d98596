/*
 * Opens the platform input system and, only on success, publishes it through a global pointer
 * cleared at destruction.
 */
#include "core/dinput.h"

#include "platform/input.h"

platform::InputSystem* g_pDirectInput = nullptr;

CDInput::~CDInput() {
    if (g_pDirectInput == &platform::GetInputSystem()) g_pDirectInput = nullptr;
}

bool CDInput::Create() {
    platform::InputSystem& system = platform::GetInputSystem();
    if (!system.Open()) return false;
    g_pDirectInput = &system;
    return true;
}
