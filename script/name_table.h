#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Names kept in a table indexed by their number, as opcodes and command ids
// are.

// The name of a number, or an empty view for a number outside the table.
inline std::string_view NameAt(std::span<const std::string_view> names, int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= names.size()) return {};
    return names[static_cast<size_t>(number)];
}

// The number of a name (exact spelling; the first when it stands twice); false
// when the table lacks it.
inline bool FindName(std::span<const std::string_view> names, std::string_view name, int32_t& number) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            number = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}
