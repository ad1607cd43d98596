#pragma once
#include <cstdint>

namespace platform {

enum class MouseButton { Left, Right, Middle };

// The pointer and the physical mouse buttons, read at any time, with or
// without the focus.
class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    // Pointer position relative to the window's client area (may lie outside
    // it).
    virtual bool GetCursorPosition(int32_t& x, int32_t& y) = 0;
    // True while the button is down, and also once after a press that was
    // released again since the previous question, so a quick click between
    // two frames is not lost.
    virtual bool IsButtonDown(MouseButton button) = 0;
    // True when the system swaps the primary and secondary buttons and leaves
    // the swapping to the program.
    virtual bool ButtonsSwapped() = 0;
};

}  // namespace platform
