/*
 * Keeps images and pixel programs in a table keyed by handle and draws into the images on the
 * processor. Setters check and store bindings, states and the viewport; Draw gathers them into a
 * DrawState and hands it to the rasterizer, and PresentPart passes the back buffer to the window's
 * presenter. One recursive mutex guards this shared state. After LoseDevice, the order back to
 * work is RegainDevice, release of the default-pool images, then Reset; while the device is lost,
 * Draw, Clear and StretchRect report success without touching a pixel.
 */
#include "platform/soft3d/soft_render_device.h"

#include <algorithm>
#include <cmath>

#include "platform/window.h"

namespace platform::soft3d {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Bounds back buffers and system surfaces whatever the options say. For textures and render
// targets it is just the default, since SizeAllowed reads the caps in the options.
constexpr int32_t kMaxSide = 4096;

// Edges may come swapped, which is how StretchRect asks for a mirrored source, so they are sorted
// before the test: left 10 and right 4 in a width of 12 are checked as 4 to 10 and pass. A
// rectangle without area fails.
bool Inside(const Rect& r, int32_t width, int32_t height) {
    const int32_t l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
    const int32_t t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    return l >= 0 && t >= 0 && rr <= width && b <= height && rr > l && b > t;
}

// Packs as 0x00RRGGBB and drops the fourth component. Clamping comes first so that a channel
// cannot spill into its neighbour; 0.5 becomes 127.5 and rounds to 128, so {1, 0.5, 0} gives
// 0xFF8000.
uint32_t ConstantColour(const std::array<float, 4>& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c[0]) << 16 | ch(c[1]) << 8 | ch(c[2]);
}

}  // namespace

GpuCaps SoftDeviceOptions::DefaultCaps() {
    GpuCaps caps;
    caps.maxTextureWidth = kMaxSide;
    caps.maxTextureHeight = kMaxSide;
    // Bit b stands for the blend factor whose enum value is b. A factor added after InvDestColor
    // would not be announced until this bound moves.
    for (uint32_t b = 0; b <= static_cast<uint32_t>(GpuBlend::InvDestColor); ++b) {
        caps.srcBlendCaps |= 1u << b;
        caps.destBlendCaps |= 1u << b;
    }
    caps.textureOpCaps = GpuOpCap(GpuOp::SelectArg1) | GpuOpCap(GpuOp::SelectArg2) | GpuOpCap(GpuOp::Modulate) |
                         GpuOpCap(GpuOp::Add);
    caps.textureCaps = GpuTextureCaps::Alpha;
    // CreatePixelProgram refuses every text when the caps hold less than this value, so options
    // with a lower one turn programs off.
    caps.pixelProgramVersion = 0x0100;
    return caps;
}

SoftRenderDevice::SoftRenderDevice(Window* window, int32_t backWidth, int32_t backHeight,
                                   const SoftDeviceOptions& options)
    : window_(window), options_(options) {
    // The back buffer has to exist before ResetStates, which looks it up with at() to size the
    // viewport and would throw without it.
    MakeBackBuffer(backWidth, backHeight);
    ResetStates();
}

SoftRenderDevice::~SoftRenderDevice() = default;

// A size out of range is clamped, not refused: a width of 0 gives 1. The new buffer gets a new
// handle, so one fetched earlier through GetBackBuffer is dead afterwards.
void SoftRenderDevice::MakeBackBuffer(int32_t width, int32_t height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto image = std::make_shared<Image>();
    image->Allocate(width, height, GpuFormat::X8R8G8B8, 0xFF000000u);
    if (backBuffer_) resources_.erase(backBuffer_);
    Resource r;
    r.renderTarget = true;
    r.image = std::move(image);
    backBuffer_ = Add(std::move(r));
    renderTarget_ = backBuffer_;
    // The presenter is kept while its frame size still fits. Otherwise the old one is destroyed
    // before the window is asked for another, so that the two do not exist side by side. Without a
    // window there is none, and PresentPart allows for that.
    if (window_ && (!presenter_ || presenter_->FrameWidth() != width || presenter_->FrameHeight() != height)) {
        presenter_.reset();
        presenter_ = window_->CreatePresenter(width, height);
    }
}

