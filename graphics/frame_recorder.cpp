#include "graphics/frame_recorder.h"

#include <atomic>
#include <cstring>

#include "graphics/draw.h"
#include "graphics/surface.h"

CFrameRecorder* CFrameRecorder::s_active = nullptr;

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
    // The operations run as they would have: each under its clip
    // rectangles, inside the back-end's scene.
    CSurface& screen = *screen_;
    const Rect clip = screen.GetClipRect();
    if (g_pDraw) g_pDraw->BeginScene();
    for (const SurfaceOp& op : ops_) {
        if (op.kind != SurfaceOp::FillRect && op.kind != SurfaceOp::HLine && op.kind != SurfaceOp::VLine &&
            op.kind != SurfaceOp::Line && op.kind != SurfaceOp::HLine2 && op.kind != SurfaceOp::VLine2 &&
            op.kind != SurfaceOp::Line2 && op.kind != SurfaceOp::Clear && !op.src)
            continue;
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
    // What ran is no frame to compare with.
    lastValid_ = false;
}

bool CFrameRecorder::End() {
    if (!screen_) return true;
    bool drew = true;
    if (!stopped_) {
        const bool same = lastValid_ && ops_.size() == last_.size() &&
                          (ops_.empty() || std::memcmp(ops_.data(), last_.data(), ops_.size() * sizeof(SurfaceOp)) == 0);
        if (same) {
            Release();
            drew = false;
        } else {
            Stop();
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
