#pragma once
#include "sysui/bars/play_bar.h"

// The bar of normal play at the bottom edge: its pin, hiding the windows,
// the voice again, the back step, the backlog, auto and skip mode, the next
// choice and the three menus. It rises from below the screen as it fades in.
class CControlBar : public CPlayBar {
public:
    CControlBar();
};
