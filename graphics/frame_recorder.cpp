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

// A prefix copy costs a copy of the screen; a new one is taken in place of a
// usable one only where it spares this many operations more, or operations
// that draw over this share of the screen (a message window's panel under a
// typing page): every frame after it spares them.
constexpr size_t kPrefixGain = 8;
constexpr int64_t kPrefixAreaShare = 4;  // a quarter of the screen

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

bool Empty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

Rect Unite(const Rect& a, const Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Adds r to places, as one with the places it overlaps; beyond a few
// places, one rectangle around them all.
void AddPlace(std::vector<Rect>& places, Rect r) {
    constexpr size_t kMostPlaces = 16;
    if (Empty(r)) return;
    for (size_t k = 0; k < places.size();) {
        if (!Empty(Intersect(places[k], r))) {
            r = Unite(places[k], r);
            places[k] = places.back();
            places.pop_back();
            k = 0;
        } else {
            ++k;
        }
    }
    places.push_back(r);
    if (places.size() > kMostPlaces) {
        Rect around;
        for (const Rect& p : places) around = Unite(around, p);
        places.assign(1, around);
    }
}

// Where an operation may have written: inside its clip rectangle, and for
// the shapes whose extent is plain, inside that too, with a margin for the
// card's passes drawn a pixel aside (the blur) and for rounding.
Rect Bounds(const SurfaceOp& op, const Rect& whole) {
    constexpr int64_t kMargin = 2;
    auto box = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        auto c = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); };
        return Rect{c(l - kMargin), c(t - kMargin), c(r + kMargin), c(b + kMargin)};
    };
    Rect shape = whole;
    switch (op.flags & 1 ? -1 : op.kind) {
        case SurfaceOp::Blt:
        case SurfaceOp::AlphaBlt:
        case SurfaceOp::RuleBlt:
            shape = box(op.at[0], op.at[1], int64_t{op.at[0]} + op.srcRect.right - op.srcRect.left,
                        int64_t{op.at[1]} + op.srcRect.bottom - op.srcRect.top);
            break;
        case SurfaceOp::BltStretch:
        case SurfaceOp::AlphaBltStretch:
        case SurfaceOp::RuleBltStretch:
            shape = box(int64_t{std::min(op.dstRect.left, op.dstRect.right)} - 1,
                        int64_t{std::min(op.dstRect.top, op.dstRect.bottom)} - 1,
                        int64_t{std::max(op.dstRect.left, op.dstRect.right)} + 1,
                        int64_t{std::max(op.dstRect.top, op.dstRect.bottom)} + 1);
            break;
        case SurfaceOp::FillRect:
            shape = box(std::min(op.at[0], op.at[2]), std::min(op.at[1], op.at[3]), std::max(op.at[0], op.at[2]),
                        std::max(op.at[1], op.at[3]));
            break;
        default:
            break;
    }
    if (op.kind == SurfaceOp::Clear) return whole;
    return Intersect(Intersect(shape, op.dstClip), whole);
}

// Whether the operation, run with its clip rectangle narrowed to fewer rows,
// draws on the rows it keeps exactly what it draws there unnarrowed: blits
// from a full-resolution source whose columns and rows are worked out from
// their own place (the software loops and the card's rectangles alike),
// inside the screen, in a mode that reads no neighbouring pixels.
bool RowClippable(const SurfaceOp& op, const Rect& whole) {
    if (op.kind != SurfaceOp::AlphaBlt && op.kind != SurfaceOp::AlphaBltStretch) return false;
    if (!op.src || (op.flags & 1) != 0) return false;
    const Rect& c = op.dstClip;
    if (c.left < whole.left || c.top < whole.top || c.right > whole.right || c.bottom > whole.bottom) return false;
    switch (op.mode & DrawMode::ModeMask) {
        case DrawMode::Copy:
        case DrawMode::Blend:
        case DrawMode::Add:
        case DrawMode::Sub:
        case DrawMode::Tint:
        case DrawMode::TintAdd:
        case DrawMode::TintSub:
        case DrawMode::Brighten:
            return true;
        default:
            return false;
    }
}

}  // namespace

CFrameRecorder::CFrameRecorder() = default;
CFrameRecorder::~CFrameRecorder() = default;

void CFrameRecorder::Forget() {
    changedKnown_ = false;
    changedScreen_ = nullptr;
    lastValid_ = false;
    last_.clear();
    early_ = PrefixCopy{};
    late_ = PrefixCopy{};
}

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

bool CFrameRecorder::ChangedSince(uint64_t shown, std::vector<Rect>& changed) const {
    if (!changedKnown_ || !changedScreen_ || shown != startVersion_ || changedScreen_->GetVersion() != screenVersion_)
        return false;
    changed = changed_;
    return true;
}

void CFrameRecorder::Begin(CSurface& screen) {
    startVersion_ = screen.GetVersion();
    changedKnown_ = false;
    changedScreen_ = nullptr;
    screen_ = &screen;
    ops_.clear();
    stopped_ = false;
    if (screen.GetVersion() != screenVersion_) lastValid_ = false;
    screen.m_recorder = this;
    s_active = this;
    holding_ = true;
}