// Puts states and bindings back and opens the viewport to the whole back buffer. The pixel program
// constants are not touched and keep their values.
void SoftRenderDevice::ResetStates() {
    states_.fill(0);
    states_[static_cast<size_t>(GpuState::SrcBlend)] = static_cast<uint32_t>(GpuBlend::One);
    states_[static_cast<size_t>(GpuState::DestBlend)] = static_cast<uint32_t>(GpuBlend::Zero);
    states_[static_cast<size_t>(GpuState::CullMode)] = static_cast<uint32_t>(GpuCull::CounterClockwise);
    states_[static_cast<size_t>(GpuState::AlphaArg1)] = static_cast<uint32_t>(GpuArg::Texture);
    states_[static_cast<size_t>(GpuState::AlphaArg2)] = static_cast<uint32_t>(GpuArg::Diffuse);
    states_[static_cast<size_t>(GpuState::AlphaOp)] = static_cast<uint32_t>(GpuOp::SelectArg1);
    states_[static_cast<size_t>(GpuState::MagFilter)] = static_cast<uint32_t>(GpuFilter::Point);
    states_[static_cast<size_t>(GpuState::MinFilter)] = static_cast<uint32_t>(GpuFilter::Point);
    texture_ = 0;
    program_ = 0;
    renderTarget_ = backBuffer_;
    const Image& back = *resources_.at(backBuffer_).image;
    viewport_ = GpuViewport{0, 0, back.width, back.height, 0, 1};
}

GpuHandle SoftRenderDevice::Add(Resource resource) {
    // The counter only moves forward, so a stale handle finds nothing instead of naming a newer
    // resource. Creating calls return 0 for failure, and the setters take 0 as unbind.
    const GpuHandle handle = next_++;
    resources_.emplace(handle, std::move(resource));
    return handle;
}

// The result points into the table: use it under the mutex and not after its entry is erased.
SoftRenderDevice::Resource* SoftRenderDevice::Find(GpuHandle handle) {
    const auto it = resources_.find(handle);
    return it == resources_.end() ? nullptr : &it->second;
}

// Null for an unknown handle and also for a pixel program, which has an entry but no image.
SoftRenderDevice::Resource* SoftRenderDevice::FindImage(GpuHandle handle) {
    Resource* r = Find(handle);
    return r && r->image ? r : nullptr;
}

bool SoftRenderDevice::SizeAllowed(int32_t width, int32_t height) const {
    return width >= 1 && height >= 1 && width <= options_.caps.maxTextureWidth &&
           height <= options_.caps.maxTextureHeight;
}

// As on a card, what lived only in its memory is gone.
void SoftRenderDevice::LoseDevice() {
    Guard guard(mutex_);
    // Two flags because recovery has two steps: RegainDevice clears lost_, and Reset alone clears
    // notReset_. As Reset refuses while lost_ is set, a lost device also has notReset_ set, and
    // creating calls need to test just that one.
    lost_ = true;
    notReset_ = true;
    // Handles and sizes stay valid; the pixels alone go to zero. Managed and system images keep
    // theirs.
    for (auto& [handle, r] : resources_)
        if (handle != backBuffer_ && r.image && r.pool == GpuPool::Default) std::fill(r.image->pixels.begin(), r.image->pixels.end(), 0u);
}

void SoftRenderDevice::RegainDevice() {
    Guard guard(mutex_);
    lost_ = false;
}

// A surface from GetTextureSurface has an entry of its own, so a texture with one such surface
// counts as two.
size_t SoftRenderDevice::ResourceCount() {
    Guard guard(mutex_);
    return resources_.size() - 1;  // the back buffer is the device's own
}

GpuCaps SoftRenderDevice::GetCaps() {
    Guard guard(mutex_);
    return options_.caps;
}

uint64_t SoftRenderDevice::GetAvailableTextureMemory() {
    Guard guard(mutex_);
    return options_.textureMemory;
}

GpuResult SoftRenderDevice::TestCooperativeLevel() {
    Guard guard(mutex_);
    // Tested first because both flags are set while the device is lost; the caller should see
    // DeviceNotReset only once a Reset can be tried.
    if (lost_) return GpuResult::DeviceLost;
    return notReset_ ? GpuResult::DeviceNotReset : GpuResult::Ok;
}

