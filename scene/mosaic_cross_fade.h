#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "scene/cross_fade.h"

// Brings the new picture in over the still old one in blocks that shrink
// from 65 pixels to sharp while its opacity rises.
class CMosaicCrossFade : public CCrossFade {
public:
    explicit CMosaicCrossFade(int32_t timeWord);
    ~CMosaicCrossFade() override;

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    // The new picture reduced to one pixel per block.
    SharedSurface reduced_;
};
