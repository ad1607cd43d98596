#pragma once
#include <cstdint>

#include "scene/cross_fade.h"
#include "scene/wave_ripple.h"

// Brings the new picture in over the still old one through a radial sine
// ripple that dies away as the new picture takes over.
class CWaveCrossFade : public CCrossFade {
public:
    // Both shifts are held to 0..9 (see WaveRipple).
    CWaveCrossFade(int32_t amplitudeShift, int32_t frequencyShift, int32_t timeWord);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t amplitudeShift_;
    int32_t frequencyShift_;
    WaveRippleField field_;
};
