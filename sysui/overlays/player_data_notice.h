#pragma once
#include <cstdint>

// What the player is told when one of their own files (a save, the settings,
// the read marks) could not be written, or was found damaged. Every such
// notice goes through TellPlayerData, which says it in the way its kind
// calls for: a line in the log, the information line, the fail sound for a
// refused request, or a box where the start-up already speaks in boxes.
enum class PlayerDataNotice : int32_t {
    // Writes that failed; the file holds what it held before.
    AutoSaveNotWritten,
    SaveNotWritten,  // with its save number
    SaveNotDeleted,  // with its save number
    SavesNotExchanged,  // with the save number picked second
    SettingsNotWritten,
    ReadMarksNotWritten,
    // Damage found while reading.
    SaveDamaged,  // a load refused; with its save number
    SettingsDamaged,  // the settings block: the defaults replace it
    SettingsPartDamaged,  // after the settings block: what came before it stays
    ReadMarksDamaged,  // the marks before the damage stay
};

// saveNumber only for the notices that name a save.
void TellPlayerData(PlayerDataNotice notice, int32_t saveNumber = -1);

// WriteConfigDat, telling the player when the file could not be written.
bool StoreConfigDat();
