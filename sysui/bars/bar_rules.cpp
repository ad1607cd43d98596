/*
 * Turns the state of the running game into show and hide decisions for the bars of play.
 * CurrentBarWorld copies the globals once per call, and the other functions take the state of play
 * only from their arguments. A bar asks whether the pointer is in its band, whether it is allowed
 * and whether it may open, and hands the answers to StepBarShow or StepQuickBar, which return the
 * next state or move. The caller has to store that result and carry the keep-open flag to the next
 * frame.
 */
#include "sysui/bars/bar_rules.h"

#include "app/main.h"
#include "app/skip_level.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"

namespace {

bool Is(const BarWorld& w, SystemMode mode) { return w.mode == mode; }

// A confirmation asks about one of the actions of the mask.
bool Asks(const BarWorld& w, ConfirmActionMask actions) {
    // The mode is tested too, because CurrentBarWorld copies ConfirmAction in every mode, not just
    // while a question is open.
    return Is(w, SystemMode::Confirming) && actions.Has(w.confirm);
}

}  // namespace

BarWorld CurrentBarWorld() {
    BarWorld w;
    // Without a main object the defaults of BarWorld stand: mode Play and slider state 0.
    if (g_pMain) {
        w.mode = g_pMain->Mode;
        w.sliderState = g_pMain->SliderState;
    }
    w.confirm = g_systemUi.ConfirmAction;
    w.menuEnabled = g_gameState.SystemMenuEnabled != 0;
    w.skipLevel = SkipLevel;
    w.autoModeFlag = g_systemUi.AutoModeFlag != 0;
    w.saveBarOn = g_settings[SettingId::SaveBarEnabled] != 0;
    w.saveLoadDisabled = g_gameState.SaveLoadDisabled != 0;
    w.quickConfigOn = g_settings[SettingId::QuickConfigBarEnabled] != 0;
    w.choiceOpen = IsChoiceOpen();
    w.mouseActive = g_inputState.mouseActive != 0;
    w.pointerX = g_inputState.mouseX;
    w.pointerY = g_inputState.mouseY;
    w.screenWidth = g_gameDef.ScreenWidth;
    w.screenHeight = g_gameDef.ScreenHeight;
    w.edgeBand = g_gameDef.EdgeBandSize;
    return w;
}

bool IsInBand(PlayBar bar, const BarWorld& w, const BarPlace& place) {
    const int32_t px = w.pointerX, py = w.pointerY;
    // Widened to 64 bits so that the subtractions below cannot overflow.
    const int64_t bottom = w.screenHeight;
    switch (bar) {
        case PlayBar::Control:
            // The band is as tall as the bar and is measured from the screen's bottom, not from
            // place.y, which moves while the bar slides. A hidden bar therefore has the same band
            // as a shown one.
            return px >= place.x && py >= bottom - place.height && py < bottom;
        case PlayBar::Auto:
        case PlayBar::Skip:
            return px >= place.x && py >= bottom - w.edgeBand && py < bottom;
        case PlayBar::Save:
            // The height of the pointer does not matter here. With a screen 1280 wide and an edge
            // band of 40, x from 1240 to 1279 counts.
            return px >= int64_t{w.screenWidth} - w.edgeBand && px < w.screenWidth;
        case PlayBar::QuickConfig:
            return px >= 0 && px < place.width && py >= place.y && py < bottom;
    }
    return false;
}

bool IsBarAllowed(PlayBar bar, const BarWorld& w) {
    // A nonzero skip level hides every bar but the skip bar, whose case tests menuEnabled alone.
    const bool calm = w.menuEnabled && w.skipLevel == 0;
    switch (bar) {
        case PlayBar::Control: {
            // While auto mode runs the auto bar takes the control bar's place.
            const bool autoRuns = w.autoModeFlag && (Is(w, SystemMode::Auto) || Asks(w, kSaveBarConfirmActions));
            return (Is(w, SystemMode::Play) || Asks(w, kInPlayConfirmActions)) && calm && !autoRuns;
        }
        case PlayBar::Auto:
            // The mode test equals the one in autoRuns above, so for any world at most one of the
            // control and auto bars is allowed.
            return (Is(w, SystemMode::Auto) || Asks(w, kSaveBarConfirmActions)) && w.autoModeFlag && calm;
        case PlayBar::Skip:
            return Is(w, SystemMode::Skip) && w.menuEnabled;
        case PlayBar::Save:
            return (kPlayOrAutoModes.Has(w.mode) || Asks(w, kInPlayConfirmActions)) && calm;
        case PlayBar::QuickConfig:
            return (kPlayOrAutoModes.Has(w.mode) || Asks(w, kInPlayConfirmActions)) && calm && w.quickConfigOn &&
                   !w.choiceOpen;
    }
    return false;
}

bool MayBarOpen(PlayBar bar, const BarWorld& w) {
    if (bar != PlayBar::Save) return true;
    // StepBarShow asks this only of a hidden bar, so turning the setting off does not by itself
    // close a save bar that is already shown.
    return w.saveBarOn && !w.saveLoadDisabled;
}

bool IsHeldByConfirmation(PlayBar bar, const BarWorld& w) {
    return bar == PlayBar::Save && Asks(w, kSaveBarConfirmActions);
}

bool MayKeepOpen(PlayBar bar, const BarWorld& w) {
    if (!w.menuEnabled) return false;
    switch (bar) {
        case PlayBar::Control:
            return Is(w, SystemMode::Play);
        case PlayBar::Auto:
        case PlayBar::Skip:
            // No mode test is needed to set the flag, since StepBarShow still keeps a bar hidden
            // while IsBarAllowed refuses it.
            return true;
        case PlayBar::Save:
        case PlayBar::QuickConfig:
            return kPlayOrAutoModes.Has(w.mode);
    }
    return false;
}

BarShow StepBarShow(BarShow show, const BarInputs& in) {
    const bool pointerIn = in.mouseActive && in.inBand;
    if (show.state == 2) {
        // Later lines override earlier ones. With the mouse in use outside the band and the pin
        // set, the flag is cleared, the state goes to 5 and the pin puts it back to 2; a bar that
        // is not allowed still ends at 5.
        if (in.mouseActive) show.keepOpen = false;
        if (in.mouseActive && !in.inBand) show.state = 5;
        if (in.pinned || in.held) show.state = 2;
        if (!in.allowed) {
            show.state = 5;
            show.keepOpen = false;
        }
    } else if (show.state == 5) {
        if (pointerIn || in.pinned || show.keepOpen || in.held) show.state = 2;
        // The flag stays set: the bar opens once it is allowed again.
        if (!in.allowed || !in.mayOpen) show.state = 5;
    }
    return show;
}

QuickBarMove StepQuickBar(const QuickBarInputs& in, bool& keepOpen) {
    if (in.open) {
        // Cleared before inside is worked out, so using the mouse outside the band closes the bar
        // in this same frame, unless a slider is held.
        if (in.mouseActive) keepOpen = false;
        const bool inside = in.inBand || !in.mouseActive || keepOpen || in.sliderHeld;
        if (!in.allowed) {
            keepOpen = false;
            return QuickBarMove::Close;
        }
        return inside ? QuickBarMove::Stay : QuickBarMove::Close;
    }
    // A flag set while the bar is not allowed is left alone, and opens the bar in the first frame
    // that allows it.
    if (in.allowed && ((in.inBand && in.mouseActive) || keepOpen)) return QuickBarMove::Open;
    return QuickBarMove::Stay;
}
