#pragma once
#include <cstdint>

namespace platform {

// One reading of a game controller, laid out like the classic joystick state
// record (80 bytes): six axes, two sliders, four hats, 32 buttons.
struct JoystickState {
    int32_t x = 0, y = 0, z = 0;
    int32_t rx = 0, ry = 0, rz = 0;
    int32_t sliders[2] = {};
    // Hundredths of a degree clockwise from up; kPovCentred when released.
    uint32_t pov[4] = {kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    // Bit 0x80 while pressed.
    uint8_t buttons[32] = {};

    static constexpr uint32_t kPovCentred = 0xFFFFFFFFu;
};
static_assert(sizeof(JoystickState) == 80);

}  // namespace platform
