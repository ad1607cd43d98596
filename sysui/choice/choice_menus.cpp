#include "sysui/system_ui.h"

// Stand-in until the choice menus replace it: no choice opens yet, but the
// handles are the ones the menus will hold.
bool IsChoiceOpen() { return g_systemUi.SelectMenuManagerHandle || g_systemUi.SelectButtonManagerHandle; }
