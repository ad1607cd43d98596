#pragma once
#include <cstdint>

#include "script/wait_state.h"

// What the music, voice and channel commands share.

// The character's voices are switched off by the player; a character
// outside the table, or without a switch, is always voiced.
bool IsCharacterMuted(int32_t character);
// The player wants no voices while skipping (or holding the advance input
// down), and the game is doing so. A game that restarts at its script's end
// is always voiced.
bool SkipSilencesVoices();
