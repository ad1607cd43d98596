/*
 * Draws the old picture unchanged and lays the new one over it in shrinking blocks of growing
 * opacity, unless DrawEnd has already dealt with the frame.
 */
#include "scene/mosaic_cross_fade.h"

#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/transition_pictures.h"

CMosaicCrossFade::CMosaicCrossFade(int32_t timeWord)
    : CCrossFade(timeWord),
      reduced_(CreateSharedSurface(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, SurfaceKind::RenderTexture)) {}

CMosaicCrossFade::~CMosaicCrossFade() = default;

void CMosaicCrossFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (DrawEnd(target, offsetX, offsetY) || !image || !newPicture_ || !reduced_) return;
    image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    // At p = 0 the blocks are 65 pixels, at 128 they are 33, and at 256 they are 1, which is
    // sharp.
    const int32_t p = uiCounter.GetValueTo(256);
    DrawMosaic(*newPicture_, *reduced_, target, offsetX, offsetY, 65 - p / 4, FadeBlend{DrawMode::Copy, 256},
               FadeBlend{DrawMode::Blend, p});
}
