#include <cstdlib>
#include <cstring>

#include "app/main.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"

// Stand-in until the scripts' object commands arrive, then removed: with
// VEMRA_START_SCENE=1 in the environment (only the program test sets it) the
// game starts on its background and both standing characters, the screen
// slowly zooming in and warming, so that a capture shows them composed.
void CMain::BuildStartScene() {
    const char* on = std::getenv("VEMRA_START_SCENE");
    if (!on || std::strcmp(on, "1") != 0 || !g_pObjectManager) return;
    const struct {
        int32_t number;
        const char* picture;  // empty: CG table entry 0
        int32_t x, y;
    } parts[] = {{0, "", 0, 0}, {10, "stand_a.png", 100, 80}, {11, "stand_b.png", 460, 80}};
    for (const auto& p : parts) {
        CScriptObject* o = *p.picture == '\0'
                               ? new CScriptObject(p.number, CScriptObject::CGEntry{0}, 0, 0, 0, 0, 0, p.x, p.y)
                               : new CScriptObject(p.number, p.picture, p.x, p.y, 0, 0, 0, 0, 0);
        ScriptObjectHandles[p.number] = g_pObjectManager->Add(o);
    }
    SetScreenZoom(300, 300, 300, 400, 300);
    SetScreenTone(9, 255, 300, 225, 190);
}
