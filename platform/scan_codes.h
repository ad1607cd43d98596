#pragma once
#include <cstdint>

namespace platform {

// Keys arrive from the system as USB HID keyboard usages (the position of the
// key on the board, independent of its layout). The engine names keys by
// DirectInput scan code, the codes that the settings file stores, and its
// window handlers by Windows virtual-key code. Both tables go by position:
// a key reports the code of the key in the same place on a PC keyboard.
// 0 when the usage has no such key.
uint8_t ScanCodeFromUsbUsage(int32_t usage);
uint32_t VirtualKeyFromUsbUsage(int32_t usage);

}  // namespace platform
