#include "script/script_callback.h"

// Stand-in until the script hooks over the interpreter replace it.
void RunScriptCallback(int32_t, int32_t) {}
