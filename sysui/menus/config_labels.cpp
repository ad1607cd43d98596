/*
 * Passes redraw requests for one label or for the whole label table on to the configuration menu,
 * which is looked up afresh through its shared handle on every call.
 */
#include "core/definition_tables.h"
#include "sysui/menus/config_menu.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"

namespace {

CConfigMenu* OpenConfigMenu() { return static_cast<CConfigMenu*>(g_systemUi.ConfigMenuHandle.Get()); }

}  // namespace

void RefreshConfigLabel(int32_t label) {
    if (CConfigMenu* menu = OpenConfigMenu()) menu->RefreshString(label);
}

void RefreshConfigLabels() {
    CConfigMenu* menu = OpenConfigMenu();
    if (!menu) return;
    for (size_t row = 0; row < ConfigLabelTable.size(); ++row) menu->RefreshString(static_cast<int32_t>(row));
}
