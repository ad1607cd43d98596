#include "app/main.h"

// Stand-in until the system input of the menus replaces it: the hot keys,
// which it runs first, then whatever the menus' part does. The menus' part
// has no widgets to serve yet.
void CMain::UpdateSystemInput() { CheckHotKeys(); }
