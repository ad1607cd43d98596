#pragma once
#include <cstdint>

// Scripts give times in hundredths of a second; the low 16 bits of a time
// word become frames of 1/60 s, except that 1 stays one frame. The high bits
// choose an easing and are not part of the time.
inline int32_t ScriptFrames(int32_t time) {
    if (time == 1) return 1;
    return static_cast<int32_t>(static_cast<uint32_t>(time) & 0xFFFFu) * 3 / 5;
}
