#pragma once
#include <cstdint>

#include "script/wait_state.h"

// Whether a wait for the system sounds (`channel` one of them, negative all
// seven) or for the system voice still goes on: while what it waits for
// plays. Other waits are not the system sound commands' and give false
// (commands_system_sounds.cpp).
bool SystemSoundWaitGoesOn(WaitState wait, int32_t channel);
