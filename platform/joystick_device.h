#pragma once
#include <cstdint>

#include "platform/input_device.h"
#include "platform/joystick_state.h"

namespace platform {

enum class JoystickAxis { X, Y };

// One attached game controller, held exclusively while its window has the
// focus. Axes read 0 at rest; their range and dead zone are set per axis.
class JoystickDevice : public InputDevice {
public:
    virtual bool SetAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) = 0;
    // In ten-thousandths of the axis' travel from the centre.
    virtual bool SetDeadZone(JoystickAxis axis, int32_t deadZone) = 0;
    // Refreshes the controller's state; then GetState reads it.
    virtual bool Poll() = 0;
    virtual bool GetState(JoystickState& out) = 0;
};

// Maps a raw axis reading (-32768 .. 32767, 0 at rest) into minimum ..
// maximum: readings within the dead zone give the centre, and the rest of the
// travel is spread over the range, so the edge of the dead zone is the centre
// and a full deflection the end of the range.
int32_t ScaleJoystickAxis(int32_t raw, int32_t minimum, int32_t maximum, int32_t deadZone);

}  // namespace platform
