#pragma once
#include <cstdint>

#include "scene/object.h"
#include "scene/transition.h"

// Fades the captured screen to or from black or white, or flashes it with
// white, while it may zoom and turn about a centre: the in modes come from the
// target zoom and angle back to normal, the out modes go to them.
class CFade : public CObject {
public:
    // Zooms in percent, the angle in degrees; mode a FadeMode 0 to 5.
    CFade(int32_t zoomXPercent, int32_t zoomYPercent, int32_t mode, int32_t timeWord, int32_t angleDegrees,
          int32_t centreX, int32_t centreY, uint8_t skippable);
    // The out modes leave the screen filled.
    ~CFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    void DrawTransformed(CSurface& target, int32_t offsetX, int32_t offsetY, int32_t p);

    int32_t mode_;
    int32_t angle_;  // 65,536ths of a turn
    int32_t zoomX_, zoomY_;  // 256 = 100 %
    int32_t centreX_, centreY_;
    uint8_t skippable_;
};
