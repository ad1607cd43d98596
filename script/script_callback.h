#pragma once
#include <cstdint>

// Runs the main script's object-event bank, when one is registered, with
// (event, object number) and six arguments not given, to its end within this
// call; the wait state, the command counter and the replay log are put back
// afterwards, and the script then waits on the object choice. Script objects
// call it with event 0 when they gain the focus and 1 when they lose it.
void RunScriptCallback(int32_t event, int32_t objectNumber);
