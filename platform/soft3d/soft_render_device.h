/*
 * Declares a render device that works in software and names its textures, surfaces and pixel
 * programs by handle. The three kinds live in one table, where a kind field tells them apart. The
 * current target, texture and program are remembered as handles, not pointers, beside the
 * viewport, states and constants set between draws. Two flags hold the lost and not-reset
 * conditions.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/presenter.h"
#include "platform/render_device.h"
#include "platform/soft3d/soft_raster.h"

namespace platform::soft3d {

// What the device reports about itself; tests make weaker devices.
struct SoftDeviceOptions {
    // A test can change one field of these caps and keep the rest as DefaultCaps gives them.
    GpuCaps caps = DefaultCaps();
    uint64_t textureMemory = uint64_t{256} << 20;

    static GpuCaps DefaultCaps();
};

// The render device drawn in software: deterministic, headless unless given
// a window, whose presenter then shows the back buffer. One recursive lock
// covers every call. A lost device (LoseDevice) draws and presents nothing
// until it is regained and reset, as a graphics card lost to another
// program would.
class SoftRenderDevice final : public RenderDevice {
public:
    // The options are held by value in options_, so the default temporary need not outlive the
    // call.
    SoftRenderDevice(Window* window, int32_t backWidth, int32_t backHeight,
                     const SoftDeviceOptions& options = SoftDeviceOptions{});
    ~SoftRenderDevice() override;

    // The device goes lost (TestCooperativeLevel says DeviceLost), and with
    // RegainDevice comes back needing a reset (DeviceNotReset).
    void LoseDevice();
    void RegainDevice();
    size_t ResourceCount();

    GpuCaps GetCaps() override;
    uint64_t GetAvailableTextureMemory() override;
    GpuResult TestCooperativeLevel() override;
    GpuResult Reset(int32_t backWidth, int32_t backHeight) override;
    GpuHandle CreateTexture(int32_t width, int32_t height, bool renderTarget, GpuPool pool) override;
    GpuHandle GetTextureSurface(GpuHandle texture) override;
    GpuHandle CreateRenderTarget(int32_t width, int32_t height, GpuFormat format) override;
    GpuHandle CreateSystemSurface(int32_t width, int32_t height, GpuFormat format) override;
    GpuHandle GetBackBuffer() override;
    void Release(GpuHandle handle) override;
    bool GetDesc(GpuHandle handle, GpuSurfaceDesc& desc) override;
    bool Lock(GpuHandle handle, GpuLocked& locked) override;
    bool Unlock(GpuHandle handle) override;
    bool GetRenderTargetData(GpuHandle renderTarget, GpuHandle system) override;
    bool UpdateSurface(GpuHandle system, GpuHandle renderTarget) override;
    bool StretchRect(GpuHandle src, const Rect* srcRect, GpuHandle dst, const Rect* dstRect,
                     GpuFilter filter) override;
    bool SetRenderTarget(GpuHandle surface) override;
    GpuHandle GetRenderTarget() override;
    bool SetViewport(const GpuViewport& viewport) override;
    GpuViewport GetViewport() override;
    bool Clear(uint32_t colour) override;
    bool SetTexture(GpuHandle texture) override;
    uint32_t GetState(GpuState state) override;
    void SetState(GpuState state, uint32_t value) override;
    GpuHandle CreatePixelProgram(std::string_view text) override;
    bool SetPixelProgram(GpuHandle program) override;
    bool SetPixelProgramConstant(int32_t index, const std::array<float, 4>& value) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool Draw(GpuPrimitive primitive, const GpuVertex* vertices, int32_t count) override;
    GpuResult Present() override;
    GpuResult PresentChanged(const std::vector<Rect>& changed) override;

private:
    // Takes a pointer where PresentChanged takes a reference, so it can also be called with no
    // list.
    GpuResult PresentPart(const std::vector<Rect>* changed);
    enum class Kind { Texture, Surface, Program };
    // The image is shared: copying a Resource copies the reference and not the pixels, which live
    // until the last holder lets go.
    struct Resource {
        Kind kind = Kind::Surface;
        GpuPool pool = GpuPool::Default;
        bool renderTarget = false;
        bool locked = false;
        std::shared_ptr<Image> image;
        GpuProgram program = GpuProgram::None;
    };

    GpuHandle Add(Resource resource);
    // The pointer leads into resources_. Adding entries leaves it valid, but it must not be used
    // once its own entry is erased.
    Resource* Find(GpuHandle handle);
    Resource* FindImage(GpuHandle handle);
    void ResetStates();
    // Being const, it cannot lock mutex_, which is not mutable, so any lock it needs is the
    // caller's.
    bool SizeAllowed(int32_t width, int32_t height) const;
    void MakeBackBuffer(int32_t width, int32_t height);

    std::recursive_mutex mutex_;
    Window* window_;
    SoftDeviceOptions options_;
    std::unique_ptr<Presenter> presenter_;
    std::unordered_map<GpuHandle, Resource> resources_;
    // Numbering starts at 1, so the first handle differs from the 0 that the handle fields below
    // start with.
    GpuHandle next_ = 1;
    GpuHandle backBuffer_ = 0;
    GpuHandle renderTarget_ = 0;
    GpuHandle texture_ = 0;
    GpuHandle program_ = 0;
    GpuViewport viewport_;
    // One slot per state, indexed by the enum's value; Count itself is one past the last slot.
    std::array<uint32_t, static_cast<size_t>(GpuState::Count)> states_{};
    // Eight registers of four floats, so a valid index runs from 0 to 7.
    std::array<float, 4> constants_[8] = {};
    bool lost_ = false;
    bool notReset_ = false;
    bool inScene_ = false;
};

}  // namespace platform::soft3d
