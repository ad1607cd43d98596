#pragma once
#include "platform/display.h"

namespace platform::sdl {

// The monitors as SDL numbers them (0 the primary one).
class SdlDisplay final : public Display {
public:
    int32_t MonitorCount() override;
    bool GetMonitorRect(int32_t monitor, Rect& out) override;
    bool GetWorkArea(int32_t monitor, Rect& out) override;
    Rect GetVirtualScreen() override;
    bool ListModes(int32_t monitor, std::vector<DisplayMode>& out) override;
    bool GetDesktopMode(int32_t monitor, DisplayMode& out) override;
};

}  // namespace platform::sdl