bool CFrameRecorder::Record(const SurfaceOp& op) {
    if (stopped_) return false;
    SurfaceOp& kept = ops_.emplace_back(op);
    kept.dstClip = screen_->GetClipRect();
    if (kept.src) {
        kept.srcVersion = kept.src->GetVersion();
        kept.srcClip = kept.src->GetClipRect();
        kept.flags = kept.src->IsHalf() ? 1 : 0;
        ++kept.src->m_pendingUses;
    }
    return true;
}

void CFrameRecorder::Release() {
    // Once only: a source may be gone after its uses were let go.
    if (holding_)
        for (SurfaceOp& op : ops_)
            if (op.src) --op.src->m_pendingUses;
    holding_ = false;
    if (screen_) screen_->m_recorder = nullptr;
    if (s_active == this) s_active = nullptr;
}

void CFrameRecorder::Stop() {
    if (stopped_ || !screen_) return;
    stopped_ = true;
    Release();
    early_ = PrefixCopy{};
    late_ = PrefixCopy{};
    Replay(0, ops_.size(), nullptr);
    // What ran is no frame to compare with.
    lastValid_ = false;
}

// One operation as it ran when it was recorded: under `dstClip` on the
// screen and its own clip on its source, which keeps its clip afterwards.
void CFrameRecorder::RunUnder(const SurfaceOp& op, CSurface& screen, const Rect& dstClip) {
    screen.m_clip = dstClip;
    screen.Touch();
    if (!op.src) return Run(op, screen);
    const Rect srcClip = op.src->m_clip;
    op.src->m_clip = op.srcClip;
    Run(op, screen);
    op.src->m_clip = srcClip;
}

void CFrameRecorder::Replay(size_t first, size_t copyAt, PrefixCopy* copy) {
    // The operations run as they would have: each under its clip
    // rectangles, inside the back-end's scene.
    CSurface& screen = *screen_;
    const Rect clip = screen.GetClipRect();
    if (g_pDraw) g_pDraw->BeginScene();
    for (size_t i = first; i < ops_.size(); ++i) {
        if (i == copyAt && copy && !Take(*copy, i)) *copy = PrefixCopy{};
        const SurfaceOp& op = ops_[i];
        if (!op.src && !OfTheScreen(op)) continue;
        RunUnder(op, screen, op.dstClip);
    }
    if (g_pDraw) g_pDraw->EndScene();
    screen.m_clip = clip;
}

bool CFrameRecorder::Take(PrefixCopy& copy, size_t at) {
    CSurface& screen = *screen_;
    // A half-resolution screen would halve the copy's coordinates.
    if (screen.IsHalf()) return false;
    const int32_t w = screen.GetWidth(), h = screen.GetHeight();
    if (!copy.surface || copy.surface->GetWidth() != w || copy.surface->GetHeight() != h) {
        copy.surface.reset(g_pSurfaceManager ? g_pSurfaceManager->NewSurface() : nullptr);
        if (!copy.surface || !copy.surface->Create(w, h, screen.GetKind())) return false;
    }
    const Rect whole{0, 0, w, h};
    copy.surface->m_clip = whole;
    screen.m_clip = whole;
    screen.DoBlt(*copy.surface, 0, 0, whole, DrawMode::Copy, 256);
    copy.ops = at;
    copy.version = copy.surface->GetVersion();
    return true;
}

// Only where the last frame drew after the copy's operations does the
// screen differ from the copy: those places are put back, apart where they
// lie apart (a line of glyphs, a bar below), not as the one rectangle around
// them all.
void CFrameRecorder::PutBack(const PrefixCopy& from, const Rect& whole) {
    places_.clear();
    for (size_t i = from.ops; i < last_.size(); ++i) AddPlace(places_, Bounds(last_[i], whole));
    CSurface& screen = *screen_;
    const Rect clip = screen.GetClipRect();
    screen.m_clip = whole;
    screen.Touch();
    if (g_pDraw) g_pDraw->BeginScene();
    for (const Rect& r : places_) {
        from.surface->DoBlt(screen, r.left, r.top, r, DrawMode::Copy, 256);
        AddPlace(changed_, r);
    }
    if (g_pDraw) g_pDraw->EndScene();
    screen.m_clip = clip;
}

