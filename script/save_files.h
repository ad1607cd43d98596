#pragma once
#include <cstdint>
#include <string_view>

class CMain;

// Save slots 0 to 98 and the auto-save ring 99 to 118 in the user's "Save"
// folder. Loading, writing and auto-saving are the main game object's
// (CMain::LoadSave, WriteSave, AutoSave).

// The ring of auto-saves, newest first: save number 99 is always the newest.
inline constexpr int32_t kFirstAutoSave = 99;
inline constexpr int32_t kAutoSaveCount = 20;

// At start, before anything reads a save: finishes an auto-save that a
// kill cut off while the ring was turning, and removes the temporaries that
// cut-off writes of the player's files left in the "Save" folder (only the
// names this engine writes).
void TidySaveFolder();

// The running play as a whole save file at the path, made anew and flushed,
// as the auto-save writes it before the ring turns. False, with no file
// left, when it could not be written whole.
bool WritePlayFlushed(CMain& main, std::string_view path);

// Exchanges that save with the one of SaveMoveSource through "Save\Save.tmp";
// onto an empty slot it is a move. False when the two could not be
// exchanged (a save number outside the slots, the same save twice, a file
// that would not move): each file then holds what it held before.
bool SwapSaves(int32_t saveNumber);
// Removes the file of that save; true when none is left (also when there
// was none), false for a save number outside the slots or a file that stays.
bool DeleteSave(int32_t saveNumber);
