#include "graphics/d3d_draw.h"

#include "graphics/frame_recorder.h"

#include <algorithm>
#include <vector>

#include "graphics/d3d_device.h"
#include "graphics/d3d_surface.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface_kind.h"
#include "platform/window.h"

using platform::GpuBlend;
using platform::GpuFilter;
using platform::GpuOp;
using platform::GpuProgram;
using platform::GpuResult;
using platform::GpuState;

namespace {

// The device must take the blends and stage operations the modes use, keep
// texture alpha, take textures that are not square, hold 2048-pixel sides and
// have 100 MiB for textures.
constexpr uint32_t kNeededBlends = platform::GpuBlendCap(GpuBlend::One) | platform::GpuBlendCap(GpuBlend::SrcColor) |
                                   platform::GpuBlendCap(GpuBlend::SrcAlpha) |
                                   platform::GpuBlendCap(GpuBlend::InvSrcAlpha) |
                                   platform::GpuBlendCap(GpuBlend::InvDestColor);
constexpr uint32_t kNeededOps = platform::GpuOpCap(GpuOp::SelectArg1) | platform::GpuOpCap(GpuOp::SelectArg2) |
                                platform::GpuOpCap(GpuOp::Modulate) | platform::GpuOpCap(GpuOp::Add);
constexpr uint64_t kNeededTextureMemory = uint64_t{100} << 20;

// Copies of the registry, since making a surface again may change it.
std::vector<CD3DSurface*> RenderTargets() {
    return std::vector<CD3DSurface*>(g_renderTargets.begin(), g_renderTargets.end());
}

}  // namespace

// The screen surface holds card resources and goes before the device.
CD3DDraw::~CD3DDraw() {
    m_screen.reset();
    CD3DDraw::Release();
}

bool CD3DDraw::ClientSize(int32_t& width, int32_t& height) const {
    width = m_width;
    height = m_height;
    if (m_window && (!m_window->GetClientSize(width, height) || width < 1 || height < 1)) {
        width = m_width;
        height = m_height;
        return false;
    }
    return true;
}

void CD3DDraw::SetDeviceStates() {
    m_device->SetState(GpuState::CullMode, static_cast<uint32_t>(platform::GpuCull::None));
    m_device->SetState(GpuState::SpecularEnable, 1);
    SetFilter(true);
}

bool CD3DDraw::Init(platform::Window* window, bool fullScreen, int32_t width, int32_t height, bool) {
    m_window = window;
    m_width = width;
    m_height = height;
    if (fullScreen) EnterFullScreen();
    ClientSize(m_backWidth, m_backHeight);
    m_device = platform::CreateRenderDevice(window, m_backWidth, m_backHeight);
    if (!m_device) return false;
    SetDeviceStates();
    const platform::GpuCaps caps = m_device->GetCaps();
    if (caps.pixelProgramVersion >= 0x0100) {
        const GpuProgram programs[3] = {GpuProgram::Grey, GpuProgram::GreyTint, GpuProgram::Lighten};
        for (int i = 0; i < 3; ++i) m_programs[i] = m_device->CreatePixelProgram(platform::GpuProgramText(programs[i]));
    }
    m_screen = std::make_unique<CD3DSurface>();
    g_pD3DDevice = m_device.get();
    g_pPixelShaderGrey = m_programs[0];
    g_pPixelShaderGreyTint = m_programs[1];
    g_pPixelShaderLighten = m_programs[2];
    g_maxTextureWidth = caps.maxTextureWidth;
    g_maxTextureHeight = caps.maxTextureHeight;
    // Without a screen surface no frame could be shown: the software
    // back-end had better take over.
    if (!m_screen->Create(width, height, SurfaceKind::RenderTarget)) return false;
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->Clear(0xFF000000);
    return true;
}

void CD3DDraw::Release() {
    if (m_device) {
        for (platform::GpuHandle& program : m_programs) {
            if (program) m_device->Release(program);
            program = 0;
        }
    }
    if (m_device && g_pD3DDevice == m_device.get()) {
        g_pD3DDevice = nullptr;
        g_pPixelShaderGrey = g_pPixelShaderGreyTint = g_pPixelShaderLighten = 0;
        g_maxTextureWidth = g_maxTextureHeight = 0;
    }
    m_device.reset();
}

bool CD3DDraw::CheckHardware() {
    auto* draw = dynamic_cast<CD3DDraw*>(g_pDraw);
    if (!draw || !draw->m_device) return false;
    const platform::GpuCaps caps = draw->m_device->GetCaps();
    if (caps.maxTextureWidth < 2048 || caps.maxTextureHeight < 2048) return false;
    if ((caps.srcBlendCaps & kNeededBlends) != kNeededBlends || (caps.destBlendCaps & kNeededBlends) != kNeededBlends)
        return false;
    if ((caps.textureOpCaps & kNeededOps) != kNeededOps) return false;
    if (!(caps.textureCaps & platform::GpuTextureCaps::Alpha) || (caps.textureCaps & platform::GpuTextureCaps::SquareOnly))
        return false;
    return (draw->m_device->GetAvailableTextureMemory() & ~uint64_t{0xFFFFF}) >= kNeededTextureMemory;
}

// A device may refuse a filter; the copy falls back to the plainer ones.
bool CD3DDraw::CopyToBack(platform::GpuHandle from, const platform::Rect& src, platform::GpuHandle back,
                          const platform::Rect& dst) {
    return m_device->StretchRect(from, &src, back, &dst, GpuFilter::Linear) ||
           m_device->StretchRect(from, &src, back, &dst, GpuFilter::Point) ||
           m_device->StretchRect(from, &src, back, &dst, GpuFilter::None);
}

