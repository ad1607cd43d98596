#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace platform {

class Window;

// A drawing device for 32-bit pictures: textures sampled by pre-transformed
// triangles, render targets drawn onto, a back buffer shown in a window. It
// offers what the card back-end of the engine uses and nothing more; every
// resource is a handle, 0 meaning none.
//
// Every call is safe from two threads (the loading animation draws and
// presents from its own thread while the main thread makes textures); the
// device serialises them.

using GpuHandle = uint32_t;

enum class GpuResult : int32_t { Ok, DeviceLost, DeviceNotReset, Failed };

// Where a resource lives: Default resources are lost with the device and
// must all be released before a reset; Managed ones survive it; System ones
// are plain memory for reading render targets back.
enum class GpuPool : int32_t { Default, Managed, System };

// A8R8G8B8 keeps alpha; X8R8G8B8 reads back alpha 0xFF.
enum class GpuFormat : int32_t { A8R8G8B8, X8R8G8B8 };

enum class GpuFilter : uint32_t { None, Point, Linear };

enum class GpuBlend : uint32_t { Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestColor, InvDestColor };

// Arguments and operations of the alpha of texture stage 0. Its colour is
// always texture colour x diffuse colour; a stage without a texture gives
// the diffuse colour and alpha whatever its arguments say.
enum class GpuArg : uint32_t { Texture, Diffuse };
enum class GpuOp : uint32_t { SelectArg1, SelectArg2, Modulate, Add };

enum class GpuCull : uint32_t { None, Clockwise, CounterClockwise };

// The states a draw reads, each one 32-bit value.
enum class GpuState : int32_t {
    AlphaBlendEnable,  // 0 or 1
    SrcBlend,          // GpuBlend
    DestBlend,         // GpuBlend
    CullMode,          // GpuCull
    SpecularEnable,    // 0 or 1: the specular colour is added after texturing
    AlphaArg1,         // GpuArg
    AlphaArg2,         // GpuArg
    AlphaOp,           // GpuOp
    MagFilter,         // GpuFilter
    MinFilter,         // GpuFilter
    Count
};

enum class GpuPrimitive : int32_t { TriangleStrip, LineList, PointList };

// A pre-transformed vertex: screen position with reciprocal w, diffuse and
// specular colours 0xAARRGGBB, one texture coordinate pair. Pixel centres
// lie on whole coordinates.
struct GpuVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    uint32_t diffuse = 0xFFFFFFFF;
    uint32_t specular = 0xFF000000;
    float u = 0, v = 0;
};
static_assert(sizeof(GpuVertex) == 32);

struct GpuViewport {
    int32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

struct GpuLocked {
    uint32_t* bits = nullptr;
    int32_t pitchBytes = 0;
};

struct GpuSurfaceDesc {
    int32_t width = 0, height = 0;
    GpuFormat format = GpuFormat::A8R8G8B8;
    GpuPool pool = GpuPool::Default;
};

// Capability bits.
constexpr uint32_t GpuBlendCap(GpuBlend b) {
    return 1u << static_cast<uint32_t>(b);
}
constexpr uint32_t GpuOpCap(GpuOp op) {
    return 1u << static_cast<uint32_t>(op);
}
struct GpuTextureCaps {
    static constexpr uint32_t Alpha = 0x1;       // textures keep alpha
    static constexpr uint32_t SquareOnly = 0x2;  // width must equal height
    static constexpr uint32_t Pow2 = 0x4;        // sizes must be powers of two
};

struct GpuCaps {
    int32_t maxTextureWidth = 0;
    int32_t maxTextureHeight = 0;
    uint32_t srcBlendCaps = 0;
    uint32_t destBlendCaps = 0;
    uint32_t textureOpCaps = 0;
    uint32_t textureCaps = 0;
    // major << 8 | minor; 0 without pixel programs.
    uint32_t pixelProgramVersion = 0;
};

// The pixel programs the device knows, by their text.
enum class GpuProgram : int32_t { None, Grey, GreyTint, Lighten };
std::string_view GpuProgramText(GpuProgram program);

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual GpuCaps GetCaps() = 0;
    virtual uint64_t GetAvailableTextureMemory() = 0;
    // Ok, DeviceLost (nothing can be done yet) or DeviceNotReset (Reset
    // would bring it back).
    virtual GpuResult TestCooperativeLevel() = 0;
    // A new back buffer of the given size, cleared to black; fails while any
    // Default resource is held or the device is still lost. States go back
    // to their defaults.
    virtual GpuResult Reset(int32_t backWidth, int32_t backHeight) = 0;

