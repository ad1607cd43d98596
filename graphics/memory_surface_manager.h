#pragma once
#include "graphics/surface_manager.h"

// The surface cache of the software back-end: its surfaces are memory
// surfaces.
class CMemorySurfaceManager final : public CSurfaceManager {
public:
    explicit CMemorySurfaceManager(int64_t limitBytes) : CSurfaceManager(limitBytes) {}
    ~CMemorySurfaceManager() override = default;

    CSurface* NewSurface() override;
    CSurface* NewHalfSurface() override;
};
