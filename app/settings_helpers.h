#pragma once
#include <cstdint>

// Small operations beside the player's settings that the main game object
// and the menus share.

// A volume setting (0 to 32) as a sound volume (0 to 256). The settings
// file may hold any value: one past the ends gives a volume past the ends,
// held within 32 bits.
int32_t SoundVolume(int32_t settingId);

// Plays system sound i (0 to 6) once at the system sound volume.
void PlaySystemSE(int32_t index);

// Plays system voice `number` (from 0) of `character`; a negative character
// takes the player's choice, and the choice -2 picks one of the unlocked
// voice characters at random.
void PlaySystemVoice(int32_t number, int32_t character);

// Starts the loading animation before long work, when the player wants it
// and none runs yet.
void StartLoadingThread();
