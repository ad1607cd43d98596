#pragma once
#include <cstdint>

// The kind word given to CSurface::Create. Tests on kinds are bit tests:
// bit 0x1 marks a surface the graphics card can draw from, bit 0x10000 one it
// can draw onto. Memory surfaces store the kind and otherwise ignore it.
struct SurfaceKind {
    static constexpr uint32_t Texture = 0x1;
    static constexpr uint32_t RenderTarget = 0x10000;
    static constexpr uint32_t RenderTexture = 0x10001;
    // Read and removed by the surface caches: make the half-resolution class.
    static constexpr uint32_t HalfSize = 0x10000000;
};
