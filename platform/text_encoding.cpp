#include "platform/text_encoding.h"

namespace platform {

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

Cp932ByteKind Cp932ByteKindAt(std::string_view text, size_t index) {
    if (index >= text.size()) return Cp932ByteKind::Single;
    size_t i = 0;
    while (i < index) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(byte) && i + 1 < text.size() &&
            IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
            if (i + 1 == index) return Cp932ByteKind::Trail;
            i += 2;
        } else {
            ++i;
        }
    }
    return IsCp932LeadByte(static_cast<unsigned char>(text[index])) ? Cp932ByteKind::Lead
                                                                     : Cp932ByteKind::Single;
}

}  // namespace platform
