#pragma once

// The scene's mutable globals and their owner, scene/: the singleton handles,
// the numbered object slots and the screen fill (scene/scene_handles.h), the
// registry of live script objects (scene/script_object.h) and this frame's
// shake (scene/shake_offset.h). The caches and the object manager
// (g_pAnimeManager, g_pObjectManager) are the main game object's start-up
// and shutdown's.

// Every one of them back at its value when the program starts: no handle
// holds an object, nothing is registered, the screen is not filled. For a
// world with no live object (tests between their plays); a new game resets
// none of them (CMain::Reset).
void ResetSceneGlobals();
