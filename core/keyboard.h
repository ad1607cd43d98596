#pragma once
#include <cstdint>

#include "core/dinput_device.h"

namespace platform {
class KeyboardDevice;
class Window;
}

// The keyboard: its 256-byte state by scan code, the pad words that up to
// four rows of key assignments make of it, and the keys pressed this frame.
class CKeyboard : public CDInputDevice {
public:
    CKeyboard();

    bool Create(platform::Window* window);
    // Each row given replaces that row of the pad: 32 scan codes, one per
    // bit of the button word (0: no key). A null row is left as it is.
    void SetKeyMap(int32_t pad, const uint8_t* row0, const uint8_t* row1, const uint8_t* row2, const uint8_t* row3);
    uint32_t GetButtons(int32_t pad);
    bool GetState(uint8_t (&state)[256]);
    // Fills `pressed` with the keys that are down and were not down at the
    // previous call.
    bool PollEdges(uint8_t (&pressed)[256]);

private:
    platform::KeyboardDevice* keyboard_ = nullptr;  // owned by the base
    uint8_t keyMap_[4][2][32];
    int32_t keyHeld_[256];
};
