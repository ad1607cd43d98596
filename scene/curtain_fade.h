#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "scene/object.h"

// Closes (out) or opens (in) a curtain of 20-pixel columns over the captured
// screen, staggered from the left, each column darkening through the pattern
// picture "CurtainFade.bmp" before it turns black.
class CCurtainFade : public CObject {
public:
    static constexpr int32_t kIn = 0, kOut = 2;

    // mode: kIn from black, kOut to black.
    CCurtainFade(int32_t timeWord, int32_t mode);
    // The out mode leaves the screen black.
    ~CCurtainFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t mode_;
    // Null when the picture is missing or smaller than a tile: the columns
    // then turn black at once, without the pattern's phases.
    SharedSurface pattern_;
    // One tile of the whitened pattern.
    SharedSurface work_;
};
