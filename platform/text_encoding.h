#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Code page 932 (Shift-JIS with the NEC and IBM extensions) to and from UTF-8.
// Bytes that do not convert become '?' so a bad name never aborts a caller.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// The same, but characters code page 932 has no form for (and bytes that
// are not UTF-8) are left out: for text a person typed or pasted, where a
// '?' would be a character they never gave.
std::string Utf8ToCp932Dropping(std::string_view utf8);
// Where a position counted in characters of UTF-8 text (an input method's
// cursor) falls in that text made code page 932 by Utf8ToCp932Dropping: the
// bytes of the characters before it.
int32_t Cp932OffsetOfUtf8Position(std::string_view utf8, int32_t characters);

// Byte classification inside a code page 932 string.
bool IsCp932LeadByte(unsigned char byte);
bool IsCp932TrailByte(unsigned char byte);

// What the byte at `index` is within its string, read from the start: a lead
// byte followed by a valid trail byte makes a pair; a lead byte without one
// stands alone (it still reports Lead), and the next byte is read afresh.
// An index at or past the end reports Single.
enum class Cp932ByteKind { Single, Lead, Trail };
Cp932ByteKind Cp932ByteKindAt(std::string_view text, size_t index);

// Bytes of the character that starts at `index`: 2 for a lead byte followed
// by a valid trail byte, else 1. Walking a string by this length visits every
// single-byte character and every lead byte, never a trail byte.
size_t Cp932CharLength(std::string_view text, size_t index);

// Equal but for the case of the ASCII letters, the way Windows compares file
// names and volume labels that differ only there.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
