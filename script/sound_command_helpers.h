#pragma once
#include <cstdint>

#include "script/wait_state.h"

// What the music, voice and channel commands share.

// Sets the main script's wait (nothing without a main game object).
void StartSoundWait(WaitState wait);
// The character's voices are switched off by the player; a character
// outside the table, or without a switch, is always voiced.
bool IsCharacterMuted(int32_t character);
