#pragma once
#include <cstdint>

#include "graphics/rect.h"
#include "scene/transition.h"

class CSurface;

// Picture work that several transition kinds share: the zoomed rectangle of
// the turning fades, the slide directions, the mosaic and the rule image.

// The w x h picture zoomed about (centreX, centreY) (256 = 100 %), each
// product shifted right by 8, then moved by (offsetX, offsetY).
Rect ZoomAboutCentre(int32_t centreX, int32_t centreY, int32_t w, int32_t h, int32_t zoomX, int32_t zoomY,
                     int32_t offsetX, int32_t offsetY);

// A slide's direction in screens per axis: 1 right, then clockwise in
// eighths of a turn to 8 up-right; 0 and any other number stay in place.
struct ScrollVector {
    int32_t dx, dy;
};
ScrollVector ScrollDirection(int32_t number);

// The picture reduced unfiltered to one pixel per block of blockSize
// pixels (at least one cell, however large the blocks) into the work
// surface, then enlarged back onto the target at (offsetX, offsetY), each
// step with its own blend.
void DrawMosaic(CSurface& picture, CSurface& reduced, CSurface& target, int32_t offsetX, int32_t offsetY,
                int32_t blockSize, FadeBlend reduce, FadeBlend enlarge);

// Rule word bits: the low 16 bits are the rule number minus 1.
inline constexpr int32_t kRuleMirrorX = 0x10000, kRuleMirrorY = 0x20000, kRuleInvert = 0x40000;

// "Rule%02d.fil" of the rule word from the archives into the picture's
// alpha, mirrored and inverted by its bits. The alpha is cleared first, so
// a rule smaller than the picture (or none at all) leaves the rest at level
// 0 rather than at whatever alpha the scene drew; a larger one gives its
// top-left part.
void LoadRuleIntoAlpha(CSurface& picture, int32_t ruleWord);
