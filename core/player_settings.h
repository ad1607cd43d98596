#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/user_settings.h"

// The player's settings file "Save\Config.dat" below the user folder:
// u32 version 110, the game's title and a NUL, the packed settings block
// (2884 bytes) and the ten persistent vectors as packed arrays.
//
// The file is outside input: values that index something later (the window
// size, hot keys, joypad buttons, mascot choices, the cursor type, the font
// name) are brought into range when read, and a file that cannot be read
// whole is kept as "Save\Config.dat.bak" before it is written over. A system
// voice that the table does not offer stays: it names a file, and a missing
// file plays nothing.

constexpr uint32_t kConfigDatVersion = 110;

// The user folder, ending in a backslash; "Save\" below it holds the file.
extern std::string g_userFolder;

// The definition's defaults into the portable part of the settings block
// (from the key maps on) and into the vectors.
void SetDefaultSettings();

// Sizes the vectors to the definition tables unless they hold elements
// already (a reload of the definition keeps them). True.
bool SizeUserVectors();

// Defaults first; then the file. False, with the defaults in place, when
// there is no readable file of this version; a settings block of another
// size is reported to the player. damaged (when given) tells whether the
// file was damaged: cut short anywhere, or a block that does not inflate.
// A damaged settings block gives false; damage after it gives true with
// everything before the damage read. A file that was not read whole is kept
// as "Config.dat.bak".
bool ReadConfigDat(bool* damaged = nullptr);

// Writes the whole file to a temporary file and renames it over the old
// one. False when that failed; the old file is then as it was.
bool WriteConfigDat();

// Offers the portable settings of another game of this engine whose user
// folder lies beside ours. False when no such settings file was found; true
// otherwise, whether or not the player imported.
bool ImportConfig();

class CFile;

namespace player_settings_detail {
// The path of our settings file; its backup adds ".bak".
std::string ConfigDatPath();
// A settings file from its start up to and with the settings block.
enum class BlockRead { Read, OtherVersion, OtherSize, Damaged };
BlockRead ReadSettingsBlock(CFile& file, UserSettings::Bytes& block);
// Range checks of every value that indexes something, after a read or an import.
void BringSettingsIntoRange();
}  // namespace player_settings_detail
