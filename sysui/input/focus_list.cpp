/*
 * Scrolls the lists and keeps the focus in line with them. The wheel, page and Home or End methods
 * of CMain are thin fronts for Scroll, Page and ToEnd, which choose the list from the mode and the
 * focus: the open menu's, the slots in the play or, for Scroll and Page, the gallery's. A list is
 * moved first and its edge button looked up afterwards, since the move can change which button
 * that is.
 */
#include <algorithm>
#include <optional>

#include "app/main.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/game_state.h"
#include "sysui/input/focus_search.h"
#include "sysui/input/focus_world.h"
#include "sysui/input/list_view.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

// Limits instead of wrapping: 2147483647 + 3, summed in 64 bits, comes back as 2147483647.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool IsFocus(const CMain& main, int32_t id) {
    const CButton* button = FindSystemButton(id);
    return button && button == main.FocusHandle.Get();
}

// The player's wheel step: once, twice or four times the list's own. A
// settings file may hold anything; the list moves by at least the list's
// step and at most four of them.
int32_t WheelStep(const MenuListRow& row) {
    // With a list step of 3, a setting of 9 is cut to 4 and the wheel moves by 12.
    return ToInt32(int64_t{row.scrollStep} * std::clamp(g_settings[SettingId::ScrollStep], 1, 4));
}

// The list the page keys, Home and End scroll: the open menu's, or the
// save bar's slots in the play while the focus is on them.
std::optional<ListView> PagedList(CMain& main) {
    if (main.Mode == SystemMode::MenuOpen) return OpenMenuList();
    if (main.IsFocusInSlotList()) return InPlaySlotList();
    return std::nullopt;
}

// Returns false only when the list already stands at its end in that direction. True also covers
// the cases where there is nothing to scroll.
bool Scroll(CMain& main, bool up, bool clearFocus) {
    // Scrolling up in the play with nothing focused opens the backlog, provided the menu is
    // enabled, the wait lets that button through and there is a backlog.
    if (up && !main.FocusHandle && g_gameState.SystemMenuEnabled != 0 &&
        kPlayOrAutoModes.Has(main.Mode) && RowWaitPasses(SystemButtonId::OpenBacklog, main.Wait) &&
        HasBacklog()) {
        main.Mode = SystemMode::MenuOpening;
        main.OpenSystemMenu(SystemMenu::Backlog, -1);
        return true;
    }
    auto* bar = dynamic_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
    if (kGalleryScrollListModes.Has(main.Mode)) {
        if (!bar) return true;
        // A total of 50 with a page of 12 ends at 38; a list shorter than its page ends at 0.
        const int32_t last = std::max(0, bar->Total() - bar->Page());
        if (up ? bar->Position() <= 0 : bar->Position() >= last) return false;
        bar->SetPosition(bar->Position() + (up ? -1 : 1));
        CloseHelpChip();
        ScrollGalleryList(up ? -1 : 1);
        return true;
    }
    const bool inPlay = !bar && main.IsFocusInSlotList();
    // A bar outside the open menu is not moved here, and without a bar only the slots in the play
    // can scroll.
    if (bar && main.Mode != SystemMode::MenuOpen) return true;
    if (!bar && !inPlay) return true;
    const int32_t row = inPlay ? kInPlaySlotListRow : MenuListRowOf(g_systemUi.SystemMenuType);
    if (row < 0) return true;
    ListView view = ViewOfRow(row);
    const int64_t step = WheelStep(view.Row());
    if (up) {
        if (view.position <= 0) return false;
        // A step that would overshoot stops at the end: from 2 with a step of 3, up gives 0.
        view.MoveTo(ToInt32(std::max<int64_t>(0, view.position - step)));
    } else {
        if (view.position >= view.Last()) return false;
        view.MoveTo(ToInt32(std::min<int64_t>(view.position + step, view.Last())));
    }
    if (clearFocus) main.ClearFocus();
    return true;
}

