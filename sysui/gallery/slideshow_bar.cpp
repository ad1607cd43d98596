/*
 * Slides the bar up from the bottom edge and back. Update first settles the state, 2 for up and 5
 * for sunk, from the pointer, the pin, the keep-open flag and the viewer, then steps uiCounter
 * towards that end and derives both y and alpha from it.
 */
#include "sysui/gallery/slideshow_bar.h"

#include "app/main.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"

namespace {

constexpr size_t kSlideshowPin = 4;

bool Pinned() { return g_userSettings.BarPinFlags[kSlideshowPin] != 0; }

bool GalleryInViewer() {
    const auto* gallery = static_cast<const CExtraMode*>(g_systemUi.ExtraModeHandle.Get());
    return gallery && gallery->State() == ExtraModeState::Viewer;
}

}  // namespace

CSlideshowBar::CSlideshowBar() : CBar(g_gameDef.GalleryBarLayout[2]) {
    x = g_gameDef.GalleryBarLayout[3];
    y = g_gameDef.ScreenHeight;
    state = 5;
    MakeButtons(SystemButtonId::PinSlideshowBar, SystemButtonId::SlideshowSpeed);
}

void CSlideshowBar::Activate() { keepOpen_ = 1; }

void CSlideshowBar::Retract() {
    keepOpen_ = 0;
    if (!Pinned()) state = 5;
}

// The band is measured from the screen's edge, not from the moving y, so it stays put vertically
// while the bar slides. With a height of 720 and a band of 40, rows 680 to 719 count.
bool CSlideshowBar::PointerInside() const {
    const int32_t px = g_inputState.mouseX, py = g_inputState.mouseY;
    const int32_t h = g_gameDef.ScreenHeight;
    return px >= x && py >= h - g_gameDef.EdgeBandSize && py < h;
}

void CSlideshowBar::Update() {
    const bool mouse = g_inputState.mouseActive != 0;
    if (state == 2) {
        // An active mouse ends the hold set by Activate; the pointer or the pin decides from then
        // on.
        if (mouse) keepOpen_ = 0;
        if (mouse && !PointerInside()) state = 5;
        // The order matters: this overrules the pointer having left, and the viewer check below
        // overrules even the pin.
        if (Pinned() || keepOpen_) state = 2;
        if (!GalleryInViewer()) {
            keepOpen_ = 0;
            state = 5;
        }
    } else if (state == 5) {
        if (mouse && PointerInside()) state = 2;
        if (Pinned() || keepOpen_) state = 2;
        if (!GalleryInViewer()) state = 5;
    }
    if (state != 5) {
        uiCounter.Next();
    } else if (!uiCounter.IsStart()) {
        uiCounter.Prev();
    } else if (g_pMain) {
        const auto* focused = dynamic_cast<const CButton*>(g_pMain->FocusHandle.Get());
        if (focused && (focused->GetKind() & (ButtonKind::SlideshowButton | ButtonKind::SlideshowSlider))) {
            g_pMain->ClearFocus();
        }
    }
    y = g_gameDef.ScreenHeight - Share(height);
    alpha = Share(256);
}
