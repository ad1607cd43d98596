#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base.h"
#include "core/critical_section.h"
#include "graphics/rect.h"

class CResolution;
class CSurface;

namespace platform {
class Window;
}

// A draw back-end: it owns the game-size screen surface that every frame is
// composed into, puts it into the window, brackets drawing in scenes and
// switches the display mode for exclusive full screen. One exists, in
// g_pDraw, its screen surface in g_pScreen.
//
// The main thread and, while the main thread loads, the loading animation's
// thread draw and present through it; presenting is safe from both.
class CDraw : public CBase {
public:
    CDraw();
    ~CDraw() override;
    CDraw(const CDraw&) = delete;
    CDraw& operator=(const CDraw&) = delete;

    // The window is presented into and must outlive the back-end (leaving
    // exclusive full screen goes through it). The last flag is not read.
    virtual bool Init(platform::Window* window, bool fullScreen, int32_t width, int32_t height,
                      bool unused) = 0;
    virtual void Release() {}
    // The source rectangle of the screen surface stretched into the
    // destination rectangle of the client area.
    virtual void PresentStretch(const Rect& dstRect, const Rect& srcRect);
    // PresentStretch, told that only the `changed` rectangles of the screen
    // differ from the last present's frame (shown in the same place): a
    // back-end may show just them.
    virtual void PresentChanged(const Rect& dstRect, const Rect& srcRect, const std::vector<Rect>& changed) {
        (void)changed;
        PresentStretch(dstRect, srcRect);
    }
    virtual void PresentPart(int32_t x, int32_t y, const Rect& srcRect);
    virtual void PresentAt(int32_t x, int32_t y);
    virtual void Present() = 0;
    // Exclusive full screen at the game's size; a second call while in it
    // changes nothing.
    virtual void EnterFullScreen();
    virtual void LeaveFullScreen();
    virtual void WaitFrame() {}
    virtual bool BeginScene() { return true; }
    virtual bool EndScene() { return true; }
    virtual bool RestoreDevice() { return true; }
    virtual void BackupRenderTargets() {}
    virtual void RestoreRenderTargets() {}
    virtual void SetFilter(bool) {}
    virtual int32_t GetWidth() const { return m_width; }
    virtual int32_t GetHeight() const { return m_height; }

    CSurface* GetScreen() const { return m_screen.get(); }
    // Null outside exclusive full screen.
    CResolution* GetResolution() const { return m_resolution.get(); }
    platform::Window* GetWindow() const { return m_window; }
    CCriticalSection& GetLock() { return m_lock; }

protected:
    std::unique_ptr<CSurface> m_screen;
    std::unique_ptr<CResolution> m_resolution;
    CCriticalSection m_lock;
    platform::Window* m_window = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

extern CDraw* g_pDraw;
extern CSurface* g_pScreen;
