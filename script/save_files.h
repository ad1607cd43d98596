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
// onto an empty slot it is a move.
void SwapSaves(int32_t saveNumber);
// Removes the file of that save; nothing when there is none.
void DeleteSave(int32_t saveNumber);
