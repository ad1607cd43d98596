#pragma once
#include "sysui/bars/bar.h"

// The gallery's tab bar at the top edge, with a tab per mode (pictures,
// music, scenes, events, characters). It comes down from above the edge
// while it fades in, and closing only sends it back up: it lives as long
// as the gallery, which opens it again with Open.
class CExtraModeBar : public CBar {
public:
    CExtraModeBar();

    void Update() override;
    void Close() override;
    void Open();
};
