#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/draw.h"
#include "platform/presenter.h"

// The software back-end: frames are composed into a memory screen surface
// and shown through the window's presenter, which stretches them into the
// client area. Stretching samples the nearest pixel, which keeps the hard
// edges of the game's pixel art; SetFilter does not change it.
class CDIBDraw final : public CDraw {
public:
    CDIBDraw() = default;
    ~CDIBDraw() override;

    // False when the screen surface or the window's presenter cannot be
    // made. Without a window the back-end draws but shows nothing.
    bool Init(platform::Window* window, bool fullScreen, int32_t width, int32_t height,
              bool unused) override;
    void PresentStretch(const Rect& dstRect, const Rect& srcRect) override;
    void PresentChanged(const Rect& dstRect, const Rect& srcRect, const std::vector<Rect>& changed) override;
    void PresentPart(int32_t x, int32_t y, const Rect& srcRect) override;
    void PresentAt(int32_t x, int32_t y) override;
    // The whole screen surface at the client area's top-left, unscaled; it
    // leaves a clear request pending.
    void Present() override;
    // The next stretched, partial or placed present paints the whole client
    // area black before the frame.
    bool RestoreDevice() override;

    bool IsClearRequested();

private:
    // Shows srcRect of the screen surface in dstRect of the client area.
    void Show(const Rect& srcRect, const Rect& dstRect, bool honourClear,
              const std::vector<Rect>* changed = nullptr);

    std::unique_ptr<platform::Presenter> m_presenter;
    bool m_clearRequest = false;  // under m_lock
    std::vector<platform::Rect> m_parts;  // Show's, kept for their room
};
