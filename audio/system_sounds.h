#pragma once
#include <array>
#include <cstdint>

#include "audio/wave_manager.h"

// The seven sounds of the player's system, loaded at start-up, and the
// system voice played last.

// In this order: cursor, select, cancel, fail, menu, save, mascot.
inline constexpr int32_t kSystemSECount = 7;
inline constexpr const char* kSystemSENames[kSystemSECount] = {
    "SystemSE_Cursor", "SystemSE_Select", "SystemSE_Cancel", "SystemSE_Fail",
    "SystemSE_Menu",   "SystemSE_Save",   "SystemSE_Mascot"};
inline std::array<SharedWave, kSystemSECount> g_systemSE;

inline SharedWave g_systemVoice;

// A volume setting (0 to 32) as a sound volume (0 to 256). The settings
// file may hold any value: one past the ends gives a volume past the ends,
// held within 32 bits.
int32_t SoundVolume(int32_t settingId);

// Plays system sound i (0 to 6) once from its start at the system sound
// volume.
void PlaySystemSE(int32_t index);

// Plays system voice `number` (from 0) of `character`; a negative character
// takes the player's choice, and the choice -2 picks one of the unlocked
// voice characters at random.
void PlaySystemVoice(int32_t number, int32_t character);
