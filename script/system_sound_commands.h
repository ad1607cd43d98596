#pragma once
#include <array>
#include <cstdint>

#include "script/command_dispatcher.h"
#include "script/script_command.h"
#include "script/wait_state.h"

// The script commands of the system sounds and the system voice: play,
// stop and wait for them, and the player's system voice choice.
void RegisterSystemSoundCommands(std::array<CommandBody, kScriptCommandCount>& table);

// Whether a wait for the system sounds (`channel` one of them, negative all
// seven) or for the system voice still goes on: while what it waits for
// plays. Other waits are not these commands' and give false.
bool SystemSoundWaitGoesOn(WaitState wait, int32_t channel);
