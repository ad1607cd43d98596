#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The quick configuration bar at the bottom-left: the screen mode, the
// read-only skip, four sliders (text speed, window opacity, voice wait,
// master volume) and its own switch. It slides in from the left edge,
// slowing as it arrives, and is drawn opaque. It opens when the pointer
// enters it and stays open while a slider of it is dragged past its edge.
class CQuickConfigBar : public CBar {
public:
    CQuickConfigBar();

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Slides out; the focus on one of its buttons goes.
    void Close() override;
    // The focus moved into the bar: it stays open until the focus leaves.
    void Activate() override;

    // Slides in.
    void Open();
    // The focus left the bar: it slides out.
    void Dismiss();

    uint8_t keepOpen = 0;
};
