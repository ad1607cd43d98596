/*
 * Runs one bar of play per frame. Update puts the frame's world and the pin through the rules,
 * stores the new state and keep-open flag, moves the fade counter forward or back, and places the
 * bar from that counter. Focus changes reach it through Activate and CloseUnlessPinned between
 * updates, and the pins live in the user settings, not in the bar.
 */
#include "sysui/bars/play_bar.h"

#include "app/main.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "sysui/widgets/button.h"

namespace {

// The bars' entries of BarPinFlags.
int32_t PinIndex(PlayBar bar) {
    // These indices follow the layout of BarPinFlags and differ from the enum's order (Save is 1
    // here but 3 in PlayBar), so a cast cannot replace the switch.
    switch (bar) {
        case PlayBar::Control: return 0;
        case PlayBar::Save: return 1;
        case PlayBar::Auto: return 2;
        case PlayBar::Skip: return 3;
        case PlayBar::QuickConfig: break;
    }
    return -1;
}

// The kinds of the bar's own buttons, whose focus goes when it has closed.
int32_t OwnKinds(PlayBar bar) {
    switch (bar) {
        case PlayBar::Control: return ButtonKind::ControlBar;
        case PlayBar::Auto: return ButtonKind::AutoBarButton | ButtonKind::AutoBarSlider;
        case PlayBar::Skip: return ButtonKind::SkipBarButton | ButtonKind::SkipBarSlider;
        case PlayBar::Save: return ButtonKind::SaveBar | ButtonKind::SaveSlot;
        case PlayBar::QuickConfig: break;
    }
    return 0;
}

}  // namespace

CPlayBar::CPlayBar(PlayBar which, int32_t row) : CBar(row), which_(which) { state = 5; }

bool CPlayBar::IsPinned() const {
    const int32_t i = PinIndex(which_);
    // The index is tested first, because a bar without a pin gives -1, which must not reach the
    // array.
    return i >= 0 && g_userSettings.BarPinFlags[static_cast<size_t>(i)] != 0;
}

int32_t CPlayBar::TogglePin() {
    const int32_t i = PinIndex(which_);
    if (i < 0) return 0;
    int32_t& pin = g_userSettings.BarPinFlags[static_cast<size_t>(i)];
    pin = pin != 0 ? 0 : 1;
    return pin;
}

void CPlayBar::Activate() {
    if (MayKeepOpen(which_, CurrentBarWorld())) keepOpen = 1;
}

void CPlayBar::CloseUnlessPinned() {
    keepOpen = 0;
    // The next Update applies the rules again, so a pointer resting in the band can bring the bar
    // back.
    if (!IsPinned()) state = 5;
}

bool CPlayBar::HoldsFocus() const {
    if (!g_pMain) return false;
    // The cast gives null both for no focus and for a focused object that is not a button.
    const auto* button = dynamic_cast<const CButton*>(g_pMain->FocusHandle.Get());
    return button && (button->GetKind() & OwnKinds(which_)) != 0;
}

void CPlayBar::Update() {
    const BarWorld world = CurrentBarWorld();
    BarInputs in;
    in.mouseActive = world.mouseActive;
    in.inBand = IsInBand(which_, world, BarPlace{x, y, width, height});
    in.pinned = IsPinned();
    in.held = IsHeldByConfirmation(which_, world);
    in.allowed = IsBarAllowed(which_, world);
    in.mayOpen = MayBarOpen(which_, world);
    // The rule works on a copy, so both fields must be written back for the next frame.
    const BarShow show = StepBarShow(BarShow{state, keepOpen != 0}, in);
    state = show.state;
    keepOpen = show.keepOpen ? 1 : 0;

    if (state == 2) {
        uiCounter.Next();
    } else if (state == 5) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            // A new fade speed takes effect after a full close; the skip bar
            // keeps the speed it was built with.
            if (which_ != PlayBar::Skip) ArmCounter();
            const bool dropsFocus = which_ != PlayBar::Save || kPlayOrAutoModes.Has(world.mode);
            // HoldsFocus is false without a main object, so the pointer is not null here. Outside
            // the play and auto modes a hidden save bar leaves the focus on its buttons and slots.
            if (dropsFocus && HoldsFocus()) g_pMain->ClearFocus();
        }
    }
    Place();
}

void CPlayBar::Place() {
    alpha = Share(256);
    // The save bar slides along x and the others along y. When Share gives 0 the bar lies just
    // past the edge, and when it gives the full size the bar stands wholly on the screen.
    if (which_ == PlayBar::Save) {
        x = g_gameDef.ScreenWidth - Share(width);
    } else {
        y = g_gameDef.ScreenHeight - Share(height);
    }
}