    // A texture of one level (sampling uses no smaller ones); renderTarget
    // makes its level a render target too (Default pool only).
    virtual GpuHandle CreateTexture(int32_t width, int32_t height, bool renderTarget, GpuPool pool) = 0;
    // The level of a texture as a surface; released on its own.
    virtual GpuHandle GetTextureSurface(GpuHandle texture) = 0;
    virtual GpuHandle CreateRenderTarget(int32_t width, int32_t height, GpuFormat format) = 0;
    virtual GpuHandle CreateSystemSurface(int32_t width, int32_t height, GpuFormat format) = 0;
    // The back buffer as a surface, held by the device (no release).
    virtual GpuHandle GetBackBuffer() = 0;
    virtual void Release(GpuHandle handle) = 0;
    virtual bool GetDesc(GpuHandle surfaceOrTexture, GpuSurfaceDesc& desc) = 0;

    // Managed textures, system surfaces and render targets lock; a texture's
    // handle locks its level.
    virtual bool Lock(GpuHandle surfaceOrTexture, GpuLocked& locked) = 0;
    virtual bool Unlock(GpuHandle surfaceOrTexture) = 0;
    // Copies of equal size between a render target and a system surface.
    virtual bool GetRenderTargetData(GpuHandle renderTarget, GpuHandle system) = 0;
    virtual bool UpdateSurface(GpuHandle system, GpuHandle renderTarget) = 0;
    // Scales a rectangle of one render-target surface into another (null:
    // whole surfaces). A source rectangle with its edges swapped mirrors.
    // Rectangles must lie inside their surfaces.
    virtual bool StretchRect(GpuHandle src, const Rect* srcRect, GpuHandle dst, const Rect* dstRect,
                             GpuFilter filter) = 0;

    // Also makes the viewport the whole target.
    virtual bool SetRenderTarget(GpuHandle surface) = 0;
    virtual GpuHandle GetRenderTarget() = 0;
    virtual bool SetViewport(const GpuViewport& viewport) = 0;
    virtual GpuViewport GetViewport() = 0;
    // The viewport of the render target filled with the colour.
    virtual bool Clear(uint32_t colour) = 0;

    virtual bool SetTexture(GpuHandle texture) = 0;
    virtual uint32_t GetState(GpuState state) = 0;
    virtual void SetState(GpuState state, uint32_t value) = 0;
    // Null for a text the device does not know or without pixel programs.
    virtual GpuHandle CreatePixelProgram(std::string_view text) = 0;
    virtual bool SetPixelProgram(GpuHandle program) = 0;
    virtual bool SetPixelProgramConstant(int32_t index, const std::array<float, 4>& value) = 0;

    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    // Triangle strips of count vertices, line lists of count / 2 lines and
    // point lists of count points, clipped to the viewport.
    virtual bool Draw(GpuPrimitive primitive, const GpuVertex* vertices, int32_t count) = 0;
    // Shows the back buffer in the window.
    virtual GpuResult Present() = 0;
    // Present, told that only the `changed` rectangles of the back buffer
    // differ from what the last present showed; a device may show just them.
    virtual GpuResult PresentChanged(const std::vector<Rect>& changed) {
        (void)changed;
        return Present();
    }
};

// The device of a window; without one it draws but shows nothing. Null when
// the device cannot be made.
std::unique_ptr<RenderDevice> CreateRenderDevice(Window* window, int32_t backWidth, int32_t backHeight);

using RenderDeviceFactory = std::function<std::unique_ptr<RenderDevice>(Window*, int32_t, int32_t)>;
// Replaces the device maker (tests install their own); an empty factory
// puts the software device back.
void SetRenderDeviceFactory(RenderDeviceFactory factory);

}  // namespace platform
