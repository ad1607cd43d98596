/*
 * Turns the direction keys and the group-cycling key into focus changes between the bars, the menu
 * lists and an open choice. A move first looks for a focused system button and acts by its group;
 * without one it tries the menu list, then the choice, then the bars and menus that the current
 * mode permits. Leaving a bar beside the play clears the focus, lets the bar close and hands the
 * focus on, in that order. Entering a bar restores the button remembered in the player's settings,
 * so the moves share that memory, the system UI's handles and the mode.
 */
#include "app/main.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/game_state.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/input/focus_rules.h"
#include "sysui/input/focus_search.h"
#include "sysui/input/focus_world.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

using Menu = CSelectMenuManager;
using Buttons = CSelectButtonManager;
using K = ButtonKind;

bool MenuEnabled() {
    return g_gameState.SystemMenuEnabled != 0;
}
bool SaveLoadAllowed() {
    return g_gameState.SaveLoadDisabled == 0;
}
bool SaveBarOn() {
    return g_settings[SettingId::SaveBarEnabled] != 0;
}

// The keys hold still while a question is asked, the windows are hidden or a
// menu comes or goes.
bool FocusHeld(const CMain& main) {
    return g_systemUi.CheckWindowHandle || kFocusHeldModes.Has(main.Mode);
}

// The remembered button of a group takes the focus and its bar opens.
void FocusBar(CMain& main, int32_t memory, const CObjectHandle& bar) {
    // The focus moves first and the bar opens after it. OpenBarForFocus leaves a bar marked
    // keepOpen as it is, so this also works for a bar that already stands open.
    main.SetFocus(RememberedFocus(memory));
    OpenBarForFocus(bar);
}
void FocusControlBar(CMain& main) {
    FocusBar(main, FocusMemory::ControlBar, g_systemUi.ControlBarHandle);
}
void FocusSaveBar(CMain& main) {
    FocusBar(main, FocusMemory::SaveList, g_systemUi.SaveBarHandle);
}
void FocusQuickConfigBar(CMain& main) {
    FocusBar(main, FocusMemory::QuickConfig, g_systemUi.QuickConfigBarHandle);
}

// Up with nothing focused brings the backlog, when it has records.
void OpenBacklog(CMain& main) {
    // Both tests come before the mode changes, so a refused call leaves the play running in its
    // old mode.
    if (!RowWaitPasses(SystemButtonId::OpenBacklog, main.Wait) || !HasBacklog()) return;
    main.Mode = SystemMode::MenuOpening;
    main.OpenSystemMenu(SystemMenu::Backlog, -1);
}

// The open choice takes the focus from a bar beside it: the menu its current
// answer, the object choice its outermost button on the side the move
// enters from (moving left, the rightmost).
void FocusChoiceMoving(bool left) {
    if (Menu* menu = Menu::Current()) {
        menu->MoveFocus(Menu::kDefaultFocus);
    } else if (Buttons* buttons = Buttons::Current()) {
        buttons->FindNearestChoice(left ? Buttons::kRightmost : Buttons::kLeftmost);
    }
}

// A mode's remembered button within its group, or the group's first when
// the remembered one is gone.
void FocusRememberedOr(CMain& main, int32_t memory, int32_t fallback) {
    // This is a reference into the settings, so the fallback below also replaces the stale id
    // there, and the next return to this group starts from it.
    int32_t& remembered = RememberedFocus(memory);
    if (!FindSystemButton(remembered)) remembered = fallback;
    main.SetFocus(remembered);
}

}  // namespace

