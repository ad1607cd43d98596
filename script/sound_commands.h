#pragma once
#include "script/command_table.h"

// The music and voice commands (373 to 384, 398 to 401) and the channel
// commands of sound effects and loop voices (385 to 394, 402 to 410). Each
// writes its channel record of the game state first, so that quick skip and
// a load need only the records; under quick skip that is all it does.
void RegisterMusicCommands(CommandTable& table);
void RegisterSoundChannelCommands(CommandTable& table);

