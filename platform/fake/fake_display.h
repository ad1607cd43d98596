/*
 * Answers display queries from a list of monitors that the test fills and may change at any time.
 * An index outside the list makes a query return false, and an empty list behaves like a desktop
 * without monitors.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// Monitors given by the test.
class FakeDisplay final : public Display {
public:
    struct Monitor {
        Rect rect, workArea;
        DisplayMode desktop;
        std::vector<DisplayMode> modes;
    };

    int32_t MonitorCount() override { return static_cast<int32_t>(monitors.size()); }
    bool GetMonitorRect(int32_t m, Rect& out) override {
        if (!Valid(m)) return false;
        out = monitors[m].rect;
        return true;
    }
    bool GetWorkArea(int32_t m, Rect& out) override {
        if (!Valid(m)) return false;
        out = monitors[m].workArea;
        return true;
    }
    Rect GetVirtualScreen() override {
        Rect r;
        bool first = true;
        for (const Monitor& m : monitors) {
            // Starts from the first monitor so that the default rectangle takes no part in the
            // union. Monitors {0, 0, 1920, 1080} and {-1280, 0, 0, 1024} give {-1280, 0, 1920,
            // 1080}.
            if (first) r = m.rect;
            r.left = std::min(r.left, m.rect.left);
            r.top = std::min(r.top, m.rect.top);
            r.right = std::max(r.right, m.rect.right);
            r.bottom = std::max(r.bottom, m.rect.bottom);
            first = false;
        }
        return r;
    }
    bool ListModes(int32_t m, std::vector<DisplayMode>& out) override {
        // Emptied before the index is checked, as NoDisplay does; the rectangle and desktop mode
        // queries leave out untouched on failure.
        out.clear();
        if (!Valid(m)) return false;
        out = monitors[m].modes;
        return true;
    }
    bool GetDesktopMode(int32_t m, DisplayMode& out) override {
        if (!Valid(m)) return false;
        out = monitors[m].desktop;
        return true;
    }

    std::vector<Monitor> monitors;

private:
    bool Valid(int32_t m) const { return m >= 0 && m < static_cast<int32_t>(monitors.size()); }
};

using ScopedFakeDisplay = ScopedFake<FakeDisplay, &SetDisplay>;

}  // namespace platform
