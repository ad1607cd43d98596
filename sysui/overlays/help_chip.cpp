#include "app/main.h"
#include "sysui/system_ui.h"

// Stand-in until the help balloons replace it.
void CloseHelpChip() {}

// Stand-in until the help balloons replace it.
void CMain::RefreshHoveredChip() {}
