#include "platform/scan_codes.h"

#include <array>
#include <cstddef>

#include "platform/text_encoding.h"

namespace platform {
namespace {

struct Entry {
    uint8_t usage;
    uint8_t scanCode;
    uint8_t virtualKey;
    // How input schedules name the key; null for a second usage of a key
    // that already has its name.
    const char* name;
};

// USB usage -> DirectInput scan code (the PC set-1 make code, 0x80 added for
// the extended keys), virtual key and name.
//
// Japanese keyboards (JIS 106/109) by position:
//   key                usage                      scan code
//   半角/全角          0x35 grave (0x94 Lang5)    0x29 DIK_GRAVE
//   ^ ~                0x2E equals                0x0D DIK_EQUALS
//   @ `                0x2F left bracket          0x1A DIK_LBRACKET
//   [ {                0x30 right bracket         0x1B DIK_RBRACKET
//   : *                0x34 apostrophe            0x28 DIK_APOSTROPHE
//   ] }                0x32 ISO hash (0x31)       0x2B DIK_BACKSLASH
//   ¥ |                0x89 International3        0x7D DIK_YEN
//   \ _ (ろ)           0x87 International1        0x73 DIK_ABNT_C1
//   無変換             0x8B International5        0x7B DIK_NOCONVERT
//   変換               0x8A International4        0x79 DIK_CONVERT
//   カタカナ/ひらがな  0x88 International2        0x70 DIK_KANA
//                      (0x92 Lang3, 0x93 Lang4)
// The printed symbols differ from a US board, but the codes are those of the
// position, which is what the key assignments in the settings file hold. The
// virtual keys are the US ones of the position (the window handlers test only
// Enter, Escape, Alt and the function keys).
constexpr Entry kEntries[] = {
    {0x04, 0x1E, 'A', "A"}, {0x05, 0x30, 'B', "B"}, {0x06, 0x2E, 'C', "C"}, {0x07, 0x20, 'D', "D"},
    {0x08, 0x12, 'E', "E"}, {0x09, 0x21, 'F', "F"}, {0x0A, 0x22, 'G', "G"}, {0x0B, 0x23, 'H', "H"},
    {0x0C, 0x17, 'I', "I"}, {0x0D, 0x24, 'J', "J"}, {0x0E, 0x25, 'K', "K"}, {0x0F, 0x26, 'L', "L"},
    {0x10, 0x32, 'M', "M"}, {0x11, 0x31, 'N', "N"}, {0x12, 0x18, 'O', "O"}, {0x13, 0x19, 'P', "P"},
    {0x14, 0x10, 'Q', "Q"}, {0x15, 0x13, 'R', "R"}, {0x16, 0x1F, 'S', "S"}, {0x17, 0x14, 'T', "T"},
    {0x18, 0x16, 'U', "U"}, {0x19, 0x2F, 'V', "V"}, {0x1A, 0x11, 'W', "W"}, {0x1B, 0x2D, 'X', "X"},
    {0x1C, 0x15, 'Y', "Y"}, {0x1D, 0x2C, 'Z', "Z"}, {0x1E, 0x02, '1', "1"}, {0x1F, 0x03, '2', "2"},
    {0x20, 0x04, '3', "3"}, {0x21, 0x05, '4', "4"}, {0x22, 0x06, '5', "5"}, {0x23, 0x07, '6', "6"},
    {0x24, 0x08, '7', "7"}, {0x25, 0x09, '8', "8"}, {0x26, 0x0A, '9', "9"}, {0x27, 0x0B, '0', "0"},
    {0x28, 0x1C, 0x0D, "Enter"},
    {0x29, 0x01, 0x1B, "Escape"},
    {0x2A, 0x0E, 0x08, "Backspace"},
    {0x2B, 0x0F, 0x09, "Tab"},
    {0x2C, 0x39, 0x20, "Space"},
    {0x2D, 0x0C, 0xBD, "Minus"},  // - =
    {0x2E, 0x0D, 0xBB, "Equals"},  // = +  (JIS ^ ~)
    {0x2F, 0x1A, 0xDB, "LeftBracket"},  // [ {  (JIS @ `)
    {0x30, 0x1B, 0xDD, "RightBracket"},  // ] }  (JIS [ {)
    {0x31, 0x2B, 0xDC, "Backslash"},
    {0x32, 0x2B, 0xDC, nullptr},  // ISO # ~ (JIS ] }), the same position
    {0x33, 0x27, 0xBA, "Semicolon"},  // ; :
    {0x34, 0x28, 0xDE, "Apostrophe"},  // ' "  (JIS : *)
    {0x35, 0x29, 0xC0, "Grave"},  // ` ~  (JIS 半角/全角)
    {0x36, 0x33, 0xBC, "Comma"},  // ,
    {0x37, 0x34, 0xBE, "Period"},  // .
    {0x38, 0x35, 0xBF, "Slash"},  // /
    {0x39, 0x3A, 0x14, "CapsLock"},  // Caps Lock (JIS 英数)
    {0x3A, 0x3B, 0x70, "F1"}, {0x3B, 0x3C, 0x71, "F2"}, {0x3C, 0x3D, 0x72, "F3"}, {0x3D, 0x3E, 0x73, "F4"},
    {0x3E, 0x3F, 0x74, "F5"}, {0x3F, 0x40, 0x75, "F6"}, {0x40, 0x41, 0x76, "F7"}, {0x41, 0x42, 0x77, "F8"},
    {0x42, 0x43, 0x78, "F9"}, {0x43, 0x44, 0x79, "F10"}, {0x44, 0x57, 0x7A, "F11"}, {0x45, 0x58, 0x7B, "F12"},
    {0x46, 0xB7, 0x2C, "PrintScreen"},  // Print Screen (DIK_SYSRQ)
    {0x47, 0x46, 0x91, "ScrollLock"},
    {0x48, 0xC5, 0x13, "Pause"},
    {0x49, 0xD2, 0x2D, "Insert"},
    {0x4A, 0xC7, 0x24, "Home"},
    {0x4B, 0xC9, 0x21, "PageUp"},
    {0x4C, 0xD3, 0x2E, "Delete"},
    {0x4D, 0xCF, 0x23, "End"},
    {0x4E, 0xD1, 0x22, "PageDown"},
    {0x4F, 0xCD, 0x27, "Right"},
    {0x50, 0xCB, 0x25, "Left"},
    {0x51, 0xD0, 0x28, "Down"},
    {0x52, 0xC8, 0x26, "Up"},
    {0x53, 0x45, 0x90, "NumLock"},
    {0x54, 0xB5, 0x6F, "KeypadDivide"},  // keypad /
    {0x55, 0x37, 0x6A, "KeypadMultiply"},  // keypad *
    {0x56, 0x4A, 0x6D, "KeypadMinus"},  // keypad -
    {0x57, 0x4E, 0x6B, "KeypadPlus"},  // keypad +
    {0x58, 0x9C, 0x0D, "KeypadEnter"},
    {0x59, 0x4F, 0x61, "Keypad1"}, {0x5A, 0x50, 0x62, "Keypad2"}, {0x5B, 0x51, 0x63, "Keypad3"},
    {0x5C, 0x4B, 0x64, "Keypad4"}, {0x5D, 0x4C, 0x65, "Keypad5"}, {0x5E, 0x4D, 0x66, "Keypad6"},
    {0x5F, 0x47, 0x67, "Keypad7"}, {0x60, 0x48, 0x68, "Keypad8"}, {0x61, 0x49, 0x69, "Keypad9"},
    {0x62, 0x52, 0x60, "Keypad0"},
    {0x63, 0x53, 0x6E, "KeypadPeriod"},  // keypad .
    {0x64, 0x56, 0xE2, "IsoBackslash"},  // ISO \ | beside left Shift (DIK_OEM_102)
    {0x65, 0xDD, 0x5D, "Application"},  // Application (menu)
    {0x66, 0xDE, 0x00, "Power"},
    {0x67, 0x8D, 0x00, "KeypadEquals"},  // keypad =
    {0x68, 0x64, 0x7C, "F13"}, {0x69, 0x65, 0x7D, "F14"}, {0x6A, 0x66, 0x7E, "F15"},
    {0x7F, 0xA0, 0xAD, "Mute"},
    {0x80, 0xB0, 0xAF, "VolumeUp"},
    {0x81, 0xAE, 0xAE, "VolumeDown"},
    {0x85, 0xB3, 0x00, "KeypadComma"},  // keypad , (DIK_NUMPADCOMMA)
    {0x87, 0x73, 0xE2, "Ro"},  // International1: JIS \ _ (ろ)
    {0x88, 0x70, 0x15, "Kana"},  // International2: JIS カタカナ/ひらがな
    {0x89, 0x7D, 0xDC, "Yen"},  // International3: JIS ¥ |
    {0x8A, 0x79, 0x1C, "Convert"},  // International4: JIS 変換
    {0x8B, 0x7B, 0x1D, "NoConvert"},  // International5: JIS 無変換
    {0x92, 0x70, 0x15, nullptr},  // Lang3: カタカナ, the same key on some boards
    {0x93, 0x70, 0x15, nullptr},  // Lang4: ひらがな
    {0x94, 0x29, 0xF3, nullptr},  // Lang5: 半角/全角 reported on its own
    {0xE0, 0x1D, 0x11, "LeftCtrl"},
    {0xE1, 0x2A, 0x10, "LeftShift"},
    {0xE2, 0x38, 0x12, "LeftAlt"},
    {0xE3, 0xDB, 0x5B, "LeftWindows"},
    {0xE4, 0x9D, 0x11, "RightCtrl"},
    {0xE5, 0x36, 0x10, "RightShift"},
    {0xE6, 0xB8, 0x12, "RightAlt"},
    {0xE7, 0xDC, 0x5C, "RightWindows"},
};

struct Tables {
    std::array<uint8_t, 256> scanCode{};
    std::array<uint8_t, 256> virtualKey{};
    std::array<const char*, 256> name{};
};

constexpr Tables BuildTables() {
    Tables t;
    for (const Entry& e : kEntries) {
        t.scanCode[e.usage] = e.scanCode;
        t.virtualKey[e.usage] = e.virtualKey;
        t.name[e.usage] = e.name;
    }
    return t;
}

constexpr Tables kTables = BuildTables();

}  // namespace

uint8_t ScanCodeFromUsbUsage(int32_t usage) {
    return usage >= 0 && usage < 256 ? kTables.scanCode[static_cast<size_t>(usage)] : 0;
}

uint32_t VirtualKeyFromUsbUsage(int32_t usage) {
    return usage >= 0 && usage < 256 ? kTables.virtualKey[static_cast<size_t>(usage)] : 0;
}

std::string_view UsbUsageName(int32_t usage) {
    const char* name = usage >= 0 && usage < 256 ? kTables.name[static_cast<size_t>(usage)] : nullptr;
    return name ? std::string_view(name) : std::string_view();
}

int32_t UsbUsageFromName(std::string_view name) {
    if (name.empty()) return 0;
    for (const Entry& e : kEntries) {
        if (e.name && EqualsIgnoringAsciiCase(e.name, name)) return e.usage;
    }
    return 0;
}

}  // namespace platform
