#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/draw.h"
#include "platform/render_device.h"

// The card back-end: frames are composed into a render target of the game's
// size, which every present scales into the back buffer of the window's
// client size. Its device state (vertex colours, specular on, no culling,
// linear sampling) is what every card surface relies on. After a device loss
// it releases the render targets, resets the device and makes them again,
// writing back the render textures saved while the device still worked.
class CD3DDraw final : public CDraw {
public:
    CD3DDraw() = default;
    ~CD3DDraw() override;

    // False when no device can be made. Without a window the device draws
    // but shows nothing.
    bool Init(platform::Window* window, bool fullScreen, int32_t width, int32_t height, bool unused) override;
    void Release() override;
    void PresentStretch(const Rect& dstRect, const Rect& srcRect) override;
    void PresentChanged(const Rect& dstRect, const Rect& srcRect, const std::vector<Rect>& changed) override;
    void Present() override;
    bool BeginScene() override;
    bool EndScene() override;
    bool RestoreDevice() override;
    void BackupRenderTargets() override;
    void RestoreRenderTargets() override;
    void SetFilter(bool linear) override;

    // Whether the device of g_pDraw (a card back-end) can run the game.
    static bool CheckHardware();

    platform::RenderDevice* GetDevice() const { return m_device.get(); }
    // The result of the last present, for the loop and tests.
    bool LastPresentShown() const { return m_lastShown; }

private:
    void SetDeviceStates();
    // Scales srcRect of the screen into dstRect of the back buffer and shows
    // it; false when nothing was shown.
    // With `changed`, a present unscaled where the last one was scales and
    // shows only that part: the back buffer holds the rest.
    bool Show(const Rect* dstRect, const Rect* srcRect, const std::vector<Rect>* changed = nullptr);
    bool CopyToBack(platform::GpuHandle from, const platform::Rect& src, platform::GpuHandle back,
                    const platform::Rect& dst);
    bool ClientSize(int32_t& width, int32_t& height) const;

    std::unique_ptr<platform::RenderDevice> m_device;
    platform::GpuHandle m_programs[3] = {};
    int32_t m_sceneDepth = 0;
    int32_t m_backWidth = 0;
    int32_t m_backHeight = 0;
    bool m_lastShown = false;
    // The rectangles of the last whole present; m_backValid while the back
    // buffer still holds its picture.
    bool m_backValid = false;
    Rect m_backSrc, m_backDst;
    std::vector<platform::Rect> m_parts;  // Show's, kept for their room
};
