#pragma once
#include <array>
#include <cstdint>

#include "scene/object.h"

// A variable of the player's settings that a menu list keeps its focus or
// its scroll position in.
enum class ListVariable : int32_t {
    None,
    SaveListFocus,     // FocusMemory's save-list entry
    SaveListTop,       // UserSettings.SaveListTop
    ConfigListFocus,   // FocusMemory's configuration entry
    ConfigListScroll,  // UserSettings.ConfigListScroll
};
// The variable's place in g_userSettings; null for None.
int32_t* ListVariableSlot(ListVariable variable);

// One menu with a list the keys and the wheel move through: which buttons
// are its items, where it keeps its focus and its position, how far one
// step of the wheel goes (in items, or in pixels for a list that scrolls by
// pixels), and the object that lays the list out again at the position
// (CObject::Refresh), filled in when the menu opens.
struct MenuListRow {
    int32_t menuType = 0;  // SystemMenu bits
    int32_t itemKindMask = 0;
    ListVariable focusVar = ListVariable::None;
    ListVariable scrollVar = ListVariable::None;
    int32_t scrollStep = 1;
    bool pixelScroll = false;
    CObjectHandle owner;
};

inline constexpr size_t kMenuListRows = 4;
using MenuListRows = std::array<MenuListRow, kMenuListRows>;
// The rows in their order: the backlog, the save list, the load list, the
// configuration menu; without owners.
MenuListRows DefaultMenuListTable();
// The row of the open menu: the first whose menu type meets the type; -1
// for none.
int32_t MenuListRowOf(int32_t systemMenuType);
// The row that scrolls the save bar's slots in the play.
inline constexpr int32_t kInPlaySlotListRow = 1;