void Page(CMain& main, bool up, bool pageOnly) {
    if (main.Mode == SystemMode::MenuOpen || main.IsFocusInSlotList()) {
        std::optional<ListView> view = PagedList(main);
        if (!view) return;
        const int32_t mask = view->Row().itemKindMask;
        // A list without focusable items can only turn its page, so the focus steps are skipped.
        if (mask == 0) pageOnly = true;
        if (!pageOnly) {
            CObject* focused = main.FocusHandle.Get();
            // With nothing focused, the first press only brings the default focus.
            if (!focused) {
                main.FocusMenuDefault();
                return;
            }
            // The first press goes to the page's edge, the next turns the
            // page.
            const int32_t edge = main.FindEdgeListButton(!up, mask, true);
            // Compares y instead of the button, so any button on the edge row counts as being at
            // the edge.
            if (CButton* e = FindSystemButton(edge); e && e->GetY() != focused->GetY()) {
                main.SetFocus(edge);
                main.ScrollToFocus(view->row);
                return;
            }
        }
        if (up && view->position > 0) {
            view->MoveTo(std::max(0, view->position - view->page));
        } else if (!up && view->position < view->Last()) {
            view->MoveTo(
                ToInt32(std::min<int64_t>(int64_t{view->position} + view->page, view->Last())));
        } else {
            return;
        }
        if (!pageOnly) {
            // The new page may reuse the same button for another item. Without the clearing,
            // SetFocus would take it as already focused and do nothing.
            main.ClearFocus();
            main.SetFocus(main.FindEdgeListButton(!up, mask, true));
            main.ScrollToFocus(view->row);
        }
        return;
    }
    if (kGalleryScrollListModes.Has(main.Mode)) {
        auto* bar = dynamic_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
        if (!bar) return;
        const int64_t to =
            int64_t{bar->Position()} + (up ? -int64_t{bar->Page()} : int64_t{bar->Page()});
        bar->SetPosition(ToInt32(to));
        // The bar's position alone carries the distance here, so the direction is 0, unlike the
        // wheel's -1 or 1.
        ScrollGalleryList(0);
    }
}

void ToEnd(CMain& main, bool bottom) {
    std::optional<ListView> view = PagedList(main);
    if (!view) return;
    const int32_t target = bottom ? view->Last() : 0;
    // When the list is already at that end the focus is kept, so a repeated press on the edge
    // button makes no sound.
    if (target != view->position) {
        main.ClearFocus();
        view->MoveTo(target);
    }
    main.SetFocus(main.FindEdgeListButton(bottom, view->Row().itemKindMask, true));
}

}  // namespace

void CMain::ScrollToFocus(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= g_systemUi.MenuListTable.size()) return;
    // Lists that scroll by whole items are left alone.
    if (!g_systemUi.MenuListTable[static_cast<size_t>(row)].pixelScroll) return;
    CObject* focused = FocusHandle.Get();
    ListView view = ViewOfRow(row);
    if (!focused || !view.bar) return;
    const ListLimits area = VisibleListArea();
    const int64_t top = int64_t{focused->GetHitTop()} + focused->GetY();
    const int64_t bottom = top + focused->GetHeight();
    int64_t to = view.position;
    // Moves just far enough to bring the item in: with an area from 100 to 500, an item from 480
    // to 540 adds 40, and one starting at 70 adds -30.
    if (top < area.top) {
        to += top - area.top;
    } else if (bottom > area.bottom) {
        to += bottom - area.bottom;
    } else {
        return;
    }
    view.MoveTo(ToInt32(to));
}

void CMain::MoveFocusInList(FocusDirection direction) {
    const int32_t row = MenuListRowOf(g_systemUi.SystemMenuType);
    if (row < 0) return;
    ListView view = ViewOfRow(row);
    const MenuListRow& r = view.Row();
    const int32_t mask = r.itemKindMask;
    const bool up = direction == FocusDirection::Up;
    // The edge is looked for among all the list's candidates, not only the visible ones. Short of
    // it, the focus simply goes to the nearest button that way.
    if (!IsFocus(*this, FindEdgeListButton(!up, mask, false))) {
        MoveFocusInKind(direction, false, mask, true);
        ScrollToFocus(row);
        return;
    }
    // At the list's edge: a list of whole items scrolls by one while there
    // is more, then the focus goes round to the other end.
    const int32_t* scrollVar = ListVariableSlot(r.scrollVar);
    const int32_t at = up && scrollVar ? *scrollVar : view.position;
    const bool more = up ? at > 0 : view.position < view.Last();
    if (view.bar && !r.pixelScroll && more) {
        view.MoveTo(view.position + (up ? -1 : 1));
        // Forced, because the edge button may be the one that had the focus, and its balloon must
        // be renewed for the item it now shows.
        SetFocus(FindEdgeListButton(!up, mask, false), true);
        return;
    }
    // The list jumps before the search so that the button found belongs to the other end: up from
    // position 0 with a last position of 20 goes to 20 and focuses the bottom button.
    if (view.bar) view.MoveTo(up ? view.Last() : 0);
    SetFocus(FindEdgeListButton(up, mask, false));
}

bool CMain::ScrollUp(bool clearFocus) {
    return Scroll(*this, true, clearFocus);
}
bool CMain::ScrollDown(bool clearFocus) {
    return Scroll(*this, false, clearFocus);
}
void CMain::PageUp(bool pageOnly) {
    Page(*this, true, pageOnly);
}
void CMain::PageDown(bool pageOnly) {
    Page(*this, false, pageOnly);
}
void CMain::ScrollToTop() {
    ToEnd(*this, false);
}
void CMain::ScrollToEnd() {
    ToEnd(*this, true);
}
