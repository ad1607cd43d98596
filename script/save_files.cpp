#include "script/save_files.h"

#include "app/main.h"

// Stand-in until the auto-save ring replaces it.
void CMain::AutoSave(int32_t, int32_t, int32_t) {}

// Stand-in until the slot file operations replace it.
void SwapSaves(int32_t) {}

// Stand-in until the slot file operations replace it.
void DeleteSave(int32_t) {}
