#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The picture viewer's bar at the bottom edge: back to the list, previous,
// next, its pin and the slideshow's speed. It rises while the pointer is in
// the bottom band, while the keys' focus is in it or while it is pinned
// (BarPinFlags [4]), and only while the gallery shows its viewer; once it
// has sunk away, a focus left on one of its buttons is dropped.
class CSlideshowBar : public CBar {
public:
    CSlideshowBar();

    void Update() override;
    // The focus came into the bar: it stays up.
    void Activate() override;
    // The focus left: it sinks unless pinned.
    void Retract();

    bool KeepsOpen() const { return keepOpen_ != 0; }

private:
    bool PointerInside() const;

    uint8_t keepOpen_ = 0;
};
