#include "graphics/dib_draw.h"

#include "graphics/dib_surface.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface_kind.h"
#include "platform/window.h"

namespace {

platform::Rect ToPlatform(const Rect& r) {
    return platform::Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// The presenter belongs to the window's renderer and goes before the screen
// surface it shows.
CDIBDraw::~CDIBDraw() {
    m_presenter.reset();
}

bool CDIBDraw::Init(platform::Window* window, bool fullScreen, int32_t width, int32_t height,
                    bool) {
    m_window = window;
    m_width = width;
    m_height = height;
    if (fullScreen) EnterFullScreen();
    m_screen = std::make_unique<CDIBSurface>();
    if (!m_screen->Create(width, height, SurfaceKind::Texture)) return false;
    if (window) {
        m_presenter = window->CreatePresenter(width, height);
        if (!m_presenter) return false;
    }
    return true;
}

// The presenter paints the whole client area on every present, the part
// outside the picture black, so a pending clear request only has to be
// taken off. A plain Present (the movie player's) leaves it pending for the
// next frame of the game.
void CDIBDraw::Show(const Rect& srcRect, const Rect& dstRect, bool honourClear, const std::vector<Rect>* changed) {
    ScopedLock lock(m_lock);
    // A requested clear paints the whole client, not a part.
    if (m_clearRequest) changed = nullptr;
    if (honourClear) m_clearRequest = false;
    if (!m_presenter || !m_screen || !m_screen->PixelsToRead()) return;
    std::vector<platform::Rect>& parts = m_parts;
    parts.clear();
    if (changed)
        for (const Rect& r : *changed) parts.push_back(ToPlatform(r));
    m_presenter->Present(m_screen->PixelsToRead(), m_screen->GetPitch(), ToPlatform(srcRect),
                         ToPlatform(dstRect), platform::StretchFilter::Nearest, changed ? &parts : nullptr);
}

void CDIBDraw::PresentChanged(const Rect& dstRect, const Rect& srcRect, const std::vector<Rect>& changed) {
    Show(srcRect, dstRect, true, &changed);
}

void CDIBDraw::PresentStretch(const Rect& dstRect, const Rect& srcRect) {
    Show(srcRect, dstRect, true);
}

void CDIBDraw::PresentPart(int32_t x, int32_t y, const Rect& srcRect) {
    const auto right = static_cast<int32_t>(int64_t{x} + srcRect.right - srcRect.left);
    const auto bottom = static_cast<int32_t>(int64_t{y} + srcRect.bottom - srcRect.top);
    Show(srcRect, Rect{x, y, right, bottom}, true);
}

void CDIBDraw::PresentAt(int32_t x, int32_t y) {
    const auto right = static_cast<int32_t>(int64_t{x} + m_width);
    const auto bottom = static_cast<int32_t>(int64_t{y} + m_height);
    Show(Rect{0, 0, m_width, m_height}, Rect{x, y, right, bottom}, true);
}

void CDIBDraw::Present() {
    Show(Rect{0, 0, m_width, m_height}, Rect{0, 0, m_width, m_height}, false);
}

bool CDIBDraw::RestoreDevice() {
    ScopedLock lock(m_lock);
    m_clearRequest = true;
    return true;
}

bool CDIBDraw::IsClearRequested() {
    ScopedLock lock(m_lock);
    return m_clearRequest;
}
