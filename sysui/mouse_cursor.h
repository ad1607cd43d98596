#pragma once
#include "scene/object.h"

// The sprite cursor of the game; its number selects the cursor style.
//
// Stand-in until the mouse cursor replaces it: it draws nothing.
class CMouseCursor : public CObject {};

inline CObjectHandle MouseCursorHandle;
