/*
 * Captures the screen at the start and then draws it each frame at an offset and blend level that
 * both follow the transition counter. The mode decides whether the slide runs towards the resting
 * place or away from it, and whether the destructor records a black fill.
 */
#include "scene/scroll_fade.h"

#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"
#include "scene/transition_pictures.h"

namespace {

bool IsInMode(int32_t mode) {
    return mode == 0 || mode == 1 || mode == 4 || mode == 6;
}

}  // namespace

CScrollFade::CScrollFade(int32_t timeWord, int32_t mode, int32_t direction) : mode_(mode) {
    BeginTransition(*this, timeWord, true);
    const ScrollVector d = ScrollDirection(direction);
    // The object's x and y hold the direction here, not a pixel position; Draw scales them by the
    // screen size.
    x = d.dx;
    y = d.dy;
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
}

CScrollFade::~CScrollFade() {
    if (mode_ == 2 || mode_ == 3 || mode_ == 5 || mode_ == 7) {
        ScreenFilled = 1;
        ScreenFillColour = 0;
    }
}

void CScrollFade::Update() { UpdateTransition(*this, true); }

void CScrollFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    target.Clear(Pixel32{0});
    if (!image) return;
    const int32_t p = uiCounter.GetValueTo(256);
    const int32_t W = g_gameDef.ScreenWidth, H = g_gameDef.ScreenHeight;
    const bool in = IsInMode(mode_);
    // With x 1 and a screen 640 wide, an in mode runs sx from 640 to 0 and an out mode from 0 to
    // 640.
    const int32_t sx = in ? uiCounter.Interpolate(x * W, 0) : uiCounter.Interpolate(0, x * W);
    const int32_t sy = in ? uiCounter.Interpolate(y * H, 0) : uiCounter.Interpolate(0, y * H);
    const int32_t px = offsetX + sx, py = offsetY + sy;
    const FadeBlend blend = FadeModeBlend(mode_, p);
    image->BltWhole(target, px, py, blend.mode, blend.param);
    if (mode_ == static_cast<int32_t>(FadeMode::InFlash) || mode_ == static_cast<int32_t>(FadeMode::OutFlash)) {
        // The band follows the sliding picture, so the black around it is not brightened. At p 64
        // InFlash adds white at 192 and OutFlash at 64.
        const Rect band{px, py, px + image->GetWidth(), py + image->GetHeight()};
        target.FillRectR(&band, Pixel32{0xFFFFFF}, DrawMode::Add,
                         mode_ == static_cast<int32_t>(FadeMode::InFlash) ? 256 - p : p);
    }
}
