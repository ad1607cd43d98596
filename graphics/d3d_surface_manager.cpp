/*
 * Makes the card back-end's surfaces; both methods return null when the allocation fails.
 */
#include "graphics/d3d_surface_manager.h"

#include <new>

#include "graphics/d3d_half_surface.h"

CSurface* CD3DSurfaceManager::NewSurface() {
    return new (std::nothrow) CD3DSurface();
}

CSurface* CD3DSurfaceManager::NewHalfSurface() {
    return new (std::nothrow) CD3DHalfSurface();
}
