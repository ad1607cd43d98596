#pragma once
#include "scene/object.h"

// The sprite cursor of the game; its number selects the cursor style.
//
// Stand-in until the mouse cursor replaces it: it draws nothing. Its members
// stay in the header for the main game object's start-up to create it.
class CMouseCursor : public CObject {};

inline CObjectHandle MouseCursorHandle;