bool CD3DDraw::Show(const Rect* dstRect, const Rect* srcRect, const std::vector<Rect>* changed) {
    if (!m_device) return false;
    ScopedLock sequence(D3DSequenceLock());
    // A device that is not working is brought back first; this present
    // shows nothing.
    if (m_device->TestCooperativeLevel() != GpuResult::Ok) {
        RestoreDevice();
        return false;
    }
    // A client area that changed size since the last reset gets a back
    // buffer of its size first, so the picture is not cut or misplaced.
    int32_t width = 0, height = 0;
    if (!ClientSize(width, height)) return false;
    if ((width != m_backWidth || height != m_backHeight) && !RestoreDevice()) return false;
    auto* screen = static_cast<CD3DSurface*>(m_screen.get());
    const platform::GpuHandle back = m_device->GetBackBuffer();
    if (!screen || !screen->GetRenderSurface()) return false;
    platform::Rect src{0, 0, m_width, m_height}, dst{0, 0, m_backWidth, m_backHeight};
    if (srcRect) src = platform::Rect{srcRect->left, srcRect->top, srcRect->right, srcRect->bottom};
    if (dstRect) dst = platform::Rect{dstRect->left, dstRect->top, dstRect->right, dstRect->bottom};
    const platform::GpuHandle from = screen->GetRenderSurface();
    const Rect srcArea{src.left, src.top, src.right, src.bottom}, dstArea{dst.left, dst.top, dst.right, dst.bottom};
    const bool unscaled = src.Width() == dst.Width() && src.Height() == dst.Height();
    if (changed && unscaled && m_backValid && srcArea == m_backSrc && dstArea == m_backDst) {
        // One pixel of the screen to one of the back buffer: the copy of the
        // changed parts is the whole copy's there, and the rest stands.
        m_parts.clear();
        for (const Rect& c : *changed) {
            const platform::Rect part{std::max(src.left, c.left), std::max(src.top, c.top),
                                      std::min(src.right, c.right), std::min(src.bottom, c.bottom)};
            if (part.IsEmpty()) continue;
            const platform::Rect onBack{part.left - src.left + dst.left, part.top - src.top + dst.top,
                                        part.right - src.left + dst.left, part.bottom - src.top + dst.top};
            if (!CopyToBack(from, part, back, onBack)) {
                m_backValid = false;
                return false;
            }
            m_parts.push_back(onBack);
        }
        return m_device->PresentChanged(m_parts) == GpuResult::Ok;
    }
    // Only a back buffer that took the whole copy can take parts later.
    m_backValid = CopyToBack(from, src, back, dst);
    m_backSrc = srcArea;
    m_backDst = dstArea;
    return m_device->Present() == GpuResult::Ok;
}

void CD3DDraw::PresentStretch(const Rect& dstRect, const Rect& srcRect) {
    m_lastShown = Show(&dstRect, &srcRect);
}

void CD3DDraw::PresentChanged(const Rect& dstRect, const Rect& srcRect, const std::vector<Rect>& changed) {
    m_lastShown = Show(&dstRect, &srcRect, &changed);
}

void CD3DDraw::Present() {
    m_lastShown = Show(nullptr, nullptr);
}

bool CD3DDraw::BeginScene() {
    if (m_sceneDepth++ != 0 || !m_device || m_device->TestCooperativeLevel() != GpuResult::Ok) return false;
    return m_device->BeginScene();
}

bool CD3DDraw::EndScene() {
    if (--m_sceneDepth != 0 || !m_device || m_device->TestCooperativeLevel() != GpuResult::Ok) return false;
    return m_device->EndScene();
}

bool CD3DDraw::RestoreDevice() {
    ScopedLock sequence(D3DSequenceLock());
    if (!m_device || m_device->TestCooperativeLevel() == GpuResult::DeviceLost) return false;
    BackupRenderTargets();
    m_backValid = false;
    for (CD3DSurface* surface : RenderTargets()) surface->ReleaseDeviceResources();
    ClientSize(m_backWidth, m_backHeight);
    if (m_device->Reset(m_backWidth, m_backHeight) != GpuResult::Ok) return false;
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->Clear(0);
    for (CD3DSurface* surface : RenderTargets()) surface->Create(surface->GetWidth(), surface->GetHeight(), surface->GetKind());
    RestoreRenderTargets();
    SetDeviceStates();
    return true;
}

void CD3DDraw::BackupRenderTargets() {
    for (CD3DSurface* surface : RenderTargets()) {
        if (surface == m_screen.get() || !surface->Backup().empty()) continue;
        // A surface that cannot be read (the device is lost) keeps no backup.
        if (!surface->ReadPixelsToVector(surface->Backup(), nullptr)) surface->Backup().clear();
    }
}

void CD3DDraw::RestoreRenderTargets() {
    for (CD3DSurface* surface : RenderTargets()) {
        if (surface == m_screen.get() || surface->Backup().empty()) continue;
        surface->WritePixelsFromVector(surface->Backup(), nullptr);
        surface->Backup().clear();
    }
}

void CD3DDraw::SetFilter(bool linear) {
    // Kept drawings would run under the new filter.
    if (CFrameRecorder* recorder = CFrameRecorder::Active()) recorder->Stop();
    if (!m_device) return;
    const auto filter = static_cast<uint32_t>(linear ? GpuFilter::Linear : GpuFilter::None);
    m_device->SetState(GpuState::MagFilter, filter);
    m_device->SetState(GpuState::MinFilter, filter);
}
