#include "sysui/menus/config_menu.h"

#include <cstdio>

CConfigMenu::CConfigMenu() {
    std::fprintf(stderr, "[sysui] the configuration menu is not built yet\n");
    state = 2;
}

void CConfigMenu::Close() { Kill(); }

int32_t CConfigMenu::PageOffset(int32_t) const { return 0; }

void CConfigMenu::RefreshString(int32_t) {}
