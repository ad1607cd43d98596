#include "app/main.h"
#include "sysui/system_ui_state.h"

// Stand-in until the menus replace it; with no menu objects there is only
// the menu type to clear.
void CMain::CloseSystemMenu() { g_systemUi.SystemMenuType = SystemMenu::None; }
