#pragma once

// The player's system's mutable globals and their owner, sysui/: its shared
// state (g_systemUi, sysui/system_ui_state.h), the live system buttons
// (sysui/widgets/system_button_registry.h), the mouse cursor and the mascots
// (sysui/overlays/). The loading animation's thread (g_pLoadingThread) is
// started and ended by the loads and the first rendered frame.

// Every one of them back at its value when the program starts: no menu,
// confirmation, choice, cursor, mascot or registered button. For a world
// with no live object (tests between their plays); a new game (CMain::Reset)
// clears only the auto and skip flags of the shared state.
void ResetSysuiGlobals();
