#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// The scene and event replays the gallery hands to the main script, and the
// gallery's opening from it.

// Loads the scene-replay script entry (scene) or the event-replay entry of
// the game definition and passes the list entry's value of SceneListTable
// or EventListTable as the bank's first argument, the others left out.
// False, with nothing changed, for an index outside the list or a script
// that does not load.
bool StartGalleryReplay(bool scene, int32_t listIndex);
// Creates the gallery in that mode and makes the main script wait for it.
void OpenGallery(SystemMode mode);
