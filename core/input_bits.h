#pragma once
#include <cstdint>

// The logical button word of one pad: eight direction bits, then one bit per
// button. A diagonal always comes with its two neighbouring directions.
struct PadButtonBits {
    static constexpr uint32_t Up = 0x01, UpRight = 0x02, Right = 0x04, DownRight = 0x08, Down = 0x10,
                              DownLeft = 0x20, Left = 0x40, UpLeft = 0x80;
    static constexpr uint32_t Directions = 0xFF;
    // Button k, 0 to 23.
    static constexpr uint32_t Button(int k) { return 0x100u << k; }
    // The four functions of the player's system: A decides, B cancels, C is
    // the middle button's and D moves between the bars' groups.
    static constexpr uint32_t A = 0x100, B = 0x200, C = 0x400, D = 0x800;
    static constexpr uint32_t AToD = A | B | C | D;
};
static_assert(PadButtonBits::A == PadButtonBits::Button(0) && PadButtonBits::D == PadButtonBits::Button(3));

// One byte per mouse button. DoubleClick is added to the press that made the
// double click and stays through its held and released states.
struct MouseButtonState {
    static constexpr uint8_t Idle = 0, Pressed = 1, Released = 2, Held = 4, DoubleClick = 0x10;
    // What a press leaves in the byte: pressed in this frame, and the double
    // click it made.
    static constexpr uint8_t PressBits = Pressed | DoubleClick;
};

// One byte per key, by DirectInput scan code.
struct KeyStateBits {
    static constexpr uint8_t Down = 0x80;
};