bool CFrameRecorder::RedrawRows(const PrefixCopy& from, size_t same, const Rect& whole) {
    // The operations that differ: where the two lists are as long, those
    // that differ at their place; else those between the opening and the
    // closing operations the lists share (a glyph more on the page). A
    // pixel outside their bounds, now and in the last frame, met the same
    // operations onto the same pixels from the copy on, and comes out as it
    // did. The rows those bounds cover alone are put back from the copy and
    // drawn again, by the operations that reach them, each narrowed to them.
    const size_t n = ops_.size(), m = last_.size();
    size_t tail = 0;
    if (n != m)
        while (tail < std::min(n, m) - same &&
               std::memcmp(&ops_[n - 1 - tail], &last_[m - 1 - tail], sizeof(SurfaceOp)) == 0)
            ++tail;
    for (size_t i = from.ops; i < n; ++i)
        if (!RowClippable(ops_[i], whole)) return false;
    for (size_t i = same; i < m - tail; ++i)
        if (!RowClippable(last_[i], whole)) return false;
    places_.clear();
    rows_.clear();
    auto differing = [&](const SurfaceOp& op) {
        const Rect b = Bounds(op, whole);
        if (Empty(b)) return;
        AddPlace(places_, b);
        AddPlace(rows_, Rect{whole.left, b.top, whole.right, b.bottom});
    };
    for (size_t i = same; i < std::max(n, m) - tail; ++i) {
        const bool both = n == m;
        if (both && std::memcmp(&ops_[i], &last_[i], sizeof(SurfaceOp)) == 0) continue;
        if (i < n - (both ? 0 : tail)) differing(ops_[i]);
        if (i < m - (both ? 0 : tail)) differing(last_[i]);
    }
    // Rows past half the screen spare too little to be worth it.
    int64_t rows = 0;
    for (const Rect& r : rows_) rows += r.bottom - r.top;
    if (rows_.empty() || rows * 2 > whole.bottom - whole.top) return false;

    CSurface& screen = *screen_;
    const Rect clip = screen.GetClipRect();
    bounds_.clear();
    for (size_t i = from.ops; i < n; ++i) bounds_.push_back(Bounds(ops_[i], whole));
    if (g_pDraw) g_pDraw->BeginScene();
    for (const Rect& band : rows_) {
        screen.m_clip = whole;
        screen.Touch();
        from.surface->DoBlt(screen, band.left, band.top, band, DrawMode::Copy, 256);
        for (size_t i = from.ops; i < n; ++i) {
            const SurfaceOp& op = ops_[i];
            if (Empty(Intersect(bounds_[i - from.ops], band))) continue;
            // The columns stay the clip's own: only the rows are narrowed.
            const Rect narrowed{op.dstClip.left, std::max(op.dstClip.top, band.top), op.dstClip.right,
                                std::min(op.dstClip.bottom, band.bottom)};
            if (Empty(narrowed)) continue;
            RunUnder(op, screen, narrowed);
        }
    }
    if (g_pDraw) g_pDraw->EndScene();
    screen.m_clip = clip;
    for (const Rect& r : places_) AddPlace(changed_, r);
    return true;
}

bool CFrameRecorder::SparesEnough(size_t first, size_t same, const Rect& whole) const {
    if (same >= first + kPrefixGain) return true;
    int64_t area = 0;
    for (size_t i = first; i < same; ++i) {
        const Rect b = Bounds(ops_[i], whole);
        if (!Empty(b)) area += int64_t{b.right - b.left} * (b.bottom - b.top);
    }
    return same > first && area * kPrefixAreaShare >= int64_t{whole.right} * whole.bottom;
}

bool CFrameRecorder::PrefixCopy::Usable(const CSurface& screen, size_t samePrefix) const {
    return surface && !screen.IsHalf() && ops > 0 && ops <= samePrefix && surface->GetVersion() == version &&
           surface->GetWidth() == screen.GetWidth() && surface->GetHeight() == screen.GetHeight();
}

bool CFrameRecorder::End() {
    if (!screen_) return true;
    bool drew = true;
    const Rect whole{0, 0, screen_->GetWidth(), screen_->GetHeight()};
    // A frame that ran unkept may have drawn anywhere.
    changedKnown_ = !stopped_;
    changed_.clear();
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
            // The frames parting before the moving copy: a page went and
            // another came over the same scene.
            const bool lateLost = late_.surface && same < late_.ops;
            if (same < early_.ops) early_ = PrefixCopy{};
            if (lateLost) late_ = PrefixCopy{};
            // The longest usable copy to start from.
            PrefixCopy* from = late_.Usable(*screen_, same) ? &late_ : early_.Usable(*screen_, same) ? &early_ : nullptr;
            size_t first = from ? from->ops : 0;
            // The first copy where the frames part, taken anew where they
            // part when the moving copy was lost; the moving one only where it
            // spares enough more than the copy started from.
            PrefixCopy* into = nullptr;
            if (same > 0 && (!from || (lateLost && from == &early_ && same > early_.ops))) {
                into = &early_;
            } else if (same > 0 && same > early_.ops && SparesEnough(first, same, whole)) {
                into = &late_;
            }
            if (!from || into || !RedrawRows(*from, same, whole)) {
                if (from) PutBack(*from, whole);
                for (size_t i = first; i < ops_.size(); ++i) AddPlace(changed_, Bounds(ops_[i], whole));
                Replay(first, into ? same : ops_.size(), into);
            }
            last_.swap(ops_);
            lastValid_ = true;
        }
    } else {
        Release();
    }
    screenVersion_ = screen_->GetVersion();
    changedScreen_ = changedKnown_ ? screen_ : nullptr;
    screen_ = nullptr;
    ops_.clear();
    return drew;
}
