#pragma once
#include <cstdint>

#include "scene/object.h"

// The screen frozen behind the system menus: the composed frame with its
// screen-wide effects, taken once and drawn unchanged until the menu's
// background kills it. While it lives the scene behind stands still.
class CSnap : public CObject {
public:
    CSnap();

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
};

// Ends a running transition (its out fill still applies) and a frozen
// screen, settles the scene and freezes it anew in SnapHandle.
void StartScreenSnap();
