/*
 * Builds a short-lived view of a scrolling list and moves the list through it. ViewOfRow copies
 * the numbers from the scroll bar or, for save lists without one, from the settings; MoveTo then
 * brings bar, stored variable and owner to the same position. A view does not follow later changes
 * of the bar, so it is built anew for each use.
 */
#include "sysui/input/list_view.h"

#include <algorithm>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/scroll_bar.h"

MenuListRow& ListView::Row() const {
    // A default view's row of -1 makes at() throw, so row must be set first.
    return g_systemUi.MenuListTable.at(static_cast<size_t>(row));
}

int32_t ListView::Last() const {
    return std::max(0, total - page);
}

CObject* ListView::Owner() const {
    const MenuListRow& r = Row();
    if (CObject* owner = r.owner.Get()) return owner;
    return (r.menuType & SystemMenu::SaveOrLoadList) != 0 ? g_systemUi.SaveMenuManagerHandle.Get()
                                                          : nullptr;
}

void ListView::MoveTo(int32_t p) {
    if (bar) {
        bar->SetPosition(p);
        // Read back because the bar may hold a different position from the one asked for.
        p = bar->Position();
    } else {
        p = std::clamp(p, 0, Last());
    }
    position = p;
    if (int32_t* var = ListVariableSlot(Row().scrollVar)) *var = p;
    if (CObject* owner = Owner()) owner->Refresh();
}

ListView ViewOfRow(int32_t row) {
    ListView view;
    view.row = row;
    const MenuListRow& r = view.Row();
    view.bar = dynamic_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
    if (view.bar) {
        view.position = view.bar->Position();
        view.total = view.bar->Total();
        view.page = view.bar->Page();
    } else if ((r.menuType & SystemMenu::SaveOrLoadList) != 0) {
        view.total = UserSettings::kSaveNumbers;
        // Total and page must be set before Last() is used: 119 saves with a page of 10 hold the
        // stored top to 0 ... 109.
        view.page = std::clamp(g_gameDef.SaveSlotCount, 0, view.total);
        view.position = std::clamp(g_userSettings.SaveListTop, 0, view.Last());
    }
    return view;
}

std::optional<ListView> OpenMenuList() {
    if (!g_pMain || g_pMain->Mode != SystemMode::MenuOpen) return std::nullopt;
    const int32_t row = MenuListRowOf(g_systemUi.SystemMenuType);
    if (row < 0) return std::nullopt;
    ListView view = ViewOfRow(row);
    // Only the save lists know their length without a scroll bar.
    if (!view.bar && (view.Row().menuType & SystemMenu::SaveOrLoadList) == 0) return std::nullopt;
    return view;
}

ListView InPlaySlotList() {
    return ViewOfRow(kInPlaySlotListRow);
}
