#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "scene/object.h"

// Breaks the captured screen into square blocks while it fades or flashes:
// the in modes from 65-pixel blocks to sharp, the out modes the other way.
// Modes are FadeMode 0 to 5.
class CMosaicFade : public CObject {
public:
    CMosaicFade(int32_t timeWord, int32_t mode);
    // The out modes leave the screen filled with their colour.
    ~CMosaicFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t mode_;
    // The picture reduced to one pixel per block.
    SharedSurface reduced_;
};
