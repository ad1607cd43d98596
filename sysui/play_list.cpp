#include "sysui/play_list.h"

// Stand-in until the gallery play list replaces it.
void PlayListClear() {}
