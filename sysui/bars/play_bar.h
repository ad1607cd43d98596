#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"
#include "sysui/bars/bar_rules.h"

// The control, auto, skip and save bars: hidden (state 5) at the screen's
// edge until the pointer enters their band, the focus moves into them or
// the player pins them, and shown (state 2) while that lasts and their
// moment allows them. They live from one LoadSystem to the next and are
// never killed by their own update.
class CPlayBar : public CBar {
public:
    void Update() override;
    // The focus moved into the bar: it stays open until the focus leaves, when
    // the moment allows it.
    void Activate() override;

    // The focus left the bar: it closes unless it is pinned.
    void CloseUnlessPinned();
    // Flips the player's pin of the bar; the new value.
    int32_t TogglePin();
    bool IsPinned() const;

    PlayBar Which() const { return which_; }
    // Set by the focus, cleared by the next use of the mouse.
    uint8_t keepOpen = 0;

protected:
    CPlayBar(PlayBar which, int32_t row);

private:
    // The bar's place for this frame's counter.
    void Place();
    // The focus is on one of this bar's buttons.
    bool HoldsFocus() const;

    PlayBar which_;
};
