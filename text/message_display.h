#pragma once
#include <cstdint>

class CMain;

// The message logic as the main game object and the scene use it.

// Once per logic frame, before the skip passes: typing, the auto-mode timer,
// skip pacing, voice and click waits and the page advance.
void UpdateMessage(CMain& main);

// Show or hide the message display, the per-layer windows and the choice
// menu, and run the show or hide hook script.
void ShowGameWindows(CMain& main);
void HideGameWindows(CMain& main);

// Close the speaker's name text or name window when one is shown.
//
// Stand-ins until the message windows replace them. Their bodies stay in the
// header because the transitions below this folder call them.
inline void CloseNameText() {}
inline void CloseNameWindow() {}

// Height of the face picture, set at start-up and read by the backlog.
inline int32_t g_faceImageHeight = 0;
