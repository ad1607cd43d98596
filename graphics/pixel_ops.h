#pragma once
#include <cstdint>

#include "graphics/pixel32.h"

// The per-channel sub-results every software loop is built from. Red and
// blue are worked together under 0x00FF00FF and green alone under 0x0000FF00;
// each formula gives exactly the per-channel result its comment states.
// Unless a comment says otherwise the alpha byte of the result is 0.
namespace pixel_ops {

inline constexpr uint32_t kRedBlue = 0x00FF00FF;
inline constexpr uint32_t kGreen = 0x0000FF00;
inline constexpr uint32_t kColour = 0x00FFFFFF;
inline constexpr uint32_t kAlpha = 0xFF000000;

inline uint32_t AlphaOf(Pixel32 p) {
    return p >> 24;
}
inline uint32_t RedOf(Pixel32 p) {
    return (p >> 16) & 0xFF;
}
inline uint32_t GreenOf(Pixel32 p) {
    return (p >> 8) & 0xFF;
}
inline uint32_t BlueOf(Pixel32 p) {
    return p & 0xFF;
}

// scale(x, k): each channel c * k >> 8, for 0 <= k <= 256.
inline Pixel32 Scale(Pixel32 x, uint32_t k) {
    return ((((x & kRedBlue) * k) >> 8) & kRedBlue) | ((((x & kGreen) * k) >> 8) & kGreen);
}

// tint(x, c): each channel times the matching channel of c, >> 8.
inline Pixel32 Tint(Pixel32 x, Pixel32 c) {
    return ((RedOf(x) * RedOf(c) >> 8) << 16) | ((GreenOf(x) * GreenOf(c) >> 8) << 8) |
           (BlueOf(x) * BlueOf(c) >> 8);
}

// tint1(x, c): as tint with each multiplier one higher, so 0xFF keeps the
// channel unchanged.
inline Pixel32 Tint1(Pixel32 x, Pixel32 c) {
    return ((RedOf(x) * (RedOf(c) + 1) >> 8) << 16) | ((GreenOf(x) * (GreenOf(c) + 1) >> 8) << 8) |
           (BlueOf(x) * (BlueOf(c) + 1) >> 8);
}

// grey(x): (R + G + B) / 3, truncated.
inline uint32_t Grey(Pixel32 x) {
    return (RedOf(x) + GreenOf(x) + BlueOf(x)) / 3;
}

// grey(x) * c per channel, >> 8.
inline Pixel32 GreyTint(Pixel32 x, Pixel32 c) {
    const uint32_t g = Grey(x);
    return ((g * RedOf(c) >> 8) << 16) | ((g * GreenOf(c) >> 8) << 8) | (g * BlueOf(c) >> 8);
}

// lift(x, k): each channel c + ((255 - c) * k >> 8); alpha kept from x. The
// sum never passes 255, so no channel carries into the next.
inline Pixel32 Lift(Pixel32 x, uint32_t k) {
    return x + Scale(~x & kColour, k);
}

// bright(x, c): each channel v + ((255 - v) * (cV + 1) >> 8); alpha kept.
inline Pixel32 Bright(Pixel32 x, Pixel32 c) {
    const uint32_t r = RedOf(x), g = GreenOf(x), b = BlueOf(x);
    return (x & kAlpha) | ((r + ((255 - r) * (RedOf(c) + 1) >> 8)) << 16) |
           ((g + ((255 - g) * (GreenOf(c) + 1) >> 8)) << 8) |
           (b + ((255 - b) * (BlueOf(c) + 1) >> 8));
}

// mix(x, d, k): each channel x + floor((d - x) * k / 256), for 0 <= k <= 256.
// Written as (x * (256 - k) + d * k) >> 8, which is the same number and stays
// non-negative and below 65,536 per channel.
inline Pixel32 Mix(Pixel32 x, Pixel32 d, uint32_t k) {
    const uint32_t kx = 256 - k;
    return ((((x & kRedBlue) * kx + (d & kRedBlue) * k) >> 8) & kRedBlue) |
           ((((x & kGreen) * kx + (d & kGreen) * k) >> 8) & kGreen);
}

// half(a, b): the mean of each channel, rounded down after dropping the low
// bits.
inline Pixel32 Half(Pixel32 a, Pixel32 b) {
    return ((a & 0x00FEFEFE) + (b & 0x00FEFEFE)) >> 1;
}

// addsat(d, x): R, G, B min(255, d + x); alpha (Ad + Ax) mod 256.
inline Pixel32 AddSat(Pixel32 d, Pixel32 x) {
    const uint32_t rb = (d & kRedBlue) + (x & kRedBlue);
    const uint32_t rbCarry = rb & 0x01000100;
    const uint32_t g = (d & kGreen) + (x & kGreen);
    const uint32_t gCarry = g & 0x00010000;
    return ((rb | (rbCarry - (rbCarry >> 8))) & kRedBlue) |
           ((g | (gCarry - (gCarry >> 8))) & kGreen) | ((d & kAlpha) + (x & kAlpha));
}

// subsat(d, x): R, G, B max(0, d - x); alpha (Ad - Ax) mod 256.
inline Pixel32 SubSat(Pixel32 d, Pixel32 x) {
    const uint32_t rb = ((d & kRedBlue) | 0x01000100) - (x & kRedBlue);
    const uint32_t rbKeep = rb & 0x01000100;
    const uint32_t g = ((d & kGreen) | 0x00010000) - (x & kGreen);
    const uint32_t gKeep = g & 0x00010000;
    return (rb & (rbKeep - (rbKeep >> 8)) & kRedBlue) | (g & (gKeep - (gKeep >> 8)) & kGreen) |
           ((d & kAlpha) - (x & kAlpha));
}

// through(x, k): how most alpha loops put a colour x onto d through the
// source alpha a: opaque gives x whole (with x's own alpha byte),
// transparent leaves d, anything between mix(x, d, k - a). k is 255 or 256.
template <uint32_t K>
inline Pixel32 Through(Pixel32 d, Pixel32 x, uint32_t a) {
    if (a == 255) return x;
    if (a == 0) return d;
    return Mix(x, d, K - a);
}

// The ordered-dither thresholds: a pixel at (x, y) shows the source at level
// L when L >= kDitherTable[y & 3][x & 3], so level L sets L of the 16 cells.
inline constexpr uint8_t kDitherTable[4][4] = {
    {14, 8, 16, 5},
    {2, 11, 3, 9},
    {15, 6, 13, 7},
    {4, 10, 1, 12},
};

}  // namespace pixel_ops
