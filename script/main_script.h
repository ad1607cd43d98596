#pragma once
#include <cstdint>
#include <string_view>

class CMain;

// The main script's read marks, as the main game object keeps them. Loading
// files and entering banks are the main game object's own (CMain).

// Writes the read marks of the current script into the user's read-mark
// file; nothing while no script is current.
void StoreReadFlags(CMain& main);
