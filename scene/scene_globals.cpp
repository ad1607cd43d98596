/*
 * Puts the scene's handles, screen fill and shake offsets back to their starting values and
 * empties the script object registry, which holds raw pointers, so clearing it deletes no object.
 */
#include "scene/scene_globals.h"

#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/shake_offset.h"

void ResetSceneGlobals() {
    for (CObjectHandle* h : {&TransitionHandle, &SnapHandle, &VisualHandle, &SpeedLineManagerHandle,
                             &RadialLineManagerHandle}) {
        h->Reset();
    }
    for (CObjectHandle& h : ScriptObjectHandles) h.Reset();
    for (CObjectHandle& h : ObjectGroupHandles) h.Reset();
    for (CObjectHandle& h : StandHandles) h.Reset();
    for (CObjectHandle& h : BufferHandles) h.Reset();
    ScreenFilled = 0;
    ScreenFillColour = 0;
    ScriptObjectRegistry.clear();
    ShakeOffset = {};
    WindowShakeOffset = {};
}
