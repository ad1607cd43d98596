/*
 * Imports bitmaps into the card's half-resolution surface, handing ImportHalfDIB the base class's
 * store size.
 */
#include "graphics/d3d_half_surface.h"

void CD3DHalfSurface::SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                                       const Rect& srcRect) {
    ImportHalfDIB(*this, CD3DSurface::GetStoreWidth(), CD3DSurface::GetStoreHeight(), info, bits, x, y, srcRect);
}
