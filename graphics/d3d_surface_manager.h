#pragma once
#include "graphics/surface_manager.h"

// The surface cache of the card back-end: its surfaces are card surfaces.
class CD3DSurfaceManager final : public CSurfaceManager {
public:
    explicit CD3DSurfaceManager(int64_t limitBytes) : CSurfaceManager(limitBytes) {}
    ~CD3DSurfaceManager() override = default;

    CSurface* NewSurface() override;
    CSurface* NewHalfSurface() override;
};
