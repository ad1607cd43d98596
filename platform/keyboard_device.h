#pragma once
#include <cstdint>

#include "platform/input_device.h"

namespace platform {

// The keyboard as 256 bytes indexed by DirectInput scan code, bit 0x80 set
// while the key is down. It is read only while its window has the focus;
// reads fail otherwise.
class KeyboardDevice : public InputDevice {
public:
    virtual bool GetState(uint8_t (&state)[256]) = 0;
};

}  // namespace platform