// The choice and the control bar form a ring. Up from a menu's first answer finds no previous one
// and goes to the control bar; Up again leaves the bar for the last answer. Down runs the other
// way round. With the system menu disabled the bar is left out and the move wraps directly from
// the first answer to the last.
void CMain::MoveFocusVertical(FocusDirection direction) {
    if (FocusHeld(*this)) return;
    const bool up = direction == FocusDirection::Up;
    Menu* menu = Menu::Current();
    Buttons* buttons = Buttons::Current();
    if (const CButton* focused = FocusedSystemButton()) {
        switch (FocusGroupOf(focused->GetKind())) {
            case FocusGroup::ControlBar:
                // With no choice open the bar just closes and nothing is focused, so the next
                // press falls through to the rules below the switch.
                ClearFocus();
                CloseBarUnlessPinned(g_systemUi.ControlBarHandle);
                if (menu) {
                    menu->MoveFocus(up ? Menu::kLast : Menu::kFirst);
                } else if (buttons) {
                    buttons->FindNearestChoice(up ? Buttons::kBottommost : Buttons::kTopmost);
                }
                return;
            case FocusGroup::SaveList:
                // Save slots stand in two places. In an open menu they are list items; beside the
                // play they move together with the save bar's buttons, provided the SaveSlot row
                // permits the mode. In other modes the key is swallowed.
                if (Mode == SystemMode::MenuOpen) {
                    MoveFocusInList(direction);
                } else if (RowModePasses(SystemButtonId::SaveSlot, Mode)) {
                    MoveFocusInKind(direction, false, K::SaveSlot | K::SaveBar, true);
                }
                return;
            case FocusGroup::SystemBar:
                MoveFocusInKind(direction, false, K::SystemBar | K::TabBar, true);
                return;
            // This bar is walked sideways, as are the skip and slideshow bars, so either vertical
            // key leaves it.
            case FocusGroup::AutoBar:
                ClearFocus();
                CloseBarUnlessPinned(g_systemUi.AutoModeBarHandle);
                return;
            case FocusGroup::SkipBar:
                ClearFocus();
                CloseBarUnlessPinned(g_systemUi.SkipModeBarHandle);
                return;
            case FocusGroup::QuickConfig:
                MoveFocusInKind(direction, false, K::QuickRadio | K::QuickToggle | K::QuickSlider,
                                true);
                return;
            case FocusGroup::Slideshow:
                ClearFocus();
                CloseBarUnlessPinned(g_systemUi.SlideshowBarHandle);
                return;
            // Groups without a case above, such as Backlog and Config, move as list items.
            default:
                MoveFocusInList(direction);
                return;
        }
    }

    // A result of 0 or more is the list's row in MenuListTable and uses up the key. A negative one
    // means there is no such list, and the choice gets its turn.
    if (const int32_t row = FocusMenuDefault(); row >= 0) {
        // A list without items of its own scrolls instead.
        if (g_systemUi.MenuListTable[static_cast<size_t>(row)].itemKindMask == 0)
            up ? ScrollUp(false) : ScrollDown(false);
        return;
    }
    if (menu) {
        // The first press only places the focus on the default answer; moving starts with the
        // second.
        if (!menu->FocusedItem()) {
            menu->MoveFocus(Menu::kDefaultFocus);
        } else if (!menu->MoveFocus(up ? Menu::kPrevious : Menu::kNext)) {
            if (MenuEnabled()) {
                FocusControlBar(*this);
            } else {
                menu->MoveFocus(up ? Menu::kLast : Menu::kFirst);
            }
        }
        return;
    }
    if (buttons) {
        // Same scheme as for the menu, but by position on the screen. With the system menu
        // disabled, Up from the topmost button wraps to the bottommost and Down from the
        // bottommost to the topmost.
        if (!buttons->FocusedObject()) {
            buttons->FindNearestChoice(Buttons::kDefaultFocus);
        } else if (!buttons->FindNearestChoice(up ? Buttons::kUp : Buttons::kDown)) {
            if (MenuEnabled()) {
                FocusControlBar(*this);
            } else {
                buttons->FindNearestChoice(up ? Buttons::kBottommost : Buttons::kTopmost);
            }
        }
        return;
    }
    // Reached only when no system button is focused, no menu list took the key and no choice is
    // open.
    switch (Mode) {
        case SystemMode::Auto:
            // The backlog does not ask for the system menu here.
            if (up) {
                OpenBacklog(*this);
            } else if (MenuEnabled()) {
                FocusBar(*this, FocusMemory::AutoBar, g_systemUi.AutoModeBarHandle);
            }
            return;
        case SystemMode::Skip:
            // Up opens no backlog while skipping; both keys lead to the skip bar.
            if (MenuEnabled()) FocusBar(*this, FocusMemory::SkipBar, g_systemUi.SkipModeBarHandle);
            return;
        case SystemMode::GalleryViewer:
            if (!up) FocusBar(*this, FocusMemory::Slideshow, g_systemUi.SlideshowBarHandle);
            return;
        default:
            break;
    }
    // The HideWindows row's mode and wait masks decide when the keys may bring anything up from
    // here. OpenBacklog then applies the wait mask of its own row as well.
    if (!MenuEnabled() || !RowReacts(SystemButtonId::HideWindows, Mode, Wait)) return;
    if (up) {
        OpenBacklog(*this);
    } else {
        FocusControlBar(*this);
    }
}