GpuResult SoftRenderDevice::Reset(int32_t backWidth, int32_t backHeight) {
    Guard guard(mutex_);
    if (lost_) return GpuResult::DeviceLost;
    for (const auto& [handle, r] : resources_) {
        // Any default-pool texture or surface still held blocks the reset, a texture's surface
        // included. The loop runs before anything changes, so a refused Reset leaves the device as
        // it was.
        if (handle != backBuffer_ && r.kind != Kind::Program && r.pool == GpuPool::Default) return GpuResult::Failed;
    }
    // The buffer comes first, since ResetStates takes the render target and viewport size from it.
    MakeBackBuffer(backWidth, backHeight);
    ResetStates();
    notReset_ = false;
    inScene_ = false;
    return GpuResult::Ok;
}

GpuHandle SoftRenderDevice::CreateTexture(int32_t width, int32_t height, bool renderTarget, GpuPool pool) {
    Guard guard(mutex_);
    // System memory is reached through CreateSystemSurface instead, and a texture that is drawn
    // into must be in the default pool.
    if (!SizeAllowed(width, height) || pool == GpuPool::System || (renderTarget && pool != GpuPool::Default))
        return 0;
    if ((options_.caps.textureCaps & GpuTextureCaps::SquareOnly) && width != height) return 0;
    // Managed textures may still be made before the Reset; a default-pool one would only block it.
    if (notReset_ && pool == GpuPool::Default) return 0;
    Resource r;
    r.kind = Kind::Texture;
    r.pool = pool;
    r.renderTarget = renderTarget;
    r.image = std::make_shared<Image>();
    r.image->Allocate(width, height, GpuFormat::A8R8G8B8, 0);
    return Add(std::move(r));
}

GpuHandle SoftRenderDevice::GetTextureSurface(GpuHandle texture) {
    Guard guard(mutex_);
    const Resource* t = Find(texture);
    if (!t || t->kind != Kind::Texture) return 0;
    Resource r;
    r.pool = t->pool;
    r.renderTarget = t->renderTarget;
    // The image is shared, not copied: what is drawn into the surface shows in the texture at
    // once, and the pixels live until both handles are released.
    r.image = t->image;
    return Add(std::move(r));
}

GpuHandle SoftRenderDevice::CreateRenderTarget(int32_t width, int32_t height, GpuFormat format) {
    Guard guard(mutex_);
    if (!SizeAllowed(width, height) || notReset_) return 0;
    Resource r;
    r.renderTarget = true;
    r.image = std::make_shared<Image>();
    // A format without alpha starts as opaque black, the others as transparent black.
    r.image->Allocate(width, height, format, format == GpuFormat::X8R8G8B8 ? 0xFF000000u : 0);
    return Add(std::move(r));
}

GpuHandle SoftRenderDevice::CreateSystemSurface(int32_t width, int32_t height, GpuFormat format) {
    Guard guard(mutex_);
    // Measured against the fixed limit, not the caps, and allowed on a lost device, because these
    // pixels do not depend on it.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
    Resource r;
    r.pool = GpuPool::System;
    r.image = std::make_shared<Image>();
    r.image->Allocate(width, height, format, 0);
    return Add(std::move(r));
}

GpuHandle SoftRenderDevice::GetBackBuffer() {
    Guard guard(mutex_);
    return backBuffer_;
}

// The back buffer cannot be released. Bindings to the handle are cleared before the entry goes,
// and drawing falls back to the back buffer if its target was released. An unknown handle does
// nothing.
void SoftRenderDevice::Release(GpuHandle handle) {
    Guard guard(mutex_);
    if (handle == backBuffer_) return;
    if (texture_ == handle) texture_ = 0;
    if (program_ == handle) program_ = 0;
    if (renderTarget_ == handle) renderTarget_ = backBuffer_;
    resources_.erase(handle);
}

bool SoftRenderDevice::GetDesc(GpuHandle handle, GpuSurfaceDesc& desc) {
    Guard guard(mutex_);
    const Resource* r = FindImage(handle);
    if (!r) return false;
    desc = GpuSurfaceDesc{r->image->width, r->image->height, r->image->format, r->pool};
    return true;
}

