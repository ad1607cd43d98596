/*
 * Fades one captured picture of the screen in or out, if asked while it also zooms and turns. The
 * constructor takes the picture, Draw repaints it from the counter's position p on a scale of 256,
 * and the destructor hands the mode to LeaveFadeFill. The flash modes differ from the rest in that
 * white is added over the picture as a second step.
 */
#include "scene/fade.h"

#include <algorithm>
#include <climits>

#include "core/script_units.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition_pictures.h"

namespace {

constexpr Pixel32 kWhiteFill{0xFFFFFF};

// DrawTransformed runs the zoom and turn backwards for the modes listed here, so a further in mode
// must be added to this test.
bool IsInMode(int32_t mode) {
    return mode == static_cast<int32_t>(FadeMode::InFromBlack) || mode == static_cast<int32_t>(FadeMode::InFromWhite) ||
           mode == static_cast<int32_t>(FadeMode::InFlash);
}

bool IsFlashMode(int32_t mode) {
    return mode == static_cast<int32_t>(FadeMode::InFlash) || mode == static_cast<int32_t>(FadeMode::OutFlash);
}

// The white added over the flash modes: fading away in, growing out.
int32_t FlashParam(int32_t mode, int32_t p) {
    // At p = 64 InFlash adds 256 - 64 = 192, and OutFlash adds 64.
    return mode == static_cast<int32_t>(FadeMode::InFlash) ? 256 - p : p;
}

}  // namespace

CFade::CFade(int32_t zoomXPercent, int32_t zoomYPercent, int32_t mode, int32_t timeWord, int32_t angleDegrees,
             int32_t centreX, int32_t centreY, uint8_t skippable)
    : mode_(mode),
      angle_(DegreesToTurn(angleDegrees)),
      zoomX_(PercentTo256(zoomXPercent)),
      zoomY_(PercentTo256(zoomYPercent)),
      centreX_(centreX),
      centreY_(centreY),
      skippable_(skippable) {
    BeginTransition(*this, timeWord, skippable_ != 0);
    if (skippable_) ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
}

CFade::~CFade() { LeaveFadeFill(mode_); }

void CFade::Update() { UpdateTransition(*this, skippable_ != 0); }

void CFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // This stands before the image test so that a fade without a picture still ends; with one, the
    // last frame is still drawn below.
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    if (!image) return;
    const int32_t p = uiCounter.GetValueTo(256);
    // The fixed settings are tested, not this frame's values, so a fade keeps to one path from
    // start to end.
    if (angle_ != 0 || zoomX_ != 256 || zoomY_ != 256) return DrawTransformed(target, offsetX, offsetY, p);
    const FadeBlend blend = FadeModeBlend(mode_, p);
    if (IsFlashMode(mode_)) {
        image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
        // The white covers the whole target and ignores the offset, so a shifted picture leaves no
        // edge without it.
        target.FillRect(0, 0, target.GetWidth(), target.GetHeight(), kWhiteFill, DrawMode::Add, FlashParam(mode_, p));
        return;
    }
    image->BltWhole(target, offsetX, offsetY, blend.mode, blend.param);
}

void CFade::DrawTransformed(CSurface& target, int32_t offsetX, int32_t offsetY, int32_t p) {
    const bool in = IsInMode(mode_);
    // With angle_ at a quarter turn, an in mode starts there and ends upright, while an out mode
    // starts upright and ends there; the zooms below follow the same rule.
    const int32_t a = in ? uiCounter.Interpolate(angle_, 0) : uiCounter.Interpolate(0, angle_);
    const int32_t zx = in ? uiCounter.Interpolate(zoomX_, 256) : uiCounter.Interpolate(256, zoomX_);
    const int32_t zy = in ? uiCounter.Interpolate(zoomY_, 256) : uiCounter.Interpolate(256, zoomY_);
    const bool flash = IsFlashMode(mode_);
    // A turned or shrunk picture leaves part of the screen uncovered.
    if (flash || angle_ != 0 || zoomX_ < 256 || zoomY_ < 256) target.Clear(Pixel32{0});
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    const Rect dst = ZoomAboutCentre(centreX_, centreY_, w, h, zx, zy, offsetX, offsetY);
    const Rect src{0, 0, w, h};
    const FadeBlend blend = FadeModeBlend(mode_, p);
    image->BltRotate(target, dst, src, Sum32(centreX_, offsetX), Sum32(centreY_, offsetY), a, 0, 0, blend.mode,
                     blend.param);
    // The white is added last, so it also lies over the cleared area around a turned or shrunk
    // picture.
    if (flash)
        target.FillRect(0, 0, target.GetWidth(), target.GetHeight(), kWhiteFill, DrawMode::Add, FlashParam(mode_, p));
}
