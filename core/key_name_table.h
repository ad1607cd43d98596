#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Display names of the keys by DirectInput scan code, code page 932. Keys
// that the player cannot assign (Escape, Enter, Tab, Backspace, Space, the
// arrows, the modifiers and every code from 0xEE on) have an empty name.
class KeyNameTable {
public:
    static constexpr int32_t kSize = 256;

    static const KeyNameTable& Get();

    const std::string& operator[](int32_t scanCode) const;

private:
    KeyNameTable();
    std::array<std::string, kSize> names_;
};

// The scan code whose name is exactly `name`, searched from code 0 up; 0 (no
// key) when none matches. An empty name therefore finds the first key without
// a name, which is 0.
int32_t FindKeyName(std::string_view name);
