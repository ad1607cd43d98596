#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Copies a code page 932 text into `out` up to `columns` display columns: a
// double-byte character counts two, a single byte one, and an external
// character "@g" + two bytes two. Characters are never cut in half. With
// `substitute` an external character becomes a full-width space, for places
// that cannot draw glyph fonts.
void TruncateText(std::string& out, std::string_view text, int32_t columns, bool substitute);
