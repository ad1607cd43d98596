/*
 * Creates, locks and draws with surfaces whose pixels live on the graphics card. A blit first
 * tries the card, which needs a source texture and a destination with a render surface; plain
 * blits and stretches then try a scaled copy between render targets; what remains runs in the
 * software loops on memory views. The card routes build four vertices, clamp the opacity and hand
 * over to RunPasses with the family that picks the pass table. Fills and lines need no source, so
 * they ask only whether this surface has a render surface. All surfaces share one device pointer,
 * one set of registered render targets and one lock that keeps a change of target together with
 * the drawing after it.
 */
#include "graphics/d3d_surface.h"

#include <algorithm>
#include <cstdio>

#include "graphics/d3d_device.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface_support.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface_kind.h"

// Null while there is no device: Create and Lock then fail, and releasing only forgets the
// handles.
platform::RenderDevice* g_pD3DDevice = nullptr;
platform::GpuHandle g_pPixelShaderGrey = 0;
platform::GpuHandle g_pPixelShaderGreyTint = 0;
platform::GpuHandle g_pPixelShaderLighten = 0;
// Both limits start at 0, so Create refuses any positive size until they have been filled in.
int32_t g_maxTextureWidth = 0;
int32_t g_maxTextureHeight = 0;
// Holds plain pointers without owning them. Release takes a surface out, and the destructor calls
// Release, so no entry outlives its surface.
std::set<CD3DSurface*> g_renderTargets;

// The lock is built on first use, so it does not depend on the order in which globals are
// constructed. Hold it from SetRenderTarget to the end of the drawing that relies on that target,
// or another thread could switch the target in between.
CCriticalSection& D3DSequenceLock() {
    static CCriticalSection lock;
    return lock;
}

using platform::GpuFilter;
using platform::GpuFormat;
using platform::GpuHandle;
using platform::GpuLocked;
using platform::GpuPool;
using platform::GpuSurfaceDesc;