bool SoftRenderDevice::Lock(GpuHandle handle, GpuLocked& locked) {
    Guard guard(mutex_);
    Resource* r = FindImage(handle);
    // Render textures live on the card only; their pixels come back through
    // a system surface.
    if (!r || r->locked || (r->pool == GpuPool::Default && r->kind == Kind::Texture)) return false;
    // Of the default-pool surfaces, just the back buffer and those without alpha can be locked;
    // others are read through GetRenderTargetData.
    if (r->pool == GpuPool::Default && handle != backBuffer_ && r->image->format != GpuFormat::X8R8G8B8) return false;
    r->locked = true;
    // A target without alpha keeps any byte there; it reads as opaque.
    if (r->image->format == GpuFormat::X8R8G8B8)
        for (uint32_t& p : r->image->pixels) p |= 0xFF000000u;
    locked.bits = r->image->pixels.data();
    // Rows can be further apart than the width: 256 pixels wide means a pitch of 272 pixels, so
    // 1088 bytes and not 1024. The caller must step by this value.
    locked.pitchBytes = r->image->pitch * 4;
    return true;
}

// Nothing is copied back, since Lock handed out the image's own memory.
bool SoftRenderDevice::Unlock(GpuHandle handle) {
    Guard guard(mutex_);
    Resource* r = FindImage(handle);
    if (!r || !r->locked) return false;
    r->locked = false;
    return true;
}

bool SoftRenderDevice::GetRenderTargetData(GpuHandle renderTarget, GpuHandle system) {
    Guard guard(mutex_);
    const Resource* src = FindImage(renderTarget);
    Resource* dst = FindImage(system);
    if (lost_ || !src || !dst || !src->renderTarget || dst->pool != GpuPool::System) return false;
    if (src->image->width != dst->image->width || src->image->height != dst->image->height) return false;
    // The whole buffer can be copied at once because Allocate derives the pitch from the width
    // alone, so equal sizes mean equal layouts. The formats may differ.
    dst->image->pixels = src->image->pixels;
    if (src->image->format == GpuFormat::X8R8G8B8)
        for (uint32_t& p : dst->image->pixels) p |= 0xFF000000u;
    return true;
}

// The way back from GetRenderTargetData, with the same rule of equal sizes. Alpha bytes are copied
// as they are.
bool SoftRenderDevice::UpdateSurface(GpuHandle system, GpuHandle renderTarget) {
    Guard guard(mutex_);
    const Resource* src = FindImage(system);
    Resource* dst = FindImage(renderTarget);
    if (lost_ || !src || !dst || src->pool != GpuPool::System || dst->pool != GpuPool::Default) return false;
    if (src->image->width != dst->image->width || src->image->height != dst->image->height) return false;
    dst->image->pixels = src->image->pixels;
    return true;
}

bool SoftRenderDevice::StretchRect(GpuHandle src, const Rect* srcRect, GpuHandle dst, const Rect* dstRect,
                                   GpuFilter filter) {
    Guard guard(mutex_);
    const Resource* s = FindImage(src);
    Resource* d = FindImage(dst);
    if (!s || !d || s->pool != GpuPool::Default || d->pool != GpuPool::Default || !d->renderTarget) return false;
    if (lost_) return true;
    const Rect sr = srcRect ? *srcRect : Rect{0, 0, s->image->width, s->image->height};
    const Rect dr = dstRect ? *dstRect : Rect{0, 0, d->image->width, d->image->height};
    // StretchImage writes rows without clipping, so this test keeps it inside both images. Swapped
    // edges are meant for the source, to mirror it; the target needs a positive width and height.
    if (!Inside(sr, s->image->width, s->image->height) || !Inside(dr, d->image->width, d->image->height) ||
        dr.IsEmpty())
        return false;
    // Images are compared, not handles, as two surfaces of one texture share their pixels. The
    // copy keeps rows already written from being read again as source.
    if (s->image == d->image) {
        const Image copy = *s->image;
        StretchImage(copy, sr, *d->image, dr, filter == GpuFilter::Linear);
    } else {
        StretchImage(*s->image, sr, *d->image, dr, filter == GpuFilter::Linear);
    }
    return true;
}

