#pragma once
#include <cstdint>

#include "scene/object.h"
#include "scene/wave_ripple.h"

// Fades the captured screen while a radial sine wave ripples it pixel by
// pixel from the screen centre: outward and dying away in the in modes,
// growing in the out modes. Modes are FadeMode 0 to 3.
class CWaveFade : public CObject {
public:
    // Both shifts are held to 0..9: the frequency shift sets the wavelength,
    // the amplitude shift the strength (9: up to 256 pixels).
    CWaveFade(int32_t frequencyShift, int32_t amplitudeShift, int32_t mode, int32_t timeWord);
    // The out modes leave the screen filled with their colour.
    ~CWaveFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t amplitudeShift_;
    int32_t frequencyShift_;
    WaveRippleField field_;
    int32_t mode_;
    // The in modes open on one frame of solid colour.
    uint8_t drawnSolid_ = 0;
};
