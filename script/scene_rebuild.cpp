#include "app/main.h"

// Stand-in until the scene rebuild from the records replaces it.
void CMain::RebuildScene(int32_t) {}

// Stand-in until the scene teardown of the script engine replaces it.
void CMain::ClearScene(int32_t, int32_t) {}
