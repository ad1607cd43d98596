#pragma once
#include <cstdint>
#include <string_view>

class CMain;

// The main script's way between files and banks, as the main game object
// drives it. The interpreter itself is CScript.

// Loads the compiled file of that name (extension "bin") into the main
// interpreter, records it as the current script with its read marks and
// enters the label. False when the file does not load or has no such label.
bool LoadScriptFile(CMain& main, std::string_view fileName, int32_t label);

// Continues the main script at the label and records it as the current bank.
void JumpToBank(CMain& main, int32_t label);

// Writes the read marks of the current script into the user's read-mark
// file; nothing while no script is current.
void StoreReadFlags(CMain& main);
