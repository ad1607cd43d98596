#pragma once
#include "sysui/bars/play_bar.h"

// The bar at the right edge over the save slots of the play: its arrows
// that page the list and its pin. It slides in from the edge; the slots
// follow it while they stand in it.
class CSaveBar : public CPlayBar {
public:
    CSaveBar();
};
