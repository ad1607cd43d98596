#include "graphics/frame_recorder.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_manager.h"

CFrameRecorder* CFrameRecorder::s_active = nullptr;

namespace {

// A prefix copy costs a copy of the screen; it is taken only where it spares
// this many operations more than the one held.
constexpr size_t kPrefixGain = 8;

bool OfTheScreen(const SurfaceOp& op) {
    switch (op.kind) {
        case SurfaceOp::FillRect:
        case SurfaceOp::HLine:
        case SurfaceOp::VLine:
        case SurfaceOp::Line:
        case SurfaceOp::HLine2:
        case SurfaceOp::VLine2:
        case SurfaceOp::Line2:
        case SurfaceOp::Clear:
            return true;
        default:
            return false;
    }
}

}  // namespace

CFrameRecorder::CFrameRecorder() = default;
CFrameRecorder::~CFrameRecorder() = default;

uint64_t CFrameRecorder::NextVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CFrameRecorder::BeforeWrite(const CSurface& surface) {
    if (s_active && (surface.m_pendingUses != 0 || surface.m_recorder == s_active)) s_active->Stop();
}

void CFrameRecorder::Abandon(const CSurface& surface) {
    // The concrete classes touch their pixels before they free them, which
    // runs what was kept; a surface still read here was freed without.
    if (!s_active) return;
    if (surface.m_recorder == s_active) {
        s_active->Release();
        s_active->stopped_ = true;
        return;
    }
    for (SurfaceOp& op : s_active->ops_)
        if (op.src == &surface) op.src = nullptr;
    s_active->Stop();
}

void CFrameRecorder::Begin(CSurface& screen) {
    screen_ = &screen;
    ops_.clear();
    stopped_ = false;
    if (screen.GetVersion() != screenVersion_) lastValid_ = false;
    screen.m_recorder = this;
    s_active = this;
}

bool CFrameRecorder::Record(const SurfaceOp& op) {
    if (stopped_) return false;
    SurfaceOp& kept = ops_.emplace_back(op);
    kept.dstClip = screen_->GetClipRect();
    if (kept.src) {
        kept.srcVersion = kept.src->GetVersion();
        kept.srcClip = kept.src->GetClipRect();
        ++kept.src->m_pendingUses;
    }
    return true;
}

void CFrameRecorder::Release() {
    for (SurfaceOp& op : ops_)
        if (op.src) --op.src->m_pendingUses;
    if (screen_) screen_->m_recorder = nullptr;
    if (s_active == this) s_active = nullptr;
}

void CFrameRecorder::Stop() {
    if (stopped_ || !screen_) return;
    stopped_ = true;
    Release();
    prefix_.reset();
    Replay(0, ops_.size());
    // What ran is no frame to compare with.
    lastValid_ = false;
}

void CFrameRecorder::Replay(size_t first, size_t copyAt) {
    // The operations run as they would have: each under its clip
    // rectangles, inside the back-end's scene.
    CSurface& screen = *screen_;
    const Rect clip = screen.GetClipRect();
    if (g_pDraw) g_pDraw->BeginScene();
    for (size_t i = first; i < ops_.size(); ++i) {
        if (i == copyAt && !TakePrefixCopy(i)) prefix_.reset();
        const SurfaceOp& op = ops_[i];
        if (!op.src && !OfTheScreen(op)) continue;
        screen.m_clip = op.dstClip;
        screen.Touch();
        if (op.src) {
            const Rect srcClip = op.src->m_clip;
            op.src->m_clip = op.srcClip;
            Run(op, screen);
            op.src->m_clip = srcClip;
        } else {
            Run(op, screen);
        }
    }
    if (g_pDraw) g_pDraw->EndScene();
    screen.m_clip = clip;
}

bool CFrameRecorder::TakePrefixCopy(size_t at) {
    CSurface& screen = *screen_;
    const int32_t w = screen.GetWidth(), h = screen.GetHeight();
    if (!prefix_ || prefix_->GetWidth() != w || prefix_->GetHeight() != h) {
        prefix_.reset(g_pSurfaceManager ? g_pSurfaceManager->NewSurface() : nullptr);
        if (!prefix_ || !prefix_->Create(w, h, screen.GetKind())) return false;
    }
    const Rect whole{0, 0, w, h};
    prefix_->m_clip = whole;
    screen.m_clip = whole;
    screen.DoBlt(*prefix_, 0, 0, whole, DrawMode::Copy, 256);
    prefixOps_ = at;
    prefixVersion_ = prefix_->GetVersion();
    return true;
}

bool CFrameRecorder::PrefixCopyUsable(size_t samePrefix) const {
    return prefix_ && prefixOps_ > 0 && prefixOps_ <= samePrefix && prefix_->GetVersion() == prefixVersion_ &&
           prefix_->GetWidth() == screen_->GetWidth() && prefix_->GetHeight() == screen_->GetHeight();
}

bool CFrameRecorder::End() {
    if (!screen_) return true;
    bool drew = true;
    if (!stopped_) {
        // How many operations open this frame as they opened the last one.
        size_t same = 0;
        if (lastValid_) {
            const size_t n = std::min(ops_.size(), last_.size());
            while (same < n && std::memcmp(&ops_[same], &last_[same], sizeof(SurfaceOp)) == 0) ++same;
        }
        if (lastValid_ && same == ops_.size() && same == last_.size()) {
            Release();
            drew = false;
        } else {
            Release();
            stopped_ = true;
            if (same < prefixOps_) prefix_.reset();
            size_t first = 0;
            if (PrefixCopyUsable(same)) {
                CSurface& screen = *screen_;
                const Rect clip = screen.GetClipRect();
                const Rect whole{0, 0, screen.GetWidth(), screen.GetHeight()};
                screen.m_clip = whole;
                screen.Touch();
                if (g_pDraw) g_pDraw->BeginScene();
                prefix_->DoBlt(screen, 0, 0, whole, DrawMode::Copy, 256);
                if (g_pDraw) g_pDraw->EndScene();
                screen.m_clip = clip;
                first = prefixOps_;
            }
            const bool worthACopy = same >= kPrefixGain && (!PrefixCopyUsable(same) || same >= prefixOps_ + kPrefixGain);
            Replay(first, worthACopy ? same : ops_.size());
            last_.swap(ops_);
            lastValid_ = true;
        }
    } else {
        Release();
    }
    screenVersion_ = screen_->GetVersion();
    screen_ = nullptr;
    ops_.clear();
    return drew;
}
