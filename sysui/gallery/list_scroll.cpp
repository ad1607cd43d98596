#include "sysui/commands/system_command_table.h"
#include "sysui/system_ui.h"

// Stand-in until the gallery comes: its lists follow the scroll bar in
// CExtraMode::ScrollList, which takes over this body. Without a gallery
// open there is no list to follow.
void ScrollGalleryList(int32_t direction) {
    if (!g_systemUi.ExtraModeHandle) return;
    (void)direction;
    LogNotBuiltYet("the gallery's list scroll");
}
