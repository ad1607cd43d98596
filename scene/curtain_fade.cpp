#include "scene/curtain_fade.h"

#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"

namespace {

// The width of a column and the side of a pattern tile.
constexpr int32_t kTile = 20;

// The tile drawn down the column at x with Sub: the darker the tile, the
// less it takes away.
void TileColumn(CSurface& tile, CSurface& target, int32_t x, int32_t top, int32_t height, int32_t param) {
    const Rect source{0, 0, kTile, kTile};
    for (int32_t y = 0; y < height; y += kTile) tile.Blt(target, x, top + y, source, DrawMode::Sub, param);
}

}  // namespace

CCurtainFade::CCurtainFade(int32_t timeWord, int32_t mode) : mode_(mode) {
    BeginTransition(*this, timeWord, true);
    pattern_ = LoadSharedSurface("CurtainFade.bmp");
    // A tile must lie inside the picture; a larger picture gives its top-left
    // tile.
    if (pattern_ && (pattern_->GetWidth() < kTile || pattern_->GetHeight() < kTile)) pattern_.reset();
    work_ = CreateSharedSurface(kTile, kTile, SurfaceKind::RenderTexture);
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
}

CCurtainFade::~CCurtainFade() {
    if (mode_ != kOut) return;
    ScreenFilled = 1;
    ScreenFillColour = 0;
}

void CCurtainFade::Update() { UpdateTransition(*this, true); }

void CCurtainFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const bool in = mode_ == kIn;
    if (uiCounter.IsEnd()) {
        state = kTransitionEndState;
        if (!in)
            target.Clear(Pixel32{0});
        else if (image)
            image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
        return;
    }
    if (!image) return;
    // Each column runs 256 units of c, starting 20 after its left neighbour.
    const int32_t c = uiCounter.GetValueTo(g_gameDef.ScreenWidth + 256);
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    for (int32_t x = 0; x < w; x += kTile) {
        const int32_t d = in ? 256 - c + x : c - x;
        const int32_t left = offsetX + x;
        if (d >= 256) {
            target.FillRect(left, offsetY, left + kTile, offsetY + h, Pixel32{0}, DrawMode::Copy, 256);
        } else if (d > 128 && pattern_ && work_) {
            // The pattern whitened towards a full subtraction.
            pattern_->BltWhole(*work_, 0, 0, DrawMode::Lighten, 2 * d - 256);
            TileColumn(*work_, target, left, offsetY, h, 256);
        } else if (d > 0 && d <= 128 && pattern_) {
            TileColumn(*pattern_, target, left, offsetY, h, 2 * d);
        }
    }
}
