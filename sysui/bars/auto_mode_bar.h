#pragma once
#include "sysui/bars/play_bar.h"

// The bar of auto mode, at the bottom edge in the control bar's place: its
// pin, the stop and the auto speed. It rises from below the screen.
class CAutoModeBar : public CPlayBar {
public:
    CAutoModeBar();
};
