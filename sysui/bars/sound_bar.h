#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The gallery's bar at the bottom edge: view the picture, the music's
// previous, play, next and stop, and leaving the gallery. It lives hidden
// and rises in while the gallery shows it.
class CSoundBar : public CBar {
public:
    CSoundBar();

    void Update() override;
    // Sinks away; the bar stays, hidden.
    void Close() override;
    void Open();
};
