#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// Keys arrive from the system as USB HID keyboard usages (the position of the
// key on the board, independent of its layout). The engine names keys by
// DirectInput scan code, the codes that the settings file stores, and its
// window handlers by Windows virtual-key code. Both tables go by position:
// a key reports the code of the key in the same place on a PC keyboard.
// 0 when the usage has no such key.
uint8_t ScanCodeFromUsbUsage(int32_t usage);
uint32_t VirtualKeyFromUsbUsage(int32_t usage);

// The key's name in input schedules ("A", "7", "Enter", "F1", "LeftCtrl",
// "Keypad5", "Kana"), by USB usage; empty for a usage without a key or a
// second usage of a key already named.
std::string_view UsbUsageName(int32_t usage);
// The usage of the key of that name, ignoring ASCII case; 0 for none.
int32_t UsbUsageFromName(std::string_view name);

}  // namespace platform
