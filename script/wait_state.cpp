#include "script/wait_state.h"

// Stand-in until the quick skip over the script interpreter replaces it.
void QuickSkip(CMain&) {}
