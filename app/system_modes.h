#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// Helpers of the system-mode machine that the menus, start-up, shutdown and
// the hot keys use (main_modes.cpp).

// The mode the play returns to from a hidden window, a menu or a question:
// play while a choice is open, else the auto or skip mode the player
// started, else play.
SystemMode ResumedMode();

// A menu or the choice menu is still fading in or out: the backlog screen
// or a visible save slot opening or closing, the configuration menu not yet
// (or no longer) shown, the choice menu opening or closing.
bool IsMenuInTransition();

// Whether the leading characters (the first RevealCheckCount of the
// character table) reveal a name: the first of them with that voice switch
// or colour group decides by its NameRevealed flag; none of them, yes.
bool IsNameRevealedByVoiceSwitch(int32_t key);
bool IsNameRevealedByColorGroup(int32_t key);

// Pauses the music's stream when music plays.
void PauseBGM();

// Empties the rewind history and the per-object history lists.
void ClearHistoryRings();
