#include "sysui/system_ui.h"

// Stand-in until the gallery play list replaces it.
void PlayListClear() {}
