#pragma once
#include "graphics/d3d_surface.h"
#include "graphics/half_surface.h"

// The half-resolution surface of the card back-end: a quarter of the pixels
// of the size it reports, in a texture of a quarter the size.
class CD3DHalfSurface final : public CHalfSurface<CD3DSurface> {
public:
    CD3DHalfSurface() = default;
    ~CD3DHalfSurface() override = default;

    int32_t GetTextureWidth() const override { return 2 * CD3DSurface::GetTextureWidth(); }
    int32_t GetTextureHeight() const override { return 2 * CD3DSurface::GetTextureHeight(); }
    // Filtered: each 2 x 2 block of the image becomes one stored pixel.
    void SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                          const Rect& srcRect) override;
};
