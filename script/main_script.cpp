#include "script/main_script.h"

// Stand-in until the script loader with its read marks replaces it; it
// reports success so that start-up goes on without a script.
bool LoadScriptFile(CMain&, std::string_view, int32_t) { return true; }

// Stand-in until the script interpreter's bank jump replaces it.
void JumpToBank(CMain&, int32_t) {}

// Stand-in until the read-mark file replaces it.
void StoreReadFlags(CMain&) {}
