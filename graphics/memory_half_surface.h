#pragma once
#include "graphics/half_surface.h"
#include "graphics/memory_surface.h"

// The half-resolution surface of the software back-end: a quarter of the
// pixels of the size it reports.
class CMemoryHalfSurface final : public CHalfSurface<CMemorySurface> {
public:
    CMemoryHalfSurface() = default;
    ~CMemoryHalfSurface() override = default;

    int32_t GetTextureWidth() const override { return 2 * m_width; }
    int32_t GetTextureHeight() const override { return 2 * m_height; }
    // Filtered: each 2 x 2 block of the image becomes one stored pixel.
    void SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                          const Rect& srcRect) override;
};
