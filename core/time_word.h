#pragma once
#include <cstdint>

// The time words of scripts: a time in hundredths of a second in the low 16
// bits, and an easing in the high bits.

// The low 16 bits of a time word become frames of 1/60 s, except that 1
// stays one frame. The high bits choose an easing and are not part of the
// time.
inline int32_t ScriptFrames(int32_t time) {
    if (time == 1) return 1;
    return static_cast<int32_t>(static_cast<uint32_t>(time) & 0xFFFFu) * 3 / 5;
}

// The easing bits of a time word, handed to a channel unchanged.
inline int32_t TimeEasing(int32_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time) & 0xFFFF0000u);
}