// A texture's own handle is refused; pass the surface from GetTextureSurface. Success widens the
// viewport to the whole surface, so a smaller viewport must be set afterwards.
bool SoftRenderDevice::SetRenderTarget(GpuHandle surface) {
    Guard guard(mutex_);
    const Resource* r = FindImage(surface);
    if (!r || !r->renderTarget || r->kind != Kind::Surface) return false;
    renderTarget_ = surface;
    viewport_ = GpuViewport{0, 0, r->image->width, r->image->height, 0, 1};
    return true;
}

GpuHandle SoftRenderDevice::GetRenderTarget() {
    Guard guard(mutex_);
    return renderTarget_;
}

bool SoftRenderDevice::SetViewport(const GpuViewport& viewport) {
    Guard guard(mutex_);
    const Resource* r = FindImage(renderTarget_);
    // Added in 64 bits, since x = 1 with a width of 2147483647 would overflow 32. Clear relies on
    // this check and writes the viewport's rows without testing them again.
    if (!r || viewport.x < 0 || viewport.y < 0 || viewport.width < 0 || viewport.height < 0 ||
        int64_t{viewport.x} + viewport.width > r->image->width || int64_t{viewport.y} + viewport.height > r->image->height)
        return false;
    viewport_ = viewport;
    return true;
}

GpuViewport SoftRenderDevice::GetViewport() {
    Guard guard(mutex_);
    return viewport_;
}

bool SoftRenderDevice::Clear(uint32_t colour) {
    Guard guard(mutex_);
    Resource* r = FindImage(renderTarget_);
    if (!r) return false;
    if (lost_) return true;
    Image& image = *r->image;
    if (image.format == GpuFormat::X8R8G8B8) colour |= 0xFF000000u;
    for (int32_t y = viewport_.y; y < viewport_.y + viewport_.height; ++y)
        std::fill_n(image.Row(y) + viewport_.x, viewport_.width, colour);
    return true;
}

// Takes a texture, not its surface; 0 unbinds. A refused handle leaves the earlier texture bound.
bool SoftRenderDevice::SetTexture(GpuHandle texture) {
    Guard guard(mutex_);
    if (texture != 0) {
        const Resource* r = Find(texture);
        if (!r || r->kind != Kind::Texture) return false;
    }
    texture_ = texture;
    return true;
}

uint32_t SoftRenderDevice::GetState(GpuState state) {
    Guard guard(mutex_);
    const auto i = static_cast<size_t>(state);
    return i < states_.size() ? states_[i] : 0;
}

void SoftRenderDevice::SetState(GpuState state, uint32_t value) {
    Guard guard(mutex_);
    const auto i = static_cast<size_t>(state);
    // Values are stored raw and take effect when the next Draw casts them to their enums. A state
    // outside the table is ignored here and read as 0 by GetState.
    if (i < states_.size()) states_[i] = value;
}

GpuHandle SoftRenderDevice::CreatePixelProgram(std::string_view text) {
    Guard guard(mutex_);
    if (options_.caps.pixelProgramVersion < 0x0100) return 0;
    for (GpuProgram p : {GpuProgram::Grey, GpuProgram::GreyTint, GpuProgram::Lighten}) {
        // No program is compiled: the text must match one of the three known ones exactly, and the
        // entry just records which. Any other text gives 0.
        if (text != GpuProgramText(p)) continue;
        Resource r;
        r.kind = Kind::Program;
        // Not in the default pool, so a program outlives the loss of the device and does not stand
        // in the way of Reset.
        r.pool = GpuPool::Managed;
        r.program = p;
        return Add(std::move(r));
    }
    return 0;
}

// A bound program replaces both the alpha stage and the specular add in the rasterizer; 0 brings
// them back.
bool SoftRenderDevice::SetPixelProgram(GpuHandle program) {
    Guard guard(mutex_);
    if (program != 0) {
        const Resource* r = Find(program);
        if (!r || r->kind != Kind::Program) return false;
    }
    program_ = program;
    return true;
}

bool SoftRenderDevice::SetPixelProgramConstant(int32_t index, const std::array<float, 4>& value) {
    Guard guard(mutex_);
    // Eight constants can be stored, but Draw reads index 1 alone.
    if (index < 0 || index >= 8) return false;
    constants_[index] = value;
    return true;
}

