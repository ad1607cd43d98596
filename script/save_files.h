#pragma once
#include <cstdint>

class CMain;

// Save slots 0 to 98 and the auto-save ring 99 to 118 in the user's "Save"
// folder.

// Loads that save (or, with fromNewestSnapshot, the newest rewind snapshot
// in memory), reloads the system data and the script, and rebuilds the scene.
bool LoadSave(CMain& main, int32_t saveNumber, bool fromNewestSnapshot);

// Writes the current play into that save; an existing manual slot is first
// copied into the auto-save ring.
void WriteSave(CMain& main, int32_t saveNumber);

// When the trigger is below 0 or its setting is on: shifts the auto-saves up
// by one and writes the current play (sourceNumber below 0) or a copy of
// that save as the newest auto-save.
void AutoSave(CMain& main, int32_t trigger, int32_t sourceNumber, int32_t flag);

// Exchanges that save with the one of SaveMoveSource.
void SwapSaves(int32_t saveNumber);
void DeleteSave(int32_t saveNumber);
