#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/text_encoding.h"

// The fixed text fields of the game-state records: NUL-terminated inside the
// field, so a 64-byte field holds at most 63 bytes.

// The text up to its first NUL, never past the field.
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return {field, n};
}

// Stores as much of the text as fits before the terminator. A cut that would
// part a double-byte character from its lead byte drops the lead byte too,
// so the field never ends in half a character. The rest of the field is
// zeroed so that a stored block does not depend on earlier texts.
template <size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    static_assert(N > 0);
    size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n < text.size() && n > 0 &&
        platform::Cp932ByteKindAt(text, n) == platform::Cp932ByteKind::Trail) {
        --n;
    }
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}
