#pragma once
#include <cstdint>

#include "core/counter.h"

// The line overlays' parameter change: from the counter's value now to the
// target over the frames, accelerating for an easing word of exactly
// 0x10000, decelerating for exactly 0x20000, else linear.
inline void RampLineParameter(CCounter& c, int32_t easing, int32_t frames, int32_t target) {
    const int32_t from = c.GetValue();
    if (easing == 0x10000) {
        c.InitAccelerate(frames, from, target);
    } else if (easing == 0x20000) {
        c.InitDecelerate(frames, from, target);
    } else {
        c.Init(frames, from, target);
    }
}

// A counter that has come to rest at 0.
inline bool EndedAtZero(const CCounter& c) { return c.IsEnd() && c.GetValue() == 0; }

// One tint channel scaled by a brightness in 256ths. Only the low byte is
// kept, so a brightness above 256 wraps a bright channel round to a dark
// one ((255 x 300 / 256) & 0xFF = 42): the games' line effects were tuned
// with this wrap, so it is kept rather than clamped.
inline uint32_t LineTintChannel(int32_t channel, int32_t brightness) {
    return static_cast<uint32_t>(static_cast<int64_t>(channel) * brightness / 256) & 0xFF;
}

inline uint32_t LineTint(int32_t red, int32_t green, int32_t blue, int32_t brightness) {
    return LineTintChannel(red, brightness) << 16 | LineTintChannel(green, brightness) << 8 |
           LineTintChannel(blue, brightness);
}

// 256ths of the pattern's size, or 0 when the pattern has none.
inline int32_t LineScale(int32_t size, int32_t patternSize) {
    return patternSize > 0 ? static_cast<int32_t>(static_cast<int64_t>(size) * 256 / patternSize) : 0;
}
