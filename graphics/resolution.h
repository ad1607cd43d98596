#pragma once
#include <cstdint>
#include <vector>

#include "core/base.h"
#include "platform/display_mode.h"

namespace platform {
class Window;
}

// The display mode for a game of width x height in exclusive full screen:
// among the modes at the desktop's depth that hold the game, the one with
// the least room to spare (width + height over the game's); on a tie the one
// listed first. The refresh rate plays no part. -1 when none holds it.
int32_t ChooseDisplayMode(const std::vector<platform::DisplayMode>& modes, int32_t width,
                          int32_t height, int32_t bitsPerPixel);

// The desktop's bits per pixel on a monitor; 0 when it cannot be read.
int32_t GetDesktopBitsPerPixel(int32_t monitor);

// Exclusive full screen for as long as it lives: made, it switches the
// window's monitor to the mode ChooseDisplayMode picks; destroyed, it puts
// the desktop mode back. A switch that fails leaves the desktop as it was,
// and destruction then changes nothing.
//
// The window must outlive it.
class CResolution : public CBase {
public:
    CResolution(platform::Window* window, int32_t width, int32_t height);
    ~CResolution() override;
    CResolution(const CResolution&) = delete;
    CResolution& operator=(const CResolution&) = delete;

    bool ChangeMode(platform::Window* window, int32_t width, int32_t height);
    void RestoreMode();

    // The display runs in the changed mode.
    bool IsChanged() const { return m_changed; }
    // The monitor the mode was changed on, and the mode.
    int32_t GetMonitor() const { return m_monitor; }
    const platform::DisplayMode& GetMode() const { return m_mode; }

private:
    platform::Window* m_window = nullptr;
    int32_t m_monitor = -1;
    platform::DisplayMode m_mode;
    bool m_changed = false;
};
