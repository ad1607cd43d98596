#pragma once
#include <cstdint>

// Save slots 0 to 98 and the auto-save ring 99 to 118 in the user's "Save"
// folder. Loading, writing and auto-saving are the main game object's
// (CMain::LoadSave, WriteSave, AutoSave).

// The ring of auto-saves, newest first: save number 99 is always the newest.
inline constexpr int32_t kFirstAutoSave = 99;
inline constexpr int32_t kAutoSaveCount = 20;

// Exchanges that save with the one of SaveMoveSource through "Save\Save.tmp";
// onto an empty slot it is a move.
void SwapSaves(int32_t saveNumber);
// Removes the file of that save; nothing when there is none.
void DeleteSave(int32_t saveNumber);
