#pragma once
#include <cstdint>

#include "scene/cross_fade.h"
#include "scene/transition_pictures.h"

// Slides the old picture away and the new one in from a screen away, each in
// its own direction, on black; with blending the old one darkens while it
// slides and the new one comes in with rising opacity.
class CScrollCrossFade : public CCrossFade {
public:
    // Directions as CScrollFade's; 0 (or an unknown number) stays in place.
    CScrollCrossFade(uint8_t blend, int32_t timeWord, int32_t newDirection, int32_t oldDirection);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    ScrollVector newDirection_;
    ScrollVector oldDirection_;
    uint8_t blend_;
};
