/*
 * Upcasts g_pMain to its ScreenParameters base, which needs CMain's full definition.
 */
#include "app/screen_parameters.h"

#include "app/main.h"

ScreenParameters* MainScreenParameters() { return g_pMain; }
