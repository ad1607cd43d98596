#include "app/main.h"

// Stand-in until focus navigation replaces it.
void CMain::ClearFocus() {}
