#include "app/main.h"

// Stand-in until the read-mark file replaces it.
void CMain::StoreReadFlags() {}
