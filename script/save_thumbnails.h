#pragma once
#include "graphics/surface_manager.h"

// The current frame as the save list shows it: the scene itself (not an
// open menu's frozen screen) with the screen-wide effects at the current
// scroll, the event picture as its small "T_" picture, scaled to the game's
// small and large thumbnail sizes (area-averaged when the player wants
// smooth thumbnails). False, with both left null, when no surface can be
// made.
bool MakeThumbnails(SharedSurface& small, SharedSurface& large);
