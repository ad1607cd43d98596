#include "scene/turn_fade.h"

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"

namespace {

constexpr int32_t kQuarterTurnStep = 64;  // 64 x 256 = 16,384, a quarter turn

bool IsOutMode(int32_t mode) {
    return mode == static_cast<int32_t>(TurnFadeMode::OutToBlack) ||
           mode == static_cast<int32_t>(TurnFadeMode::OutToWhite);
}

}  // namespace

CTurnFade::CTurnFade(int32_t timeWord, int32_t mode, int32_t direction) : mode_(mode), direction_(direction) {
    BeginTransition(*this, timeWord, true);
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
    if (image) {
        width = image->GetWidth();
        height = image->GetHeight();
    }
}

CTurnFade::~CTurnFade() {
    if (!IsOutMode(mode_)) return;
    ScreenFilled = 1;
    ScreenFillColour = 0;
}

void CTurnFade::Update() { UpdateTransition(*this, true); }

void CTurnFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    target.Clear(Pixel32{0});
    if (!image) return;
    const int32_t p = uiCounter.GetValueTo(256);
    const bool out = IsOutMode(mode_);
    const bool toBlack = mode_ == static_cast<int32_t>(TurnFadeMode::InFromBlack) ||
                         mode_ == static_cast<int32_t>(TurnFadeMode::OutToBlack);
    const int32_t level = out ? 256 - p : p;  // how much of the picture shows
    const uint32_t drawMode = toBlack ? DrawMode::Darken : DrawMode::Lighten;
    const int32_t param = toBlack ? level : 256 - level;
    // The in modes come from the negative side for directions 0 and 1 and go
    // there in the out modes; 2 and 3 use the positive side.
    int32_t turn = out ? p * kQuarterTurnStep : (p - 256) * kQuarterTurnStep;
    if (direction_ == 2 || direction_ == 3) turn = -turn;
    // Edge-on the picture has no area; the rasteriser would still cover the
    // axis with a line of it.
    if (turn == 256 * kQuarterTurnStep || turn == -256 * kQuarterTurnStep) return;
    const int32_t angleY = direction_ == 0 || direction_ == 2 ? turn : 0;
    const int32_t angleX = direction_ == 1 || direction_ == 3 ? turn : 0;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    image->BltRotate(target, Rect{offsetX, offsetY, offsetX + w, offsetY + h}, Rect{0, 0, w, h}, offsetX + w / 2,
                     offsetY + h / 2, 0, angleY, angleX, drawMode, param);
}