// The flag pairs BeginScene with EndScene and nothing more; Draw does not ask for an open scene.
bool SoftRenderDevice::BeginScene() {
    Guard guard(mutex_);
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

bool SoftRenderDevice::EndScene() {
    Guard guard(mutex_);
    if (!inScene_) return false;
    inScene_ = false;
    return true;
}

bool SoftRenderDevice::Draw(GpuPrimitive primitive, const GpuVertex* vertices, int32_t count) {
    Guard guard(mutex_);
    Resource* target = FindImage(renderTarget_);
    if (!target || !vertices || count < 0) return false;
    if (lost_) return true;
    DrawState s;
    s.target = target->image.get();
    // Right and bottom are exclusive: x = 10 with a width of 20 gives 30, and the last column
    // drawn is 29.
    s.clip = Rect{viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
    // With no texture bound the pointer stays null, and the rasterizer shades from the vertex
    // colours.
    if (const Resource* t = Find(texture_)) s.texture = t->image.get();
    auto state = [&](GpuState st) { return states_[static_cast<size_t>(st)]; };
    s.magFilter = static_cast<GpuFilter>(state(GpuState::MagFilter));
    s.minFilter = static_cast<GpuFilter>(state(GpuState::MinFilter));
    if (const Resource* p = Find(program_)) {
        s.program = p->program;
        s.constant = ConstantColour(constants_[1]);
    }
    s.blend = state(GpuState::AlphaBlendEnable) != 0;
    s.srcBlend = static_cast<GpuBlend>(state(GpuState::SrcBlend));
    s.destBlend = static_cast<GpuBlend>(state(GpuState::DestBlend));
    s.alphaArg1 = static_cast<GpuArg>(state(GpuState::AlphaArg1));
    s.alphaArg2 = static_cast<GpuArg>(state(GpuState::AlphaArg2));
    s.alphaOp = static_cast<GpuOp>(state(GpuState::AlphaOp));
    s.specular = state(GpuState::SpecularEnable) != 0;
    // A texture drawn onto itself is read from a copy.
    Image copy;
    // A texture and its surface share one image, so comparing pointers finds the overlap. The copy
    // is declared outside this block because the drawing below still reads it.
    if (s.texture == s.target) {
        copy = *s.texture;
        s.texture = &copy;
    }
    switch (primitive) {
        case GpuPrimitive::TriangleStrip:
            // A false result means nothing was drawn, so the strip can go on as triangles. Its n
            // vertices make n - 2 of them with alternating winding, which needs no reordering here
            // because DrawTriangle turns a negative area round itself.
            if (count == 4 && DrawRectangle(s, vertices)) break;
            for (int32_t i = 0; i + 2 < count; ++i) DrawTriangle(s, vertices[i], vertices[i + 1], vertices[i + 2]);
            break;
        case GpuPrimitive::LineList:
            // Vertices pair up as 0-1, 2-3 and so on; an odd one at the end is ignored.
            for (int32_t i = 0; i + 1 < count; i += 2) DrawLine(s, vertices[i], vertices[i + 1]);
            break;
        case GpuPrimitive::PointList:
            for (int32_t i = 0; i < count; ++i) DrawPoint(s, vertices[i]);
            break;
    }
    return true;
}

GpuResult SoftRenderDevice::Present() {
    return PresentPart(nullptr);
}

GpuResult SoftRenderDevice::PresentChanged(const std::vector<Rect>& changed) {
    return PresentPart(&changed);
}

GpuResult SoftRenderDevice::PresentPart(const std::vector<Rect>* changed) {
    Guard guard(mutex_);
    // The device's condition is reported even without a presenter, so a device with no window goes
    // through the same recovery.
    if (lost_) return GpuResult::DeviceLost;
    if (notReset_) return GpuResult::DeviceNotReset;
    if (!presenter_) return GpuResult::Ok;
    const Image& back = *resources_.at(backBuffer_).image;
    const Rect all{0, 0, back.width, back.height};
    // Source and target rectangles are the same, so nothing is scaled. The pitch here is in
    // pixels, unlike the bytes that Lock gives; a null list means the caller named no changed
    // parts.
    return presenter_->Present(back.pixels.data(), back.pitch, all, all, StretchFilter::Nearest, changed)
               ? GpuResult::Ok
               : GpuResult::Failed;
}

}  // namespace platform::soft3d
