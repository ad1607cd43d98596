#pragma once
#include <cstdint>

#include "audio/system_sounds.h"

// Small operations beside the player's settings that the main game object
// and the menus share; the sound volume and the system sounds are the
// sound folder's.

// Starts the loading animation before long work, when the player wants it
// and none runs yet.
void StartLoadingThread();
