/*
 * Switches a monitor to a display mode that fits the game and later gives the desktop back.
 * ChangeMode lists the monitor's modes, lets ChooseDisplayMode pick among those at the desktop's
 * depth and hands the pick to the window. Only a switch that succeeds sets m_changed, the flag on
 * which RestoreMode and so the destructor act.
 */
#include "graphics/resolution.h"

#include "platform/display.h"
#include "platform/window.h"

int32_t ChooseDisplayMode(const std::vector<platform::DisplayMode>& modes, int32_t width,
                          int32_t height, int32_t bitsPerPixel) {
    int32_t chosen = -1;
    int64_t least = 0;
    for (size_t i = 0; i < modes.size(); ++i) {
        const platform::DisplayMode& m = modes[i];
        if (m.width < width || m.height < height || m.bitsPerPixel != bitsPerPixel) continue;
        // 800 x 600 for a 640 x 480 game spares 280. The strict comparison below keeps the earlier
        // mode on a tie.
        const int64_t spare = int64_t{m.width} + m.height - width - height;
        if (chosen < 0 || spare < least) {
            chosen = static_cast<int32_t>(i);
            least = spare;
        }
    }
    return chosen;
}

int32_t GetDesktopBitsPerPixel(int32_t monitor) {
    platform::DisplayMode desktop;
    return platform::GetDisplay().GetDesktopMode(monitor, desktop) ? desktop.bitsPerPixel : 0;
}

CResolution::CResolution(platform::Window* window, int32_t width, int32_t height) {
    ChangeMode(window, width, height);
}

CResolution::~CResolution() {
    RestoreMode();
}

// Other programs' windows belong to the window system: a mode switch here
// neither records nor moves them.
bool CResolution::ChangeMode(platform::Window* window, int32_t width, int32_t height) {
    if (!window) return false;
    m_window = window;
    m_monitor = window->MonitorIndex();
    std::vector<platform::DisplayMode> modes;
    if (!platform::GetDisplay().ListModes(m_monitor, modes)) return false;
    const int32_t index =
        ChooseDisplayMode(modes, width, height, GetDesktopBitsPerPixel(m_monitor));
    if (index < 0) return false;
    if (!window->SetFullScreen(platform::FullScreenMode::Exclusive, &modes[index])) return false;
    m_mode = modes[index];
    m_changed = true;
    return true;
}

void CResolution::RestoreMode() {
    // m_changed implies a window that is not null, and clearing it makes a second call harmless.
    if (!m_changed) return;
    m_window->SetFullScreen(platform::FullScreenMode::Off, nullptr);
    m_changed = false;
}
