/*
 * Draws the old picture first and the new one over it, both placed by the same counter, unless
 * DrawEnd has already dealt with the frame. The target is cleared beforehand, so whatever the
 * pictures uncover is black, and it stays black if either is missing.
 */
#include "scene/scroll_cross_fade.h"

#include "core/script_units.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"

CScrollCrossFade::CScrollCrossFade(uint8_t blend, int32_t timeWord, int32_t newDirection, int32_t oldDirection)
    : CCrossFade(timeWord),
      newDirection_(ScrollDirection(newDirection)),
      oldDirection_(ScrollDirection(oldDirection)),
      blend_(blend) {}

void CScrollCrossFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (DrawEnd(target, offsetX, offsetY)) return;
    target.Clear(Pixel32{0});
    if (!image || !newPicture_) return;
    const int32_t p = uiCounter.Interpolate(0, 256);
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    // With a width of 800 and dx 1 for both, oldX runs from 0 to 800 and newX from 800 to 0: the
    // new direction names the side it comes from.
    const int32_t oldX = Sum32(offsetX, uiCounter.Interpolate(0, oldDirection_.dx * w));
    const int32_t oldY = Sum32(offsetY, uiCounter.Interpolate(0, oldDirection_.dy * h));
    // An old picture that stays in place keeps its brightness.
    const bool oldMoves = oldDirection_.dx != 0 || oldDirection_.dy != 0;
    if (blend_ && oldMoves)
        image->BltWhole(target, oldX, oldY, DrawMode::Darken, 256 - p);
    else
        image->BltWhole(target, oldX, oldY, DrawMode::Copy, 256);
    const int32_t newX = Sum32(offsetX, uiCounter.Interpolate(newDirection_.dx * w, 0));
    const int32_t newY = Sum32(offsetY, uiCounter.Interpolate(newDirection_.dy * h, 0));
    // The two levels mirror each other: at p 64 the moving old picture gets 192 and the new one
    // 64.
    newPicture_->BltWhole(target, newX, newY, blend_ ? DrawMode::Blend : DrawMode::Copy, blend_ ? p : 256);
}
