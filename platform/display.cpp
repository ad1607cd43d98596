/*
 * Answers every query as a desktop without monitors until SetDisplay installs a real one, and does
 * so again after null is passed.
 */
#include "platform/display.h"

namespace platform {
namespace {

class NoDisplay final : public Display {
public:
    int32_t MonitorCount() override { return 0; }
    bool GetMonitorRect(int32_t, Rect&) override { return false; }
    bool GetWorkArea(int32_t, Rect&) override { return false; }
    Rect GetVirtualScreen() override { return {}; }
    bool ListModes(int32_t, std::vector<DisplayMode>& out) override {
        // Cleared even on failure, so a reused list does not keep another monitor's modes.
        out.clear();
        return false;
    }
    bool GetDesktopMode(int32_t, DisplayMode&) override { return false; }
};

NoDisplay g_noDisplay;
Display* g_display = &g_noDisplay;

}  // namespace

Display& GetDisplay() { return *g_display; }
void SetDisplay(Display* display) { g_display = display ? display : &g_noDisplay; }

}  // namespace platform
