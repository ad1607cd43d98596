#pragma once
#include <cstdint>

#include "scene/object_handle.h"

// The scene's singleton objects and numbered object slots, as the frame, the
// scripts and the system see them; a handle is empty while no such object
// lives.

// The running screen transition.
inline CObjectHandle TransitionHandle;
// The frozen screen shown alone while a system menu is open.
inline CObjectHandle SnapHandle;
// The event picture shown full screen.
inline CObjectHandle VisualHandle;
// The spawners of the speed lines and the radial lines.
inline CObjectHandle SpeedLineManagerHandle;
inline CObjectHandle RadialLineManagerHandle;

// Numbered slots of the scripts' objects.
inline constexpr int32_t kScriptObjectSlots = 1000;
inline constexpr int32_t kObjectGroupSlots = 100;
inline constexpr int32_t kStandSlots = 100;
inline constexpr int32_t kBufferSlots = 100;
inline CObjectHandle ScriptObjectHandles[kScriptObjectSlots];
inline CObjectHandle ObjectGroupHandles[kObjectGroupSlots];
inline CObjectHandle StandHandles[kStandSlots];
inline CObjectHandle BufferHandles[kBufferSlots];

// An out transition left the screen filled, black (0) or white (0xFFFFFF).
inline uint8_t ScreenFilled = 0;
inline int32_t ScreenFillColour = 0;
