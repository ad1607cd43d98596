/*
 * Builds the event picture once, in the constructor, and places it anew at every Draw from
 * inherited zoom, fade and parallax values. A screen capture or the table entry's images end up in
 * image; a failed load returns early with the visual killed. Draw picks that picture, or a
 * stretched thumbnail while thumbnailMode is set, and passes it to DrawRing, once for the picture
 * itself and again for each blurred copy. DrawRing holds all the zoom and camera arithmetic, so
 * the copies scale exactly as the picture does.
 */
#include "scene/visual.h"

#include <algorithm>

#include "app/screen_parameters.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/paths.h"
#include "graphics/draw_mode.h"
#include "graphics/split_surface.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/action_record.h"
#include "scene/colour_effect.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/transition.h"

namespace {

constexpr int32_t kMirrorXBit = 0x10000, kMirrorYBit = 0x20000, kBlurBit = 0x100000;

// Serves the thumbnail stretch; the ordinary draw takes its mirroring from mirrorFlags. Both bits
// may be set: 0x30000 gives MirrorX and MirrorY together.
uint32_t MirrorFlagsOf(int32_t effect) {
    uint32_t flags = 0;
    if (effect & kMirrorXBit) flags |= DrawMode::MirrorX;
    if (effect & kMirrorYBit) flags |= DrawMode::MirrorY;
    return flags;
}

// Placement is worked out in 64 bits and saturates here, so an extreme zoom or offset stops at the
// end of the range instead of wrapping to the opposite side.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

CVisual::CVisual(int32_t cgIndex, int32_t colourEffect, int32_t value1, int32_t value2, int32_t value3)
    : CActionObject(1, 0), colourEffect_(colourEffect), value1_(value1), value2_(value2), value3_(value3) {
    number = cgIndex;
    zoomCentreX = g_gameDef.ScreenWidth / 2;
    zoomCentreY = g_gameDef.ScreenHeight / 2;
    if (cgIndex < 0) {
        image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
        if (image) {
            width = image->GetWidth();
            height = image->GetHeight();
        }
        ScreenFilled = 0;
        viewDepth_ = 100;
    } else {
        if (static_cast<size_t>(cgIndex) >= CGTable.size()) {
            Kill();
            return;
        }
        const CGDef& entry = CGTable[static_cast<size_t>(cgIndex)];
        if (!LoadImage(entry.imageName, 0, 0, false)) return;
        if (!entry.secondImageName.empty() && !LoadImage(entry.secondImageName, entry.secondX, entry.secondY, true))
            return;
        // Must follow LoadImage, which sets width and height. A mirrored picture counts its offset
        // from the opposite edge: width 1000, offset 50 and screen width 800 give 150.
        parallaxSubX = colourEffect & kMirrorXBit ? width - entry.offsetX - g_gameDef.ScreenWidth : entry.offsetX;
        parallaxSubY = colourEffect & kMirrorYBit ? height - entry.offsetY - g_gameDef.ScreenHeight : entry.offsetY;
        parallaxNumX = entry.parallaxX;
        parallaxNumY = entry.parallaxY;
        viewDepth_ = entry.viewDepth;
    }
    // Runs after the overlay, so both images are blurred as one. The result replaces image; when
    // no surface can be created, the sharp picture stays.
    if ((colourEffect & kBlurBit) && image) {
        SharedSurface blurred = CreateSharedSurface(image->GetWidth(), image->GetHeight(), SurfaceKind::Texture);
        if (blurred) {
            image->BlurBltWhole(*blurred, 0, 0, value1, value2);
            image = std::move(blurred);
        }
    }
}

// Passes on the stored effect and values, so both images of an entry get the same treatment.
bool CVisual::LoadImage(const std::string& name, int32_t px, int32_t py, bool overlay) {
    return CScriptObject::SetupDefinitionImage(name, *this, px, py, overlay, colourEffect_, value1_, value2_, value3_);
}

void CVisual::Update() {
    shown = 1;
    CActionObject::Update();
}

// The result has the full picture's width and height, so DrawRing places it just as it would the
// real one. The effect and mirroring are applied in the stretch, because the small file is loaded
// without them. An entry with a second image uses that one's name: "a.png" becomes "T_a.bmp".
SharedSurface CVisual::ThumbnailPicture() {
    if (number < 0 || static_cast<size_t>(number) >= CGTable.size() || width <= 0 || height <= 0) return nullptr;
    const CGDef& entry = CGTable[static_cast<size_t>(number)];
    const std::string& full = entry.secondImageName.empty() ? entry.imageName : entry.secondImageName;
    const SharedSurface thumbnail = LoadSharedSurface(ChangeExtension("T_" + full, "bmp"));
    if (!thumbnail) return nullptr;
    SharedSurface picture = CreateSharedSurface(width, height, SurfaceKind::RenderTexture);
    if (!picture) return nullptr;
    const ColourEffectBlit blit = ColourEffectOf(colourEffect_, value1_, value2_, value3_);
    thumbnail->BltStretch(*picture, Rect{0, 0, width, height},
                          Rect{0, 0, thumbnail->GetWidth(), thumbnail->GetHeight()},
                          blit.mode | MirrorFlagsOf(colourEffect_), blit.param);
    return picture;
}

void CVisual::Draw(CSurface& target, int32_t x, int32_t y) {
    const uint32_t mode = static_cast<uint32_t>(drawFlags) | static_cast<uint32_t>(mirrorFlags);
    const int32_t alpha = fade.GetValue();
    SharedSurface picture = image;
    if (thumbnailMode && number >= 0) {
        picture = ThumbnailPicture();
        if (!picture) return;
    } else if (!image) {
        // A split picture bypasses DrawRing, so it gets no zoom or camera placement here and no
        // blurred copies.
        if (splitImage) splitImage->BltWhole(target, x, y, mode, alpha);
        return;
    }
    DrawRing(target, *picture, x, y, mode, alpha);
    const int32_t strength = pinbokeStrength.GetValue(), spread = pinbokeDistance.GetValue();
    const int32_t rings = pinbokeCopies.GetValue();
    // Outside the offset table (either side) there are no blurred copies.
    if (pinbokePattern < 0 || pinbokePattern >= kPinbokePatterns || strength == 0 || spread == 0 || rings <= 0)
        return;
    // Later rings lie farther out and are fainter: spread 30, strength 120 and 3 rings give
    // distances 10, 20, 30 and strengths 120, 80, 40.
    for (int32_t i = 1; i <= rings; ++i) {
        const int64_t d = int64_t{spread} * i / rings;
        const int32_t param = Clamp32(int64_t{strength} - int64_t{i - 1} * strength / rings);
        for (const PinbokeOffset* o = PinbokeOffsets[pinbokePattern]; o->dx != kPinbokeEnd; ++o)
            DrawRing(target, *picture, Clamp32(x - d * o->dx), Clamp32(y - d * o->dy), DrawMode::Blend, param);
    }
}

void CVisual::DrawRing(CSurface& target, CSurface& picture, int32_t px, int32_t py, uint32_t mode, int32_t param) {
    const ScreenParameters* screen = MainScreenParameters();
    const int64_t scrollX = screen ? screen->ScreenScroll[0].GetValue() : 0;
    const int64_t scrollY = screen ? screen->ScreenScroll[1].GetValue() : 0;
    // A zero denominator means no scroll following on that axis and also avoids dividing by zero.
    const int64_t sx = (parallaxDenX != 0 ? scrollX * parallaxNumX / parallaxDenX : 0) - parallaxSubX;
    const int64_t sy = (parallaxDenY != 0 ? scrollY * parallaxNumY / parallaxDenY : 0) - parallaxSubY;
    const int64_t zx = zoomX.GetValue(), zy = zoomY.GetValue();
    const int64_t cx = zoomCentreX, cy = zoomCentreY;
    const int64_t w = picture.GetWidth(), h = picture.GetHeight();
    // Zoom is in 1/256 steps. At 256 sx cancels out and left is simply px, so scroll and parallax
    // only move the point that the zoom holds still. With cx 320, sx 0, px 0, width 640 and zoom
    // 512, left is -320 and right 960.
    int64_t left = cx - (cx - sx) * zx / 256 - sx + px;
    int64_t top = cy - (cy - sy) * zy / 256 - sy + py;
    int64_t right = (w + sx - cx) * zx / 256 - sx + cx + px;
    int64_t bottom = (h + sy - cy) * zy / 256 - sy + cy + py;
    const int64_t cameraZoom = screen ? screen->CameraZoom.GetValue() : 256;
    const int64_t camX = screen ? screen->CameraPosition[0].GetValue() : 0;
    const int64_t camY = screen ? screen->CameraPosition[1].GetValue() : 0;
    // View depth is the percentage of the camera zoom that reaches the picture: camera zoom 512 at
    // depth 50 gives L = 384, and depth 0 leaves 256, no change. Without screen parameters L is
    // 256 too.
    const int64_t L = 256 + (cameraZoom - 256) * viewDepth_ / 100;
    left = camX - ((camX - left) * L >> 8);
    top = camY - ((camY - top) * L >> 8);
    right = ((right - camX) * L >> 8) + camX;
    bottom = ((bottom - camY) * L >> 8) + camY;
    if (zx == 256 && zy == 256 && L == 256) {
        picture.BltWhole(target, Clamp32(left), Clamp32(top), mode, param);
        return;
    }
    picture.BltStretch(target, Rect{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)},
                       Rect{0, 0, picture.GetWidth(), picture.GetHeight()}, mode, param);
}

// The scroll gives the picture column and row at the screen's top left corner; neither may be
// negative, and a full screen must remain beyond them. A picture 1000 wide on an 800 screen covers
// it for ax from 0 to 200.
bool CVisual::CoversScreen(int32_t scrollX, int32_t scrollY) const {
    if (!image) return false;
    const int64_t ax = (parallaxDenX != 0 ? int64_t{scrollX} * parallaxNumX / parallaxDenX : 0) + parallaxSubX;
    const int64_t ay = (parallaxDenY != 0 ? int64_t{scrollY} * parallaxNumY / parallaxDenY : 0) + parallaxSubY;
    return -ax <= 0 && -ay <= 0 && image->GetWidth() - ax >= g_gameDef.ScreenWidth &&
           image->GetHeight() - ay >= g_gameDef.ScreenHeight;
}
