#pragma once
#include <cstdint>

#include "graphics/rect.h"

class CSurface;
struct BitmapInfo;

// Coordinates of a half-resolution surface: halved once, toward zero.
inline int32_t Halve(int32_t v) {
    return v / 2;
}
inline Rect Halve(const Rect& r) {
    return Rect{Halve(r.left), Halve(r.top), Halve(r.right), Halve(r.bottom)};
}

// The import of a half-resolution surface: each 2 x 2 block of srcRect of
// the bitmap becomes one stored pixel at (x / 2, y / 2) on, inside one lock
// of the surface. Reads stay inside the bitmap (a block at an odd edge
// repeats its last column or row) and writes inside storeWidth x storeHeight.
void ImportHalfDIB(CSurface& surface, int32_t storeWidth, int32_t storeHeight, const BitmapInfo& info,
                   const void* bits, int32_t x, int32_t y, const Rect& srcRect);
