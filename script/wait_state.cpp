#include "script/wait_state.h"

// Stand-in until the wait-state machine with the script run loop replaces it.
void UpdateWaitState(CMain&) {}

// Stand-in until the quick skip over the script interpreter replaces it.
void QuickSkip(CMain&) {}
