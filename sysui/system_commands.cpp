#include "sysui/system_commands.h"

#include "sysui/system_menu_state.h"

// Stand-in until the system input of the menus replaces it.
void UpdateSystemInput(CMain&) {}

// Stand-in until the system commands replace it.
void ExecuteSystemCommand(CMain&, int32_t) {}

// Stand-in until the menus replace it; with no menu objects there is only
// the menu type to clear.
void CloseSystemMenu(CMain&) { SystemMenuType = 0; }

// Stand-in until focus navigation replaces it.
void ClearFocus(CMain&) {}

// Stand-in until the help balloons replace it.
void RefreshHoveredChip(CMain&) {}
