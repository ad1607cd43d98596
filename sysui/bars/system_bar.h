#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The bar of an open save, load or config menu at the bottom edge: back to
// the title, leave the game, close the menu. Made when the menu has opened;
// it rises in as it fades in, and once closed sinks away and goes.
class CSystemBar : public CBar {
public:
    CSystemBar();

    void Update() override;
    void Close() override;
};
