#include "sysui/system_ui.h"

// Stand-in until the save list's detail box comes: a focused slot shows no
// detail, and the balloon open before goes as the detail's would replace it.
void ShowSaveInfo(CObject* slot, int32_t placement) {
    (void)slot, (void)placement;
    CloseHelpChip();
}
