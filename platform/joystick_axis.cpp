#include <cstdint>
#include <cstdlib>

#include "platform/joystick_device.h"

namespace platform {

int32_t ScaleJoystickAxis(int32_t raw, int32_t minimum, int32_t maximum, int32_t deadZone) {
    if (raw < -32768) raw = -32768;
    if (raw > 32767) raw = 32767;
    if (deadZone < 0) deadZone = 0;
    if (deadZone > 10000) deadZone = 10000;
    // The centre of an odd-sized range leans toward the minimum, as integer
    // halving does.
    const int64_t centre = (static_cast<int64_t>(minimum) + maximum) / 2;
    const int64_t half = raw < 0 ? 32768 : 32767;
    const int64_t magnitude = std::llabs(static_cast<int64_t>(raw));
    const int64_t zone = half * deadZone / 10000;
    if (magnitude <= zone || half == zone) return static_cast<int32_t>(centre);
    const int64_t span = raw < 0 ? centre - minimum : maximum - centre;
    // Rounded to the nearest step, so a full deflection reaches the end.
    const int64_t offset = ((magnitude - zone) * span * 2 + (half - zone)) / ((half - zone) * 2);
    return static_cast<int32_t>(raw < 0 ? centre - offset : centre + offset);
}

}  // namespace platform
