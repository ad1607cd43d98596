#include "script/main_script.h"

// Stand-in until the read-mark file replaces it.
void StoreReadFlags(CMain&) {}
