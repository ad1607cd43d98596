/*
 * Draws a menu's backdrop as two blended layers, a colour fill and a pattern, whose opacities
 * follow one shared counter. The counter climbs while the menu is shown and runs back once Close
 * has changed the state, and the object kills itself when it reaches the start. Colours and
 * opacities are read from the settings at each Draw, so a change shows at once, but the fade
 * length is fixed at construction.
 */
#include "sysui/overlays/menu_bg.h"

#include <algorithm>

#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_manager.h"
#include "scene/scene_handles.h"
#include "scene/snap.h"

namespace {

// A colour setting 0 to 16 as a channel: 16 steps, and 255 past 240.
uint32_t Channel(int32_t setting) {
    const int64_t v = int64_t{setting} * 16;
    // Setting 10 gives 160, 15 gives 240, and 16 would give 256, which does not fit a channel and
    // becomes 255.
    return v > 240 ? 255u : static_cast<uint32_t>(std::max<int64_t>(v, 0));
}

// An opacity setting 0 to 32 in 256ths.
int32_t Opacity(int32_t setting) { return static_cast<int32_t>(std::clamp<int64_t>(int64_t{setting} * 8, 0, 256)); }

}  // namespace

CMenuBG::CMenuBG() {
    priority = 103005;
    image = LoadSharedSurface(kPatternImage);
    state = kShownState;
    // A speed of 28 gives a fade of 4 frames; 32 or more is held to 1, so the counter never gets a
    // length of zero.
    const int32_t n = static_cast<int32_t>(std::max<int64_t>(1, int64_t{32} - g_settings[SettingId::MenuFadeSpeed]));
    uiCounter.Init(n, 0, n);
    StartScreenSnap();
}

void CMenuBG::Update() {
    if (state == kShownState) {
        uiCounter.Next();
    } else if (state == kClosingState) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) Kill();
    }
}

void CMenuBG::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const Pixel32 colour = Channel(g_settings[SettingId::MenuBGColor]) << 16 |
                           Channel(g_settings[SettingId::MenuBGColor + 1]) << 8 |
                           Channel(g_settings[SettingId::MenuBGColor + 2]);
    target.FillRectR(nullptr, colour, DrawMode::Blend,
                     uiCounter.GetValueTo(Opacity(g_settings[SettingId::MenuBGAlpha])));
    if (image) {
        image->AlphaBltWhole(target, offsetX, offsetY, DrawMode::Blend,
                             uiCounter.GetValueTo(Opacity(g_settings[SettingId::MenuBGPatternAlpha])));
    }
}

void CMenuBG::Close() {
    state = kClosingState;
    // The live scene shows again behind the backdrop as it fades.
    if (CObject* snap = SnapHandle.Get()) snap->Kill();
}
