// The stand's picture: the canvas of the sprite set's first part, one
// pattern's first two parts drawn into it with the colour effect, the first
// part's alpha, an optional blur, and the centres the zoom and rotation turn
// about.
#include <algorithm>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/colour_effect.h"
#include "scene/scene_handles.h"
#include "scene/stand.h"
#include "scene/visual.h"

namespace {

constexpr int32_t kMirrorXBit = 0x10000, kMirrorYBit = 0x20000, kFollowVisualBit = 0x40000, kBlurBit = 0x100000;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The image a part cuts from, loaded; null when the part names none.
CSurface* PartImage(CAnime& set, const SpmPart& part) {
    if (part.image < 0 || part.image >= set.GetImageCount()) return nullptr;
    set.EnsureImage(part.image);
    return set.GetImages()[static_cast<size_t>(part.image)].surface;
}

// Without an effect of its own the stand takes the tint of the event
// picture's entry, unless that tint is white.
ColourEffectBlit VisualTint(const CVisual* visual) {
    if (!visual || visual->number < 0 || static_cast<size_t>(visual->number) >= CGTable.size()) return {};
    const auto& tint = CGTable[static_cast<size_t>(visual->number)].values;
    if (tint[0] >= 255 && tint[1] >= 255 && tint[2] >= 255) return {};
    const int32_t colour = ((tint[0] & 0xFF) << 16) | ((tint[1] & 0xFF) << 8) | (tint[2] & 0xFF);
    return {DrawMode::Tint, colour};
}

}  // namespace

bool CStand::LoadImage(int32_t colourEffect, int32_t value1, int32_t value2, int32_t value3) {
    if (number < 0 || static_cast<size_t>(number) >= CharImageTable.size()) {
        Kill();
        return false;
    }
    const CharImageDef& entry = CharImageTable[static_cast<size_t>(number)];
    if (!set_ || set_->GetName() != entry.standSprite) set_ = GetAnime(entry.standSprite);
    const std::shared_ptr<CAnime> set = set_;
    const SpmPattern* canvasPattern = set ? &set->GetSpmPattern(0) : nullptr;
    if (!canvasPattern || canvasPattern->parts.empty()) {
        Kill();
        return false;
    }
    const SpmPart& first = canvasPattern->parts[0];
    const Rect r{first.dstLeft, first.dstTop, first.dstRight, first.dstBottom};
    const int64_t canvasW = int64_t{r.right} - r.left, canvasH = int64_t{r.bottom} - r.top;
    SharedSurface canvas =
        canvasW > 0 && canvasH > 0 && IsImageSizeAllowed(canvasW, canvasH)
            ? CreateSharedSurface(static_cast<int32_t>(canvasW), static_cast<int32_t>(canvasH), SurfaceKind::Texture)
            : nullptr;
    if (!canvas) {
        Kill();
        return false;
    }
    canvas->Clear(0);

    const auto* visual = dynamic_cast<const CVisual*>(VisualHandle.Get());
    if (colourEffect != 0) {
        colourEffect_ = colourEffect;
        value1_ = value1, value2_ = value2, value3_ = value3;
    } else if (visual && (visual->GetColourEffect() & kFollowVisualBit) != 0) {
        colourEffect_ = visual->GetColourEffect();
        value1_ = visual->GetValue1(), value2_ = visual->GetValue2(), value3_ = visual->GetValue3();
    }
    const int32_t kind = colourEffect_ & 0xFFFF;
    ColourEffectBlit blit = kind >= 1 && kind <= 11 ? ColourEffectOf(colourEffect_, value1_, value2_, value3_)
                                                    : VisualTint(visual);
    const bool mirrorX = (colourEffect_ & kMirrorXBit) != 0, mirrorY = (colourEffect_ & kMirrorYBit) != 0;
    const uint32_t mode = blit.mode | (mirrorX ? DrawMode::MirrorX : 0u) | (mirrorY ? DrawMode::MirrorY : 0u);

    set->PreloadPattern(entry.standPattern);
    const SpmPattern& shown = set->GetSpmPattern(entry.standPattern);
    const int32_t cw = canvas->GetWidth(), ch = canvas->GetHeight();
    if (!shown.parts.empty()) {
        const SpmPart& p0 = shown.parts[0];
        if (CSurface* image = PartImage(*set, p0)) {
            image->Blt(*canvas, Clamp32(int64_t{p0.dstLeft} - r.left), Clamp32(int64_t{p0.dstTop} - r.top),
                       Rect{p0.srcLeft, p0.srcTop, p0.srcRight, p0.srcBottom}, mode, blit.param);
        }
        // A second part lies over the first (a face on the body); any
        // further part is not part of the picture.
        if (shown.parts.size() > 1) {
            const SpmPart& p1 = shown.parts[1];
            if (CSurface* image = PartImage(*set, p1)) {
                const int64_t px = mirrorX ? int64_t{cw} + r.left - p1.dstRight : int64_t{p1.dstLeft} - r.left;
                const int64_t py = mirrorY ? int64_t{ch} + r.top - p1.dstBottom : int64_t{p1.dstTop} - r.top;
                image->AlphaBlt(*canvas, Clamp32(px), Clamp32(py),
                                Rect{p1.srcLeft, p1.srcTop, p1.srcRight, p1.srcBottom}, mode, blit.param);
            }
        }
        // The outline is the first part's, whatever the second covered.
        if (CSurface* image = PartImage(*set, p0)) image->CopyAlphaTo(*canvas, mirrorX, mirrorY);
    }
    drawOffsetX = r.left;
    drawOffsetY = r.top;

    if ((colourEffect_ & kBlurBit) != 0 && value1_ >= 0 && value2_ >= 0) {
        const int64_t bw = canvasW + 2 * int64_t{value1_}, bh = canvasH + 2 * int64_t{value2_};
        SharedSurface blurred = IsImageSizeAllowed(bw, bh) ? CreateSharedSurface(static_cast<int32_t>(bw),
                                                                                  static_cast<int32_t>(bh),
                                                                                  SurfaceKind::Texture)
                                                           : nullptr;
        // Radii the engine cannot hold leave the picture sharp.
        if (blurred) {
            blurred->Clear(0);
            canvas->BlurBltWhole(*blurred, value1_, value2_, value1_, value2_);
            canvas = std::move(blurred);
            drawOffsetX = Clamp32(int64_t{drawOffsetX} - value1_);
            drawOffsetY = Clamp32(int64_t{drawOffsetY} - value2_);
        }
    }

    image = canvas;
    anime.reset();
    width = image->GetWidth();
    height = image->GetHeight();
    const int64_t below = int64_t{height} - g_gameDef.ScreenHeight - r.bottom;
    zoomCentreX = rotateCentreX = width / 2;
    zoomCentreY = Clamp32(below + g_gameDef.StandZoomCentreY);
    rotateCentreY = Clamp32(below + g_gameDef.StandRotateCentreY);
    if (mirrorY) {
        // Flipped about the line half a screen above the stand's origin.
        drawOffsetY = Clamp32(-(int64_t{g_gameDef.ScreenHeight} + r.bottom));
        zoomCentreY = Clamp32(int64_t{height} - zoomCentreY);
        rotateCentreY = Clamp32(int64_t{height} - rotateCentreY);
    }
    // A rebuild during a cross-dissolve replaces the picture it blends to.
    if (IsDissolving()) new_ = TakeGeometry();
    return true;
}