int32_t NextPowerOfTwo(int32_t n) {
    // Doubles from 1 until n is reached: 100 gives 128, 64 stays 64, and 0 or a negative n gives
    // 1. The loop stops at 1 << 30 because one more shift would overflow the signed integer, so a
    // larger n also gets 1 << 30.
    int32_t p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

CD3DSurface::~CD3DSurface() {
    // Must run before the object goes away, since it removes the raw pointer from g_renderTargets.
    // The qualified name shows that this class's own version runs.
    CD3DSurface::Release();
    m_backup.clear();
}

void CD3DSurface::RegisterRenderTarget() {
    g_renderTargets.insert(this);
}

void CD3DSurface::UnregisterRenderTarget() {
    g_renderTargets.erase(this);
}

// Drops the card resources but keeps size, kind and registration, which is what remaking them
// later needs. An open lock is dropped too: pixel pointers taken earlier are invalid afterwards,
// and a late Unlock finds a count of 0 and null pixels and does nothing.
void CD3DSurface::ReleaseDeviceResources() {
    Touch();
    if (g_pD3DDevice) {
        if (m_systemCopy) g_pD3DDevice->Release(m_systemCopy);
        if (m_renderSurface) g_pD3DDevice->Release(m_renderSurface);
        if (m_texture) g_pD3DDevice->Release(m_texture);
    }
    // The handles are zeroed even without a device, so later tests for a texture or render surface
    // see that there is none.
    m_systemCopy = m_renderSurface = m_texture = 0;
    m_pixels = nullptr;
    m_lockCount = 0;
}

void CD3DSurface::Release() {
    // Erasing a surface that was never registered does nothing, so this works for every kind and
    // may be repeated.
    UnregisterRenderTarget();
    ReleaseDeviceResources();
}

bool CD3DSurface::Create(int32_t width, int32_t height, uint32_t kind) {
    // Tested before anything is released, so a request that is too large leaves the old picture
    // usable. Past this line the old resources are gone, and a later failure leaves the new size
    // and kind without a picture.
    if (width > g_maxTextureWidth || height > g_maxTextureHeight) return false;
    ReleaseDeviceResources();
    m_textureWidth = m_textureHeight = 0;
    m_width = width;
    m_height = height;
    m_kind = kind;
    m_half = false;
    m_pitch = 0;
    if (!g_pD3DDevice || width < 1 || height < 1) return false;
    if (kind & SurfaceKind::Texture) {
        // The enclosing test is on a bit but this one is on the exact kind, so any other kind with
        // the texture bit becomes a managed texture without a render surface.
        const bool renderTexture = kind == SurfaceKind::RenderTexture;
        // The stored size is rounded up while m_width and m_height keep the request: 100 x 60 is
        // stored as 128 x 64. Pixel access and clearing work on the stored size.
        m_textureWidth = NextPowerOfTwo(width);
        m_textureHeight = NextPowerOfTwo(height);
        m_texture = g_pD3DDevice->CreateTexture(m_textureWidth, m_textureHeight, renderTexture,
                                               renderTexture ? GpuPool::Default : GpuPool::Managed);
        if (!m_texture) return false;
        if (renderTexture) {
            // The render surface is a view of the texture's own pixels, so what is drawn onto it
            // can be sampled from m_texture without a copy.
            m_renderSurface = g_pD3DDevice->GetTextureSurface(m_texture);
            if (!m_renderSurface) return false;
            RegisterRenderTarget();
            // Has to follow the assignment of m_renderSurface: DoClear picks the card clear by
            // that handle and would otherwise try to lock the pixels.
            CD3DSurface::DoClear(0);
        }
    } else if (kind == SurfaceKind::RenderTarget) {
        // A pure render target is never sampled as a texture, so it keeps the exact size with no
        // rounding.
        m_textureWidth = width;
        m_textureHeight = height;
        m_renderSurface = g_pD3DDevice->CreateRenderTarget(width, height, GpuFormat::X8R8G8B8);
        if (!m_renderSurface) return false;
        RegisterRenderTarget();
    }
    // Counted in pixels, not bytes. This is a first value; a Lock that reaches the device replaces
    // it with the real row length.
    m_pitch = m_textureWidth;
    // The clip rectangle covers the requested size, not the padding added by rounding up.
    m_clip = Rect{0, 0, width, height};
    return true;
}

bool CD3DSurface::Lock() {
    // Counts first, so a nested call returns at once and shares the pixels already mapped. Each
    // failure below takes the count back, so only a Lock that returned true may be paired with an
    // Unlock.
    if (++m_lockCount > 1) return true;
    if (!g_pD3DDevice) {
        --m_lockCount;
        return false;
    }
    GpuLocked locked;
    if (m_kind == SurfaceKind::Texture) {
        if (!m_texture || !g_pD3DDevice->Lock(m_texture, locked)) {
            --m_lockCount;
            return false;
        }
    } else if (IsRenderTargetKind()) {
        GpuSurfaceDesc desc;
        if (!m_renderSurface || !g_pD3DDevice->GetDesc(m_renderSurface, desc)) {
            --m_lockCount;
            return false;
        }
        // The target's pixels are read into a system-memory surface of the same size and format,
        // and that copy is locked instead. The whole surface is transferred on each outermost
        // lock, even if one pixel is wanted.
        m_systemCopy = g_pD3DDevice->CreateSystemSurface(desc.width, desc.height, desc.format);
        if (!m_systemCopy || !g_pD3DDevice->GetRenderTargetData(m_renderSurface, m_systemCopy) ||
            !g_pD3DDevice->Lock(m_systemCopy, locked)) {
            // Any of the three steps may have failed, so the copy is released only if it was made;
            // clearing the handle stops a later Unlock from using it.
            if (m_systemCopy) g_pD3DDevice->Release(m_systemCopy);
            m_systemCopy = 0;
            --m_lockCount;
            return false;
        }
    } else {
        // A kind with neither texture nor target counts as locked but has no pixels, which is one
        // reason why users test m_pixels after a successful Lock.
        return true;
    }
    m_pixels = locked.bits;
    // Bytes become pixels of 4 bytes: 4096 gives 1024. Rows may be longer than m_textureWidth, so
    // always step from row to row by m_pitch.
    m_pitch = locked.pitchBytes / 4;
    return true;
}

void CD3DSurface::Unlock() {
    // A call without a matching Lock leaves the count at 0 and then returns on the next line,
    // because m_pixels is null.
    if (m_lockCount > 0) --m_lockCount;
    if (m_lockCount > 0 || !m_pixels || !g_pD3DDevice) return;
    if (m_kind == SurfaceKind::Texture) {
        if (!g_pD3DDevice->Unlock(m_texture)) std::fputs("UnlockRect Failed!!\n", stderr);
    } else if (m_systemCopy) {
        // The copy is unlocked before it is sent back. The whole surface is written, changed or
        // not, so anything the card drew onto it since the lock is overwritten.
        g_pD3DDevice->Unlock(m_systemCopy);
        if (!g_pD3DDevice->UpdateSurface(m_systemCopy, m_renderSurface)) std::fputs("UpdateTexture Failed!!\n", stderr);
        g_pD3DDevice->Release(m_systemCopy);
        m_systemCopy = 0;
    }
    m_pixels = nullptr;
}

// The bounds are those of the stored texture, not of the clip rectangle or the requested width: in
// a surface 100 wide stored as 128, x = 110 is still written. On a render target each lone call
// costs a full read and write back, so put an outer Lock and Unlock around loops.
void CD3DSurface::SetPixel(int32_t x, int32_t y, Pixel32 colour) {
    if (!Lock()) return;
    Touch();
    if (m_pixels && x >= 0 && y >= 0 && x < m_textureWidth && y < m_textureHeight)
        m_pixels[x + static_cast<ptrdiff_t>(y) * m_pitch] = colour;
    Unlock();
}

// Returns 0 for a failed lock and for a point outside the stored size, so the caller cannot tell
// these from a pixel that is 0.
Pixel32 CD3DSurface::GetPixel(int32_t x, int32_t y) {
    if (!Lock()) return 0;
    Pixel32 p = 0;
    if (m_pixels && x >= 0 && y >= 0 && x < m_textureWidth && y < m_textureHeight)
        p = m_pixels[x + static_cast<ptrdiff_t>(y) * m_pitch];
    Unlock();
    return p;
}

void CD3DSurface::DoClear(Pixel32 colour) {
    if (!g_pD3DDevice) return;
    if (m_renderSurface) {
        ScopedLock sequence(D3DSequenceLock());
        // Clears only if the switch succeeded; otherwise the clear would hit whatever target was
        // set before. The target stays set afterwards, so later drawing must choose its own.
        if (g_pD3DDevice->SetRenderTarget(m_renderSurface)) g_pD3DDevice->Clear(colour);
        return;
    }
    // A texture has no target to clear: its own pixels are filled.
    if (!Lock()) return;
    if (m_pixels)
        for (int32_t y = 0; y < m_textureHeight; ++y)
            std::fill_n(m_pixels + static_cast<ptrdiff_t>(y) * m_pitch, m_textureWidth, colour);
    Unlock();
}

// --- Routing --------------------------------------------------------------

namespace {

// Swaps edges instead of moving them: 0..64 with MirrorX becomes 64..0, and the vertices built
// from it run through the picture backwards. Applying it twice cancels out, so only one step on a
// route may call it.
Rect Mirrored(Rect s, uint32_t mode) {
    if (mode & DrawMode::MirrorX) std::swap(s.left, s.right);
    if (mode & DrawMode::MirrorY) std::swap(s.top, s.bottom);
    return s;
}

// The destination may have swapped edges, so they are sorted first. Right and bottom are
// exclusive: a rectangle at 100..150 misses a clip of 0..100.
bool Misses(const Rect& d, const Rect& clip) {
    const int32_t l = std::min(d.left, d.right), r = std::max(d.left, d.right);
    const int32_t t = std::min(d.top, d.bottom), b = std::max(d.top, d.bottom);
    return r <= clip.left || l >= clip.right || b <= clip.top || t >= clip.bottom;
}

// Gives the source's own size at the new corner: x = 10 with a source of 5..25 gives 10..30. The
// sum is taken in 64 bits so that the steps in between cannot overflow.
Rect Placed(int32_t x, int32_t y, const Rect& s) {
    return Rect{x, y, static_cast<int32_t>(int64_t{x} + s.right - s.left),
                static_cast<int32_t>(int64_t{y} + s.bottom - s.top)};
}

// Only b needs the cast, since callers pass *this as a. The check is what allows CopyRenderTarget
// to static_cast its destination.
bool BothRenderTargets(const CSurface& a, const CSurface& b) {
    return (a.GetKind() & 0x10000) && (b.GetKind() & 0x10000) && dynamic_cast<const CD3DSurface*>(&b);
}

}  // namespace

// A pure render target has no texture to sample and fails here, even if the destination could be
// drawn onto.
bool CD3DSurface::CardPath(uint32_t mode, const CSurface& dst) const {
    return (m_kind & SurfaceKind::Texture) && m_texture && CanDrawOnGpu(mode, dst);
}

bool CD3DSurface::CanDrawOnGpu(uint32_t mode, const CSurface& dst) {
    const auto* card = dynamic_cast<const CD3DSurface*>(&dst);
    if (!card || !(dst.GetKind() & 0x10000) || !card->m_renderSurface || !g_pD3DDevice) return false;
    // The lighten program is not asked for here; the pass table has its own guard, NeedsLighten,
    // for rows that depend on it.
    if ((mode & DrawMode::Grey) && !g_pPixelShaderGrey) return false;
    if ((mode & DrawMode::GreyTint) && !g_pPixelShaderGreyTint) return false;
    return true;
}

// In these modes the parameter is a strength, so 300 becomes 255 and -5 becomes 0. Other modes
// keep it whole, because a pass may take it as a complete colour.
void CD3DSurface::ClampOpacity(uint32_t mode, int32_t& param) {
    switch (mode & DrawMode::ModeMask) {
        case DrawMode::Copy:
        case DrawMode::Darken:
        case DrawMode::Lighten:
        case DrawMode::Blend:
        case DrawMode::Add:
        case DrawMode::Sub:
        case DrawMode::BlendAdd: param = std::clamp(param, 0, 255); break;
        default: break;
    }
}

void CD3DSurface::CopyRenderTarget(CSurface& dst, const Rect& dstRect, const Rect& srcRect) {
    auto& target = static_cast<CD3DSurface&>(dst);
    const Rect& clip = dst.GetClipRect();
    if (clip.right <= clip.left || clip.bottom <= clip.top || !m_renderSurface || !target.m_renderSurface) return;
    // The copy is cut to the destination's clip rectangle, the source in
    // proportion, so that it never writes outside it.
    const int64_t dw = int64_t{dstRect.right} - dstRect.left, dh = int64_t{dstRect.bottom} - dstRect.top;
    // Drops empty and flipped destinations, and also keeps the divisions by dw and dh below from
    // dividing by zero.
    if (dw <= 0 || dh <= 0) return;
    const int64_t sw = int64_t{srcRect.right} - srcRect.left, sh = int64_t{srcRect.bottom} - srcRect.top;
    const int64_t l = std::max<int64_t>(dstRect.left, clip.left), r = std::min<int64_t>(dstRect.right, clip.right);
    const int64_t t = std::max<int64_t>(dstRect.top, clip.top), b = std::min<int64_t>(dstRect.bottom, clip.bottom);
    if (l >= r || t >= b) return;
    const platform::Rect d{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                           static_cast<int32_t>(b)};
    // The source is cut by the same share as the destination. With a destination of 0..200, a clip
    // starting at 50 and a source of 0..100, the left edge becomes 50 * 100 / 200 = 25. The
    // products are 64-bit so that large rectangles do not overflow.
    const platform::Rect s{static_cast<int32_t>(srcRect.left + (l - dstRect.left) * sw / dw),
                 static_cast<int32_t>(srcRect.top + (t - dstRect.top) * sh / dh),
                 static_cast<int32_t>(srcRect.left + (r - dstRect.left) * sw / dw),
                 static_cast<int32_t>(srcRect.top + (b - dstRect.top) * sh / dh)};
    // Integer division can leave no source at all: one pixel stretched over 0..100 and clipped to
    // 0..50 gives 50 * 1 / 100 = 0 for both edges, and nothing is drawn.
    if (s.left == s.right || s.top == s.bottom) return;
    ScopedLock sequence(D3DSequenceLock());
    g_pD3DDevice->SetRenderTarget(target.m_renderSurface);
    SetViewport(clip);
    // Tries the smoothest filter first and moves to a simpler one only when the card refuses the
    // call.
    if (!g_pD3DDevice->StretchRect(m_renderSurface, &s, target.m_renderSurface, &d, GpuFilter::Linear) &&
        !g_pD3DDevice->StretchRect(m_renderSurface, &s, target.m_renderSurface, &d, GpuFilter::Point))
        g_pD3DDevice->StretchRect(m_renderSurface, &s, target.m_renderSurface, &d, GpuFilter::None);
}

// The card forms of the three families, shared: vertices, the opacity
// clamp, the passes.
void CD3DSurface::StretchOnCard(PassFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                uint32_t mode, int32_t param) {
    // Rule blits draw wherever their rectangle lies; the others first skip
    // one that misses the clip rectangle.
    if (family != PassFamily::Rule && Misses(dstRect, dst.GetClipRect())) return;
    platform::GpuVertex v[4];
    // The mode is not passed on here, so any mirroring must already be in srcRect.
    BuildQuadVertices(v, dstRect, srcRect, *this);
    // Must come before the passes, which shift the parameter into the alpha byte: an unclamped 300
    // would end up as alpha 0x2C instead of 0xFF.
    ClampOpacity(mode, param);
    RunPasses(dst, family, v, mode, param);
}

bool CD3DSurface::QuadOnCard(PassFamily family, CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                             int32_t param) {
    // Decided before anything is drawn, so on false the caller can draw in software without
    // drawing twice.
    if (!CardPath(mode, dst)) return false;
    platform::GpuVertex v[4];
    // Takes the mode because the callers hand over the source rectangle without mirroring it.
    QuadVertices(v, quad, srcRect, mode);
    ClampOpacity(mode, param);
    RunPasses(dst, family, v, mode, param);
    return true;
}

bool CD3DSurface::RotatedOnCard(PassFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                                uint32_t mode, int32_t param) {
    platform::GpuVertex v[4];
    // The card test comes first, so vertices are computed only when they can be used; v is filled
    // only if RotatedVertices returns true.
    if (!CardPath(mode, dst) ||
        !RotatedVertices(v, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode))
        return false;
    ClampOpacity(mode, param);
    RunPasses(dst, family, v, mode, param);
    return true;
}

void CD3DSurface::DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) {
    // The source goes on unmirrored because DoBltStretch mirrors it; doing it here as well would
    // undo the flip.
    if (CardPath(mode, dst)) return CD3DSurface::DoBltStretch(dst, Placed(x, y, srcRect), srcRect, mode, param);
    // This copy knows neither mode nor parameter, so the mirror flags are worked into the
    // rectangle beforehand.
    if (BothRenderTargets(*this, dst)) return CopyRenderTarget(dst, Placed(x, y, srcRect), Mirrored(srcRect, mode));
    CMemorySurfaceSupport src(*this), view(dst);
    // The qualified call runs the software loop directly on the two views, without virtual
    // dispatch.
    src.CMemorySurface::DoBlt(view, x, y, srcRect, mode, param);
}

