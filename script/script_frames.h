#pragma once
#include <cstdint>

// A script time (hundredths of a second, easing bits in the upper half) as
// frames at 60 per second; 1 stays one frame so that "at once, but in its
// own frame" can be written.
inline int32_t ScriptFrames(int32_t time) {
    if (time == 1) return 1;
    return (time & 0xFFFF) * 3 / 5;
}
