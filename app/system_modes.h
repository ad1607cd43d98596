#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// Helpers of the system-mode machine that the menus, start-up, shutdown and
// the hot keys use (main_modes.cpp).

// The mode the play returns to from a hidden window, a menu or a question:
// play while a choice is open, else the auto or skip mode the player
// started, else play.
SystemMode ResumedMode();

// Whether the leading characters (the first RevealCheckCount of the
// character table) reveal a name: the first of them with that voice switch
// decides by its NameRevealed flag; none of them, yes. The colour groups'
// twin is IsNameRevealedByColorGroup (core/text_color_groups.h).
bool IsNameRevealedByVoiceSwitch(int32_t key);

// Pauses the music's stream when music plays.
void PauseBGM();

// Empties the rewind history and the per-object history lists.
void ClearHistoryRings();
