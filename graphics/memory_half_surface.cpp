/*
 * Hands the bitmap import the stored size, since the reported size is twice that.
 */
#include "graphics/memory_half_surface.h"

void CMemoryHalfSurface::SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                                          const Rect& srcRect) {
    ImportHalfDIB(*this, m_width, m_height, info, bits, x, y, srcRect);
}
