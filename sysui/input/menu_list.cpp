/*
 * Describes the menus' scrolling lists as table rows and ties each row to the settings that keep
 * its focus and position. ListVariableSlot returns a pointer into the live settings, so a write
 * through it changes them directly.
 */
#include "sysui/input/menu_list.h"

#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "sysui/input/focus_rules.h"
#include "sysui/system_ui_state.h"

int32_t* ListVariableSlot(ListVariable variable) {
    UserSettings& s = g_userSettings;
    switch (variable) {
        case ListVariable::None:
            break;
        case ListVariable::SaveListFocus:
            return &RememberedFocus(FocusMemory::SaveList);
        case ListVariable::SaveListTop:
            return &s.SaveListTop;
        case ListVariable::ConfigListFocus:
            return &RememberedFocus(FocusMemory::ConfigList);
        case ListVariable::ConfigListScroll:
            return &s.ConfigListScroll;
    }
    return nullptr;
}

MenuListRows DefaultMenuListTable() {
    using K = ButtonKind;
    using V = ListVariable;
    constexpr int32_t kConfigItems = K::ConfigRadio | K::ConfigToggle | K::ConfigSlider;
    // The order matters: kInPlaySlotListRow picks the save list by its index 1. Save and load
    // share both variables, so scrolling one also moves the other.
    return MenuListRows{{
        {SystemMenu::Backlog, K::BacklogVoice | K::BacklogJump, V::None, V::None, 40, true, {}},
        {SystemMenu::SaveList, K::SaveSlot, V::SaveListFocus, V::SaveListTop, 1, false, {}},
        {SystemMenu::LoadList, K::SaveSlot, V::SaveListFocus, V::SaveListTop, 1, false, {}},
        {SystemMenu::Config, kConfigItems, V::ConfigListFocus, V::ConfigListScroll, 40, true, {}},
    }};
}

int32_t MenuListRowOf(int32_t systemMenuType) {
    for (size_t i = 0; i < g_systemUi.MenuListTable.size(); ++i) {
        // Any common bit is a match, so a type with both the save and load bits gives row 1, and
        // type 0 gives -1.
        if ((g_systemUi.MenuListTable[i].menuType & systemMenuType) != 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}
