#include "script/save_files.h"

#include "app/main.h"

// Stand-in until the save-file reader replaces it: there is nothing to load.
bool CMain::LoadSave(int32_t, bool) { return false; }

// Stand-in until the save-file writer replaces it.
void CMain::WriteSave(int32_t) {}

// Stand-in until the auto-save ring replaces it.
void CMain::AutoSave(int32_t, int32_t, int32_t) {}

// Stand-in until the slot file operations replace it.
void SwapSaves(int32_t) {}

// Stand-in until the slot file operations replace it.
void DeleteSave(int32_t) {}
