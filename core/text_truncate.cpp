/*
 * Walks the bytes from the start, picks the kind of character at each position and stops at the
 * first one that does not fit; a narrower one after it is not tried.
 */
#include "core/text_truncate.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace {

constexpr char kFullWidthSpace[] = "\x81\x40";  // "　"

}  // namespace

void TruncateText(std::string& out, std::string_view text, int32_t columns, bool substitute) {
    // Cleared before text is read, so text must not view into out.
    out.clear();
    // Wide enough that a limit near INT32_MIN cannot overflow "columns - 1".
    const int64_t limit = columns;
    int64_t used = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '@' && i + 1 < text.size() && text[i + 1] == 'g') {
            if (used >= limit - 1) return;
            const size_t length = std::min<size_t>(4, text.size() - i);
            if (substitute) {
                out += kFullWidthSpace;
            } else {
                out.append(text.substr(i, length));
            }
            used += 2;
            i += length;
        } else if (platform::IsCp932LeadByte(byte)) {
            // With 5 columns, double-byte characters start at 0 and 2 but not at 4, leaving one
            // column unused.
            if (used >= limit - 1) return;
            const size_t length = std::min<size_t>(2, text.size() - i);
            out.append(text.substr(i, length));
            used += 2;
            i += length;
        } else {
            if (used >= limit) return;
            out += text[i];
            used += 1;
            i += 1;
        }
    }
}