// With no choice open and both side bars available, Right goes from no focus to the save bar, then
// to the quick configuration bar, and past its right end back to no focus. Left takes the same
// stops in reverse. An open choice takes the place of the unfocused stop.
void CMain::MoveFocusHorizontal(FocusDirection direction) {
    if (FocusHeld(*this)) return;
    const bool left = direction == FocusDirection::Left;
    Menu* menu = Menu::Current();
    Buttons* buttons = Buttons::Current();
    if (const CButton* focused = FocusedSystemButton()) {
        switch (FocusGroupOf(focused->GetKind())) {
            case FocusGroup::ControlBar:
                MoveFocusInKind(direction, false, K::ControlBar, true);
                return;
            case FocusGroup::SaveList:
                if (Mode == SystemMode::MenuOpen) {
                    left ? PageUp(false) : PageDown(false);
                } else if (kPlayOrAutoModes.Has(Mode)) {
                    ClearFocus();
                    CloseBarUnlessPinned(g_systemUi.SaveBarHandle);
                    // An open choice comes before the quick configuration bar, which is reached
                    // from here only by moving right with neither kind of choice open.
                    if (menu) {
                        menu->MoveFocus(Menu::kDefaultFocus);
                    } else if (buttons) {
                        buttons->FindNearestChoice(left ? Buttons::kRightmost : Buttons::kLeftmost);
                    } else if (!left && QuickConfigBarOn()) {
                        FocusQuickConfigBar(*this);
                    }
                }
                return;
            case FocusGroup::SystemBar:
                MoveFocusInKind(direction, true, K::SystemBar | K::TabBar, true);
                return;
            case FocusGroup::AutoBar:
                MoveFocusInKind(direction, false, K::AutoBarButton | K::AutoBarSlider, true);
                return;
            case FocusGroup::SkipBar:
                MoveFocusInKind(direction, false, K::SkipBarButton | K::SkipBarSlider, true);
                return;
            case FocusGroup::QuickConfig:
                // Its ends lead out of the bar: to the save bar on the left,
                // else to the choice.
                if (!MoveFocusInKind(direction, true,
                                     K::QuickRadio | K::QuickToggle | K::QuickSlider, false))
                    return;
                // A move that stayed inside the bar has already returned, so from here on the
                // focus is leaving through one of its ends.
                ClearFocus();
                DismissQuickConfigBar();
                if (left && SaveBarOn() && SaveLoadAllowed()) {
                    FocusSaveBar(*this);
                } else {
                    FocusChoiceMoving(left);
                }
                return;
            case FocusGroup::Backlog:
                MoveFocusInKind(direction, true, K::BacklogVoice | K::BacklogJump, true);
                return;
            case FocusGroup::Config:
                MoveFocusInKind(direction, true, K::ConfigRadio | K::ConfigToggle | K::ConfigSlider,
                                true);
                return;
            case FocusGroup::Slideshow:
                MoveFocusInKind(direction, false, K::SlideshowButton | K::SlideshowSlider, true);
                return;
            // Groups without a case, such as the scroll bar and the gallery tabs, ignore the
            // sideways keys.
            default:
                return;
        }
    }

    if (FocusMenuDefault() >= 0) return;
    // Only a menu without a focused answer is handled here. Once an answer has the focus, sideways
    // keys do not move among the answers but go on to the bars and the load menu below.
    if (menu && !menu->FocusedItem()) {
        menu->MoveFocus(Menu::kDefaultFocus);
        return;
    }
    if (buttons) {
        if (!buttons->FocusedObject()) {
            buttons->FindNearestChoice(Buttons::kDefaultFocus);
        } else if (!buttons->FindNearestChoice(left ? Buttons::kLeft : Buttons::kRight)) {
            // Going past the outermost button leads through the save bar when it can be used.
            // Otherwise the move wraps: Left from the leftmost button lands on the rightmost.
            if (MenuEnabled() && SaveBarUsable()) {
                FocusSaveBar(*this);
            } else {
                buttons->FindNearestChoice(left ? Buttons::kRightmost : Buttons::kLeftmost);
            }
        }
        return;
    }
    // A choice menu with a focused answer, or no choice.
    if (!MenuEnabled() || !g_systemUi.SaveBarHandle || !SaveLoadAllowed() ||
        !RowReacts(SystemButtonId::SaveSlot, Mode, Wait)) {
        return;
    }
    if (!left) {
        if (!SaveBarOn()) return;
        // The menu tracks its focused answer apart from the system buttons, so that focus is
        // dropped before the bar takes over.
        if (menu) menu->ClearFocus();
        FocusSaveBar(*this);
    } else if (QuickConfigBarOn() && NoChoiceShown()) {
        // While a choice is open, or with the quick configuration bar switched off, Left goes on
        // to the load menu instead.
        FocusQuickConfigBar(*this);
    } else if (RowReacts(SystemButtonId::OpenLoadMenu, Mode, Wait)) {
        Mode = SystemMode::MenuOpening;
        OpenSystemMenu(SystemMenu::LoadList, -1);
    }
}

