#include "app/main.h"
#include "sysui/system_menu_state.h"

// Stand-in until the system commands replace it.
void CMain::ExecuteSystemCommand(int32_t) {}

// Stand-in until the menus replace it; with no menu objects there is only
// the menu type to clear.
void CMain::CloseSystemMenu() { SystemMenuType = 0; }

// Stand-in until focus navigation replaces it.
void CMain::ClearFocus() {}

// Stand-in until the help balloons replace it.
void CMain::RefreshHoveredChip() {}
