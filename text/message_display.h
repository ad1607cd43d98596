#pragma once
#include <cstdint>

#include "scene/object.h"

// The message logic's services to the rest of the game. The per-frame
// advance is the main game object's (CMain::UpdateMessage).

// Show or hide the message display, the per-layer windows and the choice
// menu, and run the show or hide hook script (script/script_hooks.cpp).
void ShowGameWindows();
void HideGameWindows();

// The text block of the page on screen; a click wait lasts while it exists.
//
// Stand-in until the message display replaces it: no text block exists yet.
inline CObjectHandle MessageTextHandle;

// Close the speaker's name text or name window when one is shown.
void CloseNameText();
void CloseNameWindow();

// Height of the face picture, set at start-up and read by the backlog.
inline int32_t g_faceImageHeight = 0;