void CD3DSurface::DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                             int32_t param) {
    if (CardPath(mode, dst)) return StretchOnCard(PassFamily::Plain, dst, dstRect, Mirrored(srcRect, mode), mode, param);
    if (BothRenderTargets(*this, dst)) return CopyRenderTarget(dst, dstRect, srcRect);
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoBltStretch(view, dstRect, srcRect, mode, param);
}

void CD3DSurface::DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    // There is no render target copy to fall back on here, as that copy handles only upright
    // rectangles.
    if (QuadOnCard(PassFamily::Plain, dst, quad, srcRect, mode, param)) return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoBltQuad(view, quad, srcRect, mode, param);
}

void CD3DSurface::DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                            int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
                            int32_t param) {
    // Without this shortcut an unrotated blit would miss the card: RotatedVertices returns false
    // when all angles are 0, and the software rotation would run instead.
    if (angleZ == 0 && angleY == 0 && angleX == 0) return BltStretch(dst, dstRect, srcRect, mode, param);
    if (RotatedOnCard(PassFamily::Plain, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param))
        return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoBltRotate(view, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

void CD3DSurface::DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                           int32_t param) {
    if (CardPath(mode, dst)) return CD3DSurface::DoAlphaBltStretch(dst, Placed(x, y, srcRect), srcRect, mode, param);
    // Two render targets get no scaled copy here, because it would ignore the alpha mode; a source
    // without a texture is drawn in software.
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoAlphaBlt(view, x, y, srcRect, mode, param);
}

void CD3DSurface::DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                                  int32_t param) {
    if (CardPath(mode, dst)) return StretchOnCard(PassFamily::Alpha, dst, dstRect, Mirrored(srcRect, mode), mode, param);
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoAlphaBltStretch(view, dstRect, srcRect, mode, param);
}

