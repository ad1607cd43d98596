#include "sysui/system_ui.h"

// Stand-in until the configuration menu comes: without it there is no label
// to show a new value.
void RefreshConfigLabel(int32_t label) {
    (void)label;
}
