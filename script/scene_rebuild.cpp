#include "script/scene_rebuild.h"

// Stand-in until the scene rebuild from the records replaces it.
void RebuildScene(CMain&, int32_t) {}

// Stand-in until the scene teardown of the script engine replaces it.
void ClearScene(CMain&, int32_t, int32_t) {}
