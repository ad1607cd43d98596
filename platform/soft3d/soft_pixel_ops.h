#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/render_device.h"

// The per-pixel formulas of the software device, each a few lines, shared
// by the scalar loops and checked against by the wide ones. Channels are
// 0..255 standing for 0..1; a product of two is divided by 255 with rounding.
namespace platform::soft3d {

inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Ch(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Channel by channel a x b.
inline uint32_t Modulate(uint32_t a, uint32_t b) {
    return Pack(Div255(Ch(a, 24) * Ch(b, 24)), Div255(Ch(a, 16) * Ch(b, 16)), Div255(Ch(a, 8) * Ch(b, 8)),
                Div255(Ch(a, 0) * Ch(b, 0)));
}

// The specular colour added to red, green and blue, saturated; alpha kept.
inline uint32_t AddSpecular(uint32_t c, uint32_t specular) {
    const uint32_t r = std::min(255u, Ch(c, 16) + Ch(specular, 16));
    const uint32_t g = std::min(255u, Ch(c, 8) + Ch(specular, 8));
    const uint32_t b = std::min(255u, Ch(c, 0) + Ch(specular, 0));
    return (c & 0xFF000000u) | r << 16 | g << 8 | b;
}

// The stage's alpha from its two arguments.
inline uint32_t StageAlpha(GpuOp op, uint32_t arg1, uint32_t arg2) {
    switch (op) {
        case GpuOp::SelectArg1: return arg1;
        case GpuOp::SelectArg2: return arg2;
        case GpuOp::Modulate: return Div255(arg1 * arg2);
        case GpuOp::Add: return std::min(255u, arg1 + arg2);
    }
    return arg1;
}

// The blend factor of one channel (shift 24 is alpha).
inline uint32_t Factor(GpuBlend blend, uint32_t src, uint32_t dst, int shift) {
    switch (blend) {
        case GpuBlend::Zero: return 0;
        case GpuBlend::One: return 255;
        case GpuBlend::SrcColor: return Ch(src, shift);
        case GpuBlend::InvSrcColor: return 255 - Ch(src, shift);
        case GpuBlend::SrcAlpha: return Ch(src, 24);
        case GpuBlend::InvSrcAlpha: return 255 - Ch(src, 24);
        case GpuBlend::DestColor: return Ch(dst, shift);
        case GpuBlend::InvDestColor: return 255 - Ch(dst, shift);
    }
    return 0;
}

// src x srcFactor + dst x dstFactor per channel, saturated.
inline uint32_t Blend(uint32_t src, uint32_t dst, GpuBlend sf, GpuBlend df) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = Ch(src, shift) * Factor(sf, src, dst, shift) + Ch(dst, shift) * Factor(df, src, dst, shift);
        out |= std::min(255u, Div255(sum)) << shift;
    }
    return out;
}

// The usual translucent draw: src x alpha + dst x (1 - alpha), alpha too.
inline uint32_t BlendOver(uint32_t src, uint32_t dst) {
    const uint32_t a = Ch(src, 24), ia = 255 - a;
    return Pack(Div255(a * a + Ch(dst, 24) * ia), Div255(Ch(src, 16) * a + Ch(dst, 16) * ia),
                Div255(Ch(src, 8) * a + Ch(dst, 8) * ia), Div255(Ch(src, 0) * a + Ch(dst, 0) * ia));
}

// Four texels weighted by the fractions fx, fy in 256ths.
inline uint32_t Bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t top = Ch(t00, shift) * (256 - fx) + Ch(t10, shift) * fx;
        const uint32_t bottom = Ch(t01, shift) * (256 - fx) + Ch(t11, shift) * fx;
        out |= ((top * (256 - fy) + bottom * fy + 32768) >> 16) << shift;
    }
    return out;
}

// The known pixel programs on one texel; the constant is 0..255 per
// channel. The texel's alpha is kept.
inline uint32_t Luminance(uint32_t t) {
    return (299 * Ch(t, 16) + 587 * Ch(t, 8) + 114 * Ch(t, 0) + 500) / 1000;
}
inline uint32_t ProgramGrey(uint32_t t) {
    const uint32_t l = Luminance(t);
    return (t & 0xFF000000u) | l << 16 | l << 8 | l;
}
inline uint32_t ProgramGreyTint(uint32_t t, uint32_t constant) {
    const uint32_t l = Luminance(t);
    return (t & 0xFF000000u) | Div255(l * Ch(constant, 16)) << 16 | Div255(l * Ch(constant, 8)) << 8 |
           Div255(l * Ch(constant, 0));
}
inline uint32_t ProgramLighten(uint32_t t, uint32_t constant) {
    auto one = [&](int shift) { return Ch(t, shift) + Div255(Ch(constant, shift) * (255 - Ch(t, shift))); };
    return (t & 0xFF000000u) | one(16) << 16 | one(8) << 8 | one(0);
}

}  // namespace platform::soft3d
