#include "app/main.h"

// Stand-in until the quick skip over the script interpreter replaces it.
void CMain::QuickSkip() {}
