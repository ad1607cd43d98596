#pragma once
#include <cstdint>

// Save slots 0 to 98 and the auto-save ring 99 to 118 in the user's "Save"
// folder. Loading, writing and auto-saving are the main game object's
// (CMain::LoadSave, WriteSave, AutoSave).

// Exchanges that save with the one of SaveMoveSource.
void SwapSaves(int32_t saveNumber);
void DeleteSave(int32_t saveNumber);
