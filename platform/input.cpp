/*
 * Keeps the current input system behind a pointer that is never null; setting null restores a
 * fallback that creates no devices. The installed object is not owned, so it must outlive its use
 * here.
 */
#include "platform/input.h"

namespace platform {
namespace {

class NoInput final : public InputSystem {
public:
    bool Open() override { return false; }
    std::unique_ptr<KeyboardDevice> CreateKeyboard(Window*) override { return nullptr; }
    int32_t JoystickCount() override { return 0; }
    std::unique_ptr<JoystickDevice> CreateJoystick(int32_t, Window*) override { return nullptr; }
    std::unique_ptr<MouseDevice> CreateMouse(Window*) override { return nullptr; }
};

NoInput g_noInput;
InputSystem* g_input = &g_noInput;

}  // namespace

InputSystem& GetInputSystem() { return *g_input; }
void SetInputSystem(InputSystem* input) { g_input = input ? input : &g_noInput; }

}  // namespace platform
