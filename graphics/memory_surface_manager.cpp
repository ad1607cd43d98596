/*
 * Allocates plain and half memory surfaces without throwing: a failed allocation returns null
 * instead.
 */
#include "graphics/memory_surface_manager.h"

#include <new>

#include "graphics/memory_half_surface.h"

CSurface* CMemorySurfaceManager::NewSurface() {
    return new (std::nothrow) CMemorySurface();
}

CSurface* CMemorySurfaceManager::NewHalfSurface() {
    return new (std::nothrow) CMemoryHalfSurface();
}