// In the play, with a choice open and both side bars available, the round is control bar, save
// bar, quick configuration bar, choice, and the control bar again; a stop that is switched off is
// passed over. In the save and configuration menus the key alternates between the list and the
// system bar.
void CMain::CycleFocusGroup() {
    if (g_systemUi.CheckWindowHandle || Mode == SystemMode::WindowsHidden) return;
    const auto saveBarThen = [] { return SaveBarOn() && SaveLoadAllowed(); };
    const auto quickBarThen = [] { return QuickConfigBarOn() && NoChoiceShown(); };
    const CButton* focused = FocusedSystemButton();
    if (!focused) {
        if (FocusMenuDefault() >= 0) return;
        // An unfocused choice comes before the mode's own bar: in auto mode the first press goes
        // to the choice and the next one to the auto bar.
        if (IsChoiceOpen() && !ChoiceHasFocus()) {
            FocusChoiceDefault();
        } else if (Mode == SystemMode::Auto) {
            FocusBar(*this, FocusMemory::AutoBar, g_systemUi.AutoModeBarHandle);
        } else if (Mode == SystemMode::Skip) {
            FocusBar(*this, FocusMemory::SkipBar, g_systemUi.SkipModeBarHandle);
        } else if (Mode == SystemMode::GalleryViewer) {
            FocusBar(*this, FocusMemory::Slideshow, g_systemUi.SlideshowBarHandle);
        } else if (Mode == SystemMode::Play && MenuEnabled()) {
            // The choice may still hold the focus from the press before, so it is cleared before
            // the control bar takes over.
            ClearChoiceFocus();
            FocusControlBar(*this);
        }
        return;
    }
    switch (FocusGroupOf(focused->GetKind())) {
        case FocusGroup::ControlBar:
            ClearFocus();
            CloseBarUnlessPinned(g_systemUi.ControlBarHandle);
            if (saveBarThen()) {
                FocusSaveBar(*this);
            } else if (quickBarThen()) {
                FocusQuickConfigBar(*this);
            } else {
                FocusChoiceDefault();
            }
            return;
        case FocusGroup::SaveList:
            // In a menu the slots belong to the list and there is no bar to close, so this is
            // settled before the focus is cleared.
            if (kMenuUpModes.Has(Mode)) {
                FocusRememberedOr(*this, FocusMemory::SystemBar, SystemButtonId::SavePage);
                return;
            }
            ClearFocus();
            CloseBarUnlessPinned(g_systemUi.SaveBarHandle);
            if (quickBarThen()) {
                FocusQuickConfigBar(*this);
            } else {
                FocusChoiceDefault();
            }
            return;
        case FocusGroup::SystemBar:
            // Called for its effect alone: the focus goes back to the menu's list, and which row
            // that is does not matter.
            FocusMenuDefault();
            return;
        case FocusGroup::AutoBar:
            ClearFocus();
            CloseBarUnlessPinned(g_systemUi.AutoModeBarHandle);
            // Without a save bar to go to, nothing is focused, and the next press in auto mode
            // returns to this bar unless a choice is waiting.
            if (saveBarThen()) FocusSaveBar(*this);
            return;
        case FocusGroup::SkipBar:
            ClearFocus();
            CloseBarUnlessPinned(g_systemUi.SkipModeBarHandle);
            return;
        case FocusGroup::QuickConfig:
            ClearFocus();
            DismissQuickConfigBar();
            FocusChoiceDefault();
            return;
        case FocusGroup::Config:
            FocusRememberedOr(*this, FocusMemory::SystemBar, SystemButtonId::ConfigPage);
            return;
        case FocusGroup::Slideshow:
            ClearFocus();
            CloseBarUnlessPinned(g_systemUi.SlideshowBarHandle);
            return;
        // Backlog, gallery tab and confirm buttons are among those that keep the focus.
        default:
            return;
    }
}
