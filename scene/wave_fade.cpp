#include "scene/wave_fade.h"

#include <algorithm>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"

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
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    const bool fromBlack = mode_ == static_cast<int32_t>(FadeMode::InFromBlack);
    const bool fromWhite = mode_ == static_cast<int32_t>(FadeMode::InFromWhite);
    if ((fromBlack || fromWhite) && !drawnSolid_) {
        target.FillRectR(nullptr, Pixel32{fromBlack ? 0u : 0xFFFFFFu}, DrawMode::Copy, 256);
        drawnSolid_ = 1;
        return;
    }
    if (!image || !image->Lock()) return;
    if (!target.Lock()) {
        image->Unlock();
        return;
    }
    const bool rising = fromBlack || mode_ == static_cast<int32_t>(FadeMode::OutToWhite);
    const bool towardsBlack = fromBlack || mode_ == static_cast<int32_t>(FadeMode::OutToBlack);
    const int32_t L = rising ? uiCounter.Interpolate(0, 256) : uiCounter.Interpolate(256, 0);
    const int32_t k = towardsBlack ? 256 - L : L;
    const Pixel32* src = image->GetPixels();
    Pixel32* dst = target.GetPixels();
    const int32_t sw = image->GetStoreWidth(), sh = image->GetStoreHeight(), sp = image->GetPitch();
    const int32_t tw = target.GetStoreWidth(), th = target.GetStoreHeight(), tp = target.GetPitch();
    const int32_t W = g_gameDef.ScreenWidth, H = g_gameDef.ScreenHeight;
    for (int32_t y = 0; src && dst && y < H; ++y) {
        const int64_t ty = int64_t{y} + offsetY;
        if (ty < 0 || ty >= th) continue;
        for (int32_t x = 0; x < W; ++x) {
            const int64_t tx = int64_t{x} + offsetX;
            if (tx < 0 || tx >= tw) continue;
            const int32_t dx = x - W / 2, dy = y - H / 2;
            const int32_t r = FastDistance(dx, dy), theta = FastAtan2(dx, dy);
            // The wave's phase wraps in 32 bits for large radii and shifts.
            const uint32_t shifted = static_cast<uint32_t>(r - 1024 * L) << frequencyShift_;
            const int32_t v = static_cast<int32_t>((shifted & ~7u) * 8u);
            const int32_t ph = (v / 360) & 0xFFFF;
            const int32_t A = (g_sinTable[ph] * k) >> (9 - amplitudeShift_);
            const int32_t dir = ((theta * 64) / 360) & 0xFFFF;
            const int64_t sx = x - ((((int64_t{g_cosTable[dir]} * A) >> 10) + 512) >> 10);
            const int64_t sy = y - ((((int64_t{g_sinTable[dir]} * A) >> 10) + 512) >> 10);
            if (sx < 0 || sx >= sw || sy < 0 || sy >= sh) continue;
            const Pixel32 c = src[sy * sp + sx];
            Pixel32 out = towardsBlack ? 0u : (c & 0xFF000000u);
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t ch = (c >> shift) & 255;
                const uint32_t o = towardsBlack ? (ch * static_cast<uint32_t>(L)) >> 8
                                                : ch + (((255 - ch) * static_cast<uint32_t>(L)) >> 8);
                out |= o << shift;
            }
            dst[ty * tp + tx] = out;
        }
    }
    target.Unlock();
    image->Unlock();
}
