#pragma once
#include <string>
#include <string_view>

namespace platform {

// Code page 932 (Shift-JIS with the NEC and IBM extensions) to and from UTF-8.
// Bytes that do not convert become '?' so a bad name never aborts a caller.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Byte classification inside a code page 932 string.
bool IsCp932LeadByte(unsigned char byte);

}  // namespace platform
