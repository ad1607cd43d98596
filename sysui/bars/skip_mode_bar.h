#pragma once
#include "sysui/bars/play_bar.h"

// The bar of skip mode at the bottom edge: its pin, the stop and the skip
// speed. It rises from below the screen.
class CSkipModeBar : public CPlayBar {
public:
    CSkipModeBar();
};
