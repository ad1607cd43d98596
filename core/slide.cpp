#include "core/slide.h"

#include <algorithm>
#include <iterator>

uint32_t CSlide::Decode(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength) {
    std::fill(std::begin(window_), std::end(window_), uint8_t{0});
    if (!in) inLength = 0;
    uint32_t r = kWindowSize - 18;
    uint32_t pos = 0;
    uint32_t produced = 0;
    uint32_t flags = 0;
    // Output past n would be discarded, and the window is not seen after the
    // decode, so decoding can end as soon as the output is full.
    while (produced < n) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (pos >= inLength) break;
            flags = in[pos++] | 0xFF00u;
        }
        if (flags & 1) {
            if (pos >= inLength) break;
            const uint8_t c = in[pos++];
            out[produced++] = c;
            window_[r] = c;
            r = (r + 1) & (kWindowSize - 1);
        } else {
            if (inLength - pos < 2) break;
            const uint32_t b0 = in[pos];
            const uint32_t b1 = in[pos + 1];
            pos += 2;
            const uint32_t offset = b0 | ((b1 & 0xF0) << 4);
            const uint32_t length = std::min<uint32_t>((b1 & 0x0F) + 3, n - produced);
            // Byte by byte: a match may read what it has just written.
            for (uint32_t k = 0; k < length; ++k) {
                const uint8_t c = window_[(offset + k) & (kWindowSize - 1)];
                out[produced++] = c;
                window_[r] = c;
                r = (r + 1) & (kWindowSize - 1);
            }
        }
    }
    return produced;
}
