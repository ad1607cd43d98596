/*
 * Captures the screen once and redraws it through the ripple at each Draw, darkened or lifted
 * towards white by one counter value, L. The mode decides which way L runs and whether the
 * ripple's strength follows L or 256 - L.
 */
#include "scene/wave_fade.h"

#include <algorithm>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"
#include "scene/wave_ripple.h"

// The clamp keeps both shift counts in the ripple formula within 0..9, the amplitude being used
// there as 9 - amplitudeShift.
CWaveFade::CWaveFade(int32_t frequencyShift, int32_t amplitudeShift, int32_t mode, int32_t timeWord)
    : amplitudeShift_(std::clamp(amplitudeShift, 0, 9)), frequencyShift_(std::clamp(frequencyShift, 0, 9)),
      mode_(mode) {
    BeginTransition(*this, timeWord, true);
    ClearFillWhilePictureShown();
    // Draw reads the capture's pixels directly.
    image = CaptureTransitionScreen(SurfaceKind::Texture);
}

CWaveFade::~CWaveFade() { LeaveFadeFill(mode_); }

void CWaveFade::Update() { UpdateTransition(*this, true); }

void CWaveFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // Set ahead of the early returns, so the end is marked even without a capture.
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    const bool fromBlack = mode_ == static_cast<int32_t>(FadeMode::InFromBlack);
    const bool fromWhite = mode_ == static_cast<int32_t>(FadeMode::InFromWhite);
    if ((fromBlack || fromWhite) && !drawnSolid_) {
        target.FillRectR(nullptr, Pixel32{fromBlack ? 0u : 0xFFFFFFu}, DrawMode::Copy, 256);
        drawnSolid_ = 1;
        return;
    }
    if (!image) return;
    const bool rising = fromBlack || mode_ == static_cast<int32_t>(FadeMode::OutToWhite);
    const bool towardsBlack = fromBlack || mode_ == static_cast<int32_t>(FadeMode::OutToBlack);
    const int32_t L = rising ? uiCounter.Interpolate(0, 256) : uiCounter.Interpolate(256, 0);
    // The ripple is weakest where the picture is clearest: at L = 64 darkening keeps a quarter of
    // the brightness with strength 192, while lifting goes a quarter of the way to white with
    // strength 64.
    const WaveRipple wave{L, towardsBlack ? 256 - L : L, frequencyShift_, amplitudeShift_};
    const auto level = static_cast<uint32_t>(L);
    // Towards black the alpha is 0, towards white the capture's.
    if (towardsBlack)
        DrawWaveRipple(*image, target, offsetX, offsetY, wave, field_, WaveDarken{level});
    else
        DrawWaveRipple(*image, target, offsetX, offsetY, wave, field_, WaveLift{level});
}
