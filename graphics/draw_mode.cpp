#include "graphics/draw_mode.h"

#include <bit>
#include <iterator>

namespace {

// One bit per mode value: Copy is bit 0, a mode 1 << k is bit k + 1.
constexpr uint32_t Bit(uint32_t mode) {
    return mode == 0 ? 1u : (std::has_single_bit(mode) ? 2u << std::countr_zero(mode) : 0u);
}

template <class... M>
constexpr uint32_t Set(M... modes) {
    return (Bit(modes) | ...);
}

using D = DrawMode;

constexpr uint32_t kSoftBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Dither, D::Darken, D::Lighten, D::Half,
        D::Blend, D::Add, D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::TintSub,
        D::Invert, D::Blur, D::BlendAdd);
constexpr uint32_t kSoftAlphaBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Dither, D::Darken, D::Lighten, D::Half,
        D::Blend, D::Add, D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::TintSub,
        D::Invert, D::Shadow, D::BlendAdd);
constexpr uint32_t kCardBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Darken, D::Lighten, D::Half, D::Blend, D::Add,
        D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::Invert, D::Blur, D::Multiply,
        D::BlendAdd);
constexpr uint32_t kCardAlphaBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Darken, D::Lighten, D::Half, D::Blend, D::Add,
        D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::Shadow, D::Multiply, D::BlendAdd);
constexpr uint32_t kRule = Set(D::Darken, D::Lighten, D::Blend);

struct Row {
    uint32_t software;
    uint32_t card;
};

constexpr Row kTable[] = {
    {kSoftBlt, kCardBlt},                                    // Blt
    {kSoftBlt & ~Bit(D::Blur), kCardBlt},                    // BltStretch
    {kSoftBlt & ~Bit(D::Blur) & ~Bit(D::Dither), kCardBlt},  // BltQuad
    {kSoftAlphaBlt, kCardAlphaBlt},                          // AlphaBlt
    {kSoftAlphaBlt & ~Bit(D::Invert), kCardAlphaBlt},        // AlphaBltStretch
    {kSoftAlphaBlt & ~Bit(D::Dither), kCardAlphaBlt},        // AlphaBltQuad
    {kRule, kRule},                                          // Rule
    {Set(D::Copy, D::Dither, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd),
     Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd)},  // FillRect
    {Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd),
     Set(D::Copy, D::Darken, D::Lighten, D::Half, D::Blend, D::Add, D::Sub, D::Invert,
         D::BlendAdd)},  // Line
    {Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::BlendAdd),
     Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd)},  // Line2
};

}  // namespace

bool IsDrawModeSupported(DrawFamily family, DrawBranch branch, uint32_t mode) {
    const auto index = static_cast<uint32_t>(family);
    if (index >= std::size(kTable)) return false;
    const Row& row = kTable[index];
    return ((branch == DrawBranch::Software ? row.software : row.card) & Bit(mode)) != 0;
}
