#pragma once
#include <cstdint>

class CMain;

// The player's system as the main game object runs it each frame.

// The system input of one frame: sliders, key capture, scroll drag, wheel,
// hot keys, focus moves and the activation of buttons.
void UpdateSystemInput(CMain& main);

// Carries out the command of a system button.
void ExecuteSystemCommand(CMain& main, int32_t buttonId);

// Closes every open menu object; no menu is open afterwards.
void CloseSystemMenu(CMain& main);

// Drops the focused button, closes the help balloon and ends drags.
void ClearFocus(CMain& main);

// Refreshes the help balloon of the hovered save slot.
void RefreshHoveredChip(CMain& main);
