/*
 * Returns the shared interface state to its defaults and empties the button registry and the
 * cursor and mascot handles.
 */
#include "sysui/sysui_globals.h"

#include "sysui/overlays/mascot.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/system_button_registry.h"

void ResetSysuiGlobals() {
    g_systemUi = SystemUiState{};
    SystemButtonRegistry.clear();
    MouseCursorHandle.Reset();
    for (CObjectHandle& h : MascotHandles) h.Reset();
}
