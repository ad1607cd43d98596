/*
 * Captures the screen once on construction, then redraws it each frame in blocks whose size and
 * fade both follow the same counter. Destruction hands the mode to LeaveFadeFill, which settles
 * what stays on screen.
 */
#include "scene/mosaic_fade.h"

#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"
#include "scene/transition_pictures.h"

namespace {

bool IsInMode(int32_t mode) {
    return mode == static_cast<int32_t>(FadeMode::InFromBlack) || mode == static_cast<int32_t>(FadeMode::InFromWhite) ||
           mode == static_cast<int32_t>(FadeMode::InFlash);
}

}  // namespace

CMosaicFade::CMosaicFade(int32_t timeWord, int32_t mode) : mode_(mode) {
    BeginTransition(*this, timeWord, true);
    reduced_ = CreateSharedSurface(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, SurfaceKind::RenderTexture);
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
}

CMosaicFade::~CMosaicFade() { LeaveFadeFill(mode_); }

void CMosaicFade::Update() { UpdateTransition(*this, true); }

void CMosaicFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    target.Clear(Pixel32{0});
    if (!image || !reduced_) return;
    const int32_t p = uiCounter.GetValueTo(256);
    // In modes go from 65 down to 1 as p rises from 0 to 256, out modes from 1 up to 65, so the
    // size never reaches 0.
    const int32_t e = IsInMode(mode_) ? 65 - p / 4 : p / 4 + 1;
    DrawMosaic(*image, *reduced_, target, offsetX, offsetY, e, FadeModeBlend(mode_, p), FadeBlend{DrawMode::Copy, 256});
    // The added white starts full and dies away for InFlash, and builds up from nothing for
    // OutFlash.
    if (mode_ == static_cast<int32_t>(FadeMode::InFlash) || mode_ == static_cast<int32_t>(FadeMode::OutFlash))
        target.FillRect(0, 0, target.GetWidth(), target.GetHeight(), Pixel32{0xFFFFFF}, DrawMode::Add,
                        mode_ == static_cast<int32_t>(FadeMode::InFlash) ? 256 - p : p);
}
