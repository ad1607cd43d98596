#pragma once
#include <cstdint>

#include "scene/object.h"

// The scene's singleton objects as the frame and the scripts see them.
//
// Stand-in until the transitions and the visual pictures replace it: nothing
// creates these objects yet, so every handle stays empty.

// The running screen transition.
inline CObjectHandle TransitionHandle;
// The frozen picture shown behind the system menus.
inline CObjectHandle SnapHandle;
// The event picture shown.
inline CObjectHandle VisualHandle;
// An out transition left the screen filled, black (0) or white (0xFFFFFF).
inline uint8_t ScreenFilled = 0;
inline int32_t ScreenFillColour = 0;