void CD3DSurface::DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    if (QuadOnCard(PassFamily::Alpha, dst, quad, srcRect, mode, param)) return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoAlphaBltQuad(view, quad, srcRect, mode, param);
}

void CD3DSurface::DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                                 int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
                                 int32_t param) {
    // As in DoBltRotate, zero angles go to the stretch so that the card can still draw them.
    if (angleZ == 0 && angleY == 0 && angleX == 0) return AlphaBltStretch(dst, dstRect, srcRect, mode, param);
    if (RotatedOnCard(PassFamily::Alpha, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param))
        return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoAlphaBltRotate(view, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

// Off the card a rule blit keeps its rule: the unscaled rule loops draw it
// (the scaled software form would draw the picture plainly).
void CD3DSurface::DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) {
    if (CardPath(mode, dst)) return CD3DSurface::DoRuleBltStretch(dst, Placed(x, y, srcRect), srcRect, mode, param);
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoRuleBlt(view, x, y, srcRect, mode, param);
}

void CD3DSurface::DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                                 int32_t param) {
    // The source rectangle is passed as given, not through Mirrored as in the plain and alpha
    // families.
    if (CardPath(mode, dst)) return StretchOnCard(PassFamily::Rule, dst, dstRect, srcRect, mode, param);
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoRuleBltStretch(view, dstRect, srcRect, mode, param);
}

