#include "graphics/draw.h"

#include "graphics/resolution.h"
#include "graphics/surface.h"

CDraw* g_pDraw = nullptr;
CSurface* g_pScreen = nullptr;

CDraw::CDraw() = default;

// The screen surface goes first, then the display mode returns to the
// desktop's.
CDraw::~CDraw() {
    m_screen.reset();
    m_resolution.reset();
}

void CDraw::PresentStretch(const Rect&, const Rect&) {
    Present();
}

void CDraw::PresentPart(int32_t, int32_t, const Rect&) {
    Present();
}

void CDraw::PresentAt(int32_t, int32_t) {
    Present();
}

// A mode change that failed is kept all the same: the game then runs in a
// window-sized full screen, and leaving it changes nothing.
void CDraw::EnterFullScreen() {
    if (m_resolution) return;
    BackupRenderTargets();
    m_resolution = std::make_unique<CResolution>(m_window, m_width, m_height);
}

void CDraw::LeaveFullScreen() {
    BackupRenderTargets();
    m_resolution.reset();
}
