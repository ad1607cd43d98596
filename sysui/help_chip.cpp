#include "sysui/help_chip.h"

// Stand-in until the help balloons replace it.
void CloseHelpChip() {}
