/*
 * Classifies code page 932 bytes and turns UTF-8 character positions into byte offsets. The lead
 * and trail ranges overlap, so a byte's role depends on what stands before it, and Cp932ByteKindAt
 * walks there from the start in Cp932CharLength steps.
 */
#include "platform/text_encoding.h"

#include <algorithm>

namespace platform {

int32_t Cp932OffsetOfUtf8Position(std::string_view utf8, int32_t characters) {
    size_t end = 0;
    // Each round takes one byte and the continuation bytes (10xxxxxx) behind it. A count past the
    // end stops at the end.
    for (; end < utf8.size() && characters > 0; --characters) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return static_cast<int32_t>(Utf8ToCp932Dropping(utf8.substr(0, end)).size());
}

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

size_t Cp932CharLength(std::string_view text, size_t index) {
    if (index + 1 >= text.size()) return 1;
    const bool pair = IsCp932LeadByte(static_cast<unsigned char>(text[index])) &&
                      IsCp932TrailByte(static_cast<unsigned char>(text[index + 1]));
    return pair ? 2 : 1;
}

Cp932ByteKind Cp932ByteKindAt(std::string_view text, size_t index) {
    if (index >= text.size()) return Cp932ByteKind::Single;
    size_t i = 0;
    while (i < index) i += Cp932CharLength(text, i);
    // The walk stepped over `index`, so a pair began one byte before it: with 0x83 0x41 and index
    // 1, i goes from 0 to 2.
    if (i > index) return Cp932ByteKind::Trail;
    return IsCp932LeadByte(static_cast<unsigned char>(text[index])) ? Cp932ByteKind::Lead
                                                                    : Cp932ByteKind::Single;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace platform