void CD3DSurface::DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    if (QuadOnCard(PassFamily::Rule, dst, quad, srcRect, mode, param)) return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoRuleBltQuad(view, quad, srcRect, mode, param);
}

void CD3DSurface::DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                                int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
                                int32_t param) {
    // Zero angles take the stretch route here too, since the card's rotation declines them.
    if (angleZ == 0 && angleY == 0 && angleX == 0) return RuleBltStretch(dst, dstRect, srcRect, mode, param);
    if (RotatedOnCard(PassFamily::Rule, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param))
        return;
    CMemorySurfaceSupport src(*this), view(dst);
    src.CMemorySurface::DoRuleBltRotate(view, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

// --- Fills and lines --------------------------------------------------------

void CD3DSurface::DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                           uint32_t mode, int32_t param) {
    // Caps the upper end only, in every mode and for both routes: 300 becomes 255, while -5 passes
    // through unchanged.
    param = std::min(param, 255);
    // The kind alone is not enough: after ReleaseDeviceResources it still says render target
    // although the surface is gone.
    if (IsRenderTargetKind() && m_renderSurface) return CardFill(left, top, right, bottom, colour, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoFillRect(left, top, right, bottom, colour, mode, param);
}

void CD3DSurface::DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode,
                       int32_t param) {
    if (IsRenderTargetKind() && m_renderSurface)
        return CardLine(PassFamily::Line, x0, y0, x1, y1, colour, colour, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoLine(x0, y0, x1, y1, colour, mode, param);
}

void CD3DSurface::DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0, Pixel32 colour1,
                        uint32_t mode, int32_t param) {
    if (IsRenderTargetKind() && m_renderSurface)
        return CardLine(PassFamily::Line2, x0, y0, x1, y1, colour0, colour1, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoLine2(x0, y0, x1, y1, colour0, colour1, mode, param);
}

void CD3DSurface::DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode, int32_t param) {
    // The card has no special case for level lines, so this is a line with equal y at both ends;
    // the software route keeps its own loop.
    if (IsRenderTargetKind() && m_renderSurface) return CD3DSurface::DoLine(x0, y, x1, y, colour, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoHLine(x0, x1, y, colour, mode, param);
}

void CD3DSurface::DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) {
    if (IsRenderTargetKind() && m_renderSurface) return CD3DSurface::DoLine(x, y0, x, y1, colour, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoVLine(x, y0, y1, colour, mode, param);
}

void CD3DSurface::DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                         int32_t param) {
    // Colour0 belongs to the x0 end and colour1 to the x1 end, so swapping the ends means swapping
    // the colours as well.
    if (IsRenderTargetKind() && m_renderSurface) return CD3DSurface::DoLine2(x0, y, x1, y, colour0, colour1, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoHLine2(x0, x1, y, colour0, colour1, mode, param);
}

void CD3DSurface::DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                         int32_t param) {
    if (IsRenderTargetKind() && m_renderSurface) return CD3DSurface::DoLine2(x, y0, x, y1, colour0, colour1, mode, param);
    CMemorySurfaceSupport view(*this);
    view.CMemorySurface::DoVLine2(x, y0, y1, colour0, colour1, mode, param);
}
