#pragma once
#include <cstdint>

#include "graphics/draw_mode.h"

// The draw mode and parameter that the low 16 bits of a colour-effect word
// choose; a, b and c are a percentage (darken, lighten) or the red, green and
// blue of a colour. Numbers outside 1..11 copy unchanged.
struct ColourEffectBlit {
    uint32_t mode = DrawMode::Copy;
    int32_t param = 256;
};

inline ColourEffectBlit ColourEffectOf(int32_t effect, int32_t a, int32_t b, int32_t c) {
    const int32_t packed = static_cast<int32_t>(((static_cast<uint32_t>(a) & 0xFF) << 16) |
                                                ((static_cast<uint32_t>(b) & 0xFF) << 8) | (static_cast<uint32_t>(c) & 0xFF));
    const int32_t percent = static_cast<int32_t>(int64_t{a} * 256 / 100);
    switch (effect & 0xFFFF) {
        case 1: return {DrawMode::Darken, percent};
        case 2: return {DrawMode::Lighten, percent};
        case 3: return {DrawMode::GreyTint, 0xFFF0C8};
        case 4: return {DrawMode::Grey, 256};
        case 5: return {DrawMode::GreyTint, 0xFF0000};
        case 6: return {DrawMode::GreyTint, 0x00FF00};
        case 7: return {DrawMode::GreyTint, 0x0000FF};
        case 8: return {DrawMode::GreyTint, packed};
        case 9: return {DrawMode::Tint, packed};
        case 10: return {DrawMode::Brighten, packed};
        case 11: return {DrawMode::Invert, 256};
        default: return {};
    }
}
