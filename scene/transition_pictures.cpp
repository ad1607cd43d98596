/*
 * Does the geometry and pixel work behind several transitions: the zoom and direction functions
 * only compute values, while the mosaic and rule functions write to surfaces. Those two also run
 * without their global helper, the mosaic then leaving the filter setting alone and the rule
 * leaving the alpha cleared.
 */
#include "scene/transition_pictures.h"

#include <algorithm>
#include <cstdio>

#include "core/pack.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"

Rect ZoomAboutCentre(int32_t centreX, int32_t centreY, int32_t w, int32_t h, int32_t zoomX, int32_t zoomY,
                     int32_t offsetX, int32_t offsetY) {
    // Wide, and wrapped back to 32 bits: a script may give any centre.
    const auto scaled = [](int64_t v, int32_t zoom) { return (v * zoom) >> 8; };
    // The centre stays put and each edge moves relative to it: w = 640, centre 320 and zoom 128
    // give 160 to 480 before the offset.
    const int64_t cx = centreX, cy = centreY;
    return Rect{static_cast<int32_t>(cx - scaled(cx, zoomX) + offsetX),
                static_cast<int32_t>(cy - scaled(cy, zoomY) + offsetY),
                static_cast<int32_t>(cx + scaled(w - cx, zoomX) + offsetX),
                static_cast<int32_t>(cy + scaled(h - cy, zoomY) + offsetY)};
}

ScrollVector ScrollDirection(int32_t number) {
    static constexpr ScrollVector kDirections[9] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                                                    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    return number >= 0 && number < 9 ? kDirections[number] : ScrollVector{0, 0};
}

void DrawMosaic(CSurface& picture, CSurface& reduced, CSurface& target, int32_t offsetX, int32_t offsetY,
                int32_t blockSize, FadeBlend reduce, FadeBlend enlarge) {
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    // A block size of 0 would divide by zero, so anything below 1 counts as 1. Width 640 with
    // blocks of 7 gives 91 cells stretched over all 640 pixels, so the blocks come out slightly
    // wider than 7.
    const int32_t e = std::max(blockSize, 1);
    const Rect small{0, 0, std::max(w / e, 1), std::max(h / e, 1)};
    const Rect full{0, 0, w, h};
    // Blocks must stay hard-edged: the enlargement samples without filtering.
    if (g_pDraw) g_pDraw->SetFilter(false);
    picture.BltStretch(reduced, small, full, reduce.mode, reduce.param);
    reduced.BltStretch(target, Rect{offsetX, offsetY, offsetX + w, offsetY + h}, small, enlarge.mode, enlarge.param);
    if (g_pDraw) g_pDraw->SetFilter(true);
}

void LoadRuleIntoAlpha(CSurface& picture, int32_t ruleWord) {
    picture.ClearAlpha(false);
    char name[32];
    // Masking keeps the flag bits out of the number: word 0x20004 names Rule05.fil and sets only
    // the Y mirror.
    std::snprintf(name, sizeof name, "Rule%02d.fil", (ruleWord & 0xFFFF) + 1);
    if (g_pPack)
        picture.LoadAlphaMaskFromPack(*g_pPack, name, (ruleWord & kRuleMirrorX) != 0, (ruleWord & kRuleMirrorY) != 0,
                                      (ruleWord & kRuleInvert) != 0);
}
