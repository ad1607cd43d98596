/*
 * Draws the old picture whole, then mixes the rippled new one over it, with a single falling
 * counter value setting both the mix and the ripple.
 */
#include "scene/wave_cross_fade.h"

#include <algorithm>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/wave_ripple.h"

CWaveCrossFade::CWaveCrossFade(int32_t amplitudeShift, int32_t frequencyShift, int32_t timeWord)
    : CCrossFade(timeWord),
      amplitudeShift_(std::clamp(amplitudeShift, 0, 9)),
      frequencyShift_(std::clamp(frequencyShift, 0, 9)) {}

void CWaveCrossFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (DrawEnd(target, offsetX, offsetY) || !image || !newPicture_) return;
    // Has to come first, since the mix reads the target: at L = 64 a quarter of each mixed pixel
    // is old.
    image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    // L falls from 256 to 0: the old picture's share, and the ripple's
    // strength.
    const int32_t L = uiCounter.Interpolate(256, 0);
    const auto oldShare = static_cast<uint32_t>(L);
    DrawWaveRipple(*newPicture_, target, offsetX, offsetY, WaveRipple{L, L, frequencyShift_, amplitudeShift_}, field_,
                   WaveMix{oldShare});
}
