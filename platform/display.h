#pragma once
#include <cstdint>
#include <vector>

#include "platform/display_mode.h"
#include "platform/rect.h"

namespace platform {

// The monitors of the desktop, in desktop coordinates. Monitor 0 is the
// primary one. Choosing a mode for exclusive full screen is the caller's
// business; this only tells what there is.
class Display {
public:
    virtual ~Display() = default;

    virtual int32_t MonitorCount() = 0;
    // The whole monitor and the part of it that panels and docks leave free.
    virtual bool GetMonitorRect(int32_t monitor, Rect& out) = 0;
    virtual bool GetWorkArea(int32_t monitor, Rect& out) = 0;
    // The bounding rectangle of all monitors; empty without any.
    virtual Rect GetVirtualScreen() = 0;
    // Every mode the monitor offers, in the order the system lists them.
    virtual bool ListModes(int32_t monitor, std::vector<DisplayMode>& out) = 0;
    // The mode the desktop runs in (the one a mode switch returns to).
    virtual bool GetDesktopMode(int32_t monitor, DisplayMode& out) = 0;
};

// Until a windowing implementation is installed there are no monitors.
Display& GetDisplay();
void SetDisplay(Display* display);

}  // namespace platform
