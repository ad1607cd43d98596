#pragma once
#include <cstdint>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/pixel32.h"
#include "graphics/surface.h"

// The radial sine ripple of the wave transitions. Each output pixel (x, y)
// of the screen reads the picture at a point pushed along its ray from the
// screen centre; level moves the phase outward (1,024 per unit), strength
// scales the push, the frequency shift (0..9) sets the wavelength and the
// amplitude shift (0..9) the reach (9: up to 256 pixels at strength 256).
struct WaveRipple {
    int32_t level;
    int32_t strength;
    int32_t frequencyShift;
    int32_t amplitudeShift;
};

// Locks both surfaces and calls put(source pixel, target pixel) for every
// screen pixel drawn at (x + offsetX, y + offsetY) inside the target whose
// source lies on the picture; the other target pixels keep what they held.
template <class Put>
void DrawWaveRipple(CSurface& picture, CSurface& target, int32_t offsetX, int32_t offsetY, const WaveRipple& wave,
                    Put put) {
    if (!picture.Lock()) return;
    if (!target.Lock()) {
        picture.Unlock();
        return;
    }
    const Pixel32* src = picture.GetPixels();
    Pixel32* dst = target.GetPixels();
    const int32_t sw = picture.GetStoreWidth(), sh = picture.GetStoreHeight(), sp = picture.GetPitch();
    const int32_t tw = target.GetStoreWidth(), th = target.GetStoreHeight(), tp = target.GetPitch();
    const int32_t W = g_gameDef.ScreenWidth, H = g_gameDef.ScreenHeight;
    const int32_t L = wave.level, k = wave.strength;
    for (int32_t y = 0; src && dst && y < H; ++y) {
        const int64_t ty = int64_t{y} + offsetY;
        if (ty < 0 || ty >= th) continue;
        for (int32_t x = 0; x < W; ++x) {
            const int64_t tx = int64_t{x} + offsetX;
            if (tx < 0 || tx >= tw) continue;
            const int32_t dx = x - W / 2, dy = y - H / 2;
            const int32_t r = FastDistance(dx, dy), theta = FastAtan2(dx, dy);
            // The phase wraps in 32 bits for large radii and shifts.
            const uint32_t shifted = static_cast<uint32_t>(r - 1024 * L) << wave.frequencyShift;
            const int32_t v = static_cast<int32_t>((shifted & ~7u) * 8u);
            const int32_t ph = (v / 360) & 0xFFFF;
            const int32_t A = (g_sinTable[ph] * k) >> (9 - wave.amplitudeShift);
            const int32_t dir = ((theta * 64) / 360) & 0xFFFF;
            const int64_t sx = x - ((((int64_t{g_cosTable[dir]} * A) >> 10) + 512) >> 10);
            const int64_t sy = y - ((((int64_t{g_sinTable[dir]} * A) >> 10) + 512) >> 10);
            if (sx < 0 || sx >= sw || sy < 0 || sy >= sh) continue;
            put(src[sy * sp + sx], dst[ty * tp + tx]);
        }
    }
    target.Unlock();
    picture.Unlock();
}
