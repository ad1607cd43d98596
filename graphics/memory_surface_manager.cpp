#include "graphics/memory_surface_manager.h"

#include <new>

#include "graphics/memory_surface.h"

CSurface* CMemorySurfaceManager::NewSurface() {
    return new (std::nothrow) CMemorySurface();
}

// There is no half-resolution memory class yet, and nothing in the engine
// asks for one; a full-resolution surface reports the same logical size, so
// it stands in (at four times the memory).
CSurface* CMemorySurfaceManager::NewHalfSurface() {
    return new (std::nothrow) CMemorySurface();
}
