#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/rect.h"
#include "graphics/surface_op.h"

class CSurface;

// Keeps a frame's drawing onto the screen until the frame is whole, so that
// a frame that would draw exactly what the last one drew is not drawn at
// all: the same operations with the same arguments and clip rectangles, from
// sources whose pixels kept their versions, onto a screen nothing else
// touched since. Such a frame leaves the screen as it is, and whoever shows
// the screen need not show it again. Any other frame draws as the
// operations came, in their order.
//
// A frame that draws the same as the last one up to some operation and
// differs after it (a page typing over a still scene) starts from a copy of
// the screen as it stood at that operation, taken in an earlier frame, and
// draws only the rest.
//
// While a frame is kept, a write to a surface that a kept operation reads,
// a look at the screen's own pixels, the screen read as a source, a
// surface going away while read, or a change of the back-end's filtering
// first runs what is kept; the rest of that frame then draws at once and is
// not compared. One frame is recorded at a time, on the thread that draws.
class CFrameRecorder {
public:
    // Starts keeping the drawing onto `screen`.
    void Begin(CSurface& screen);
    // Ends the frame: false when it drew nothing new (the screen holds its
    // last picture), true when it drew.
    bool End();
    // The next frame draws whatever it records, and the screen copies go:
    // before the screen or the draw back-end does.
    void Forget();

    // Runs what is kept; the rest of the frame draws at once.
    void Stop();
    // Keeps op; false when the frame no longer keeps anything.
    bool Record(const SurfaceOp& op);

    // Where the last frame may have changed the screen (a few rectangles
    // apart), when the screen of content version `shown` is the one that
    // frame started from and nothing drew on it since the frame ended; false
    // otherwise (anything may have changed). None: nothing changed.
    bool ChangedSince(uint64_t shown, std::vector<Rect>& changed) const;

    // The recorder of the frame in progress, or null.
    static CFrameRecorder* Active() { return s_active; }
    // A new content version, never given before.
    static uint64_t NextVersion();
    // The surface is about to be written (or read, for the screen).
    static void BeforeWrite(const CSurface& surface);
    // The surface goes away while a kept operation still reads it.
    static void Abandon(const CSurface& surface);

    CFrameRecorder();
    ~CFrameRecorder();
    CFrameRecorder(const CFrameRecorder&) = delete;
    CFrameRecorder& operator=(const CFrameRecorder&) = delete;

private:
    static void Run(const SurfaceOp& op, CSurface& target);
    static void RunUnder(const SurfaceOp& op, CSurface& screen, const Rect& dstClip);
    void Release();
    // The screen after the first `ops` operations of every frame since the
    // copy was taken; its version tells that nothing else drew on it.
    struct PrefixCopy {
        std::unique_ptr<CSurface> surface;
        size_t ops = 0;
        uint64_t version = 0;
        bool Usable(const CSurface& screen, size_t samePrefix) const;
    };
    // Runs ops_ from `first` on; before operation `copyAt` (when below the
    // count) copies the screen into `copy`.
    void Replay(size_t first, size_t copyAt, PrefixCopy* copy);
    bool Take(PrefixCopy& copy, size_t at);
    // Whether a copy after `same` operations spares enough drawing over
    // starting from `first`.
    bool SparesEnough(size_t first, size_t same, const Rect& whole) const;
    // Puts back from the copy where the last frame drew after it.
    void PutBack(const PrefixCopy& from, const Rect& whole);
    // Draws again only the rows where this frame's operations differ from
    // the last frame's (a gauge, a mark, a glyph more), when they differ only
    // there: false when the frame has to be drawn the usual way.
    bool RedrawRows(const PrefixCopy& from, size_t same, const Rect& whole);

    static CFrameRecorder* s_active;
    CSurface* screen_ = nullptr;
    std::vector<SurfaceOp> ops_;
    std::vector<SurfaceOp> last_;
    std::vector<Rect> places_;  // PutBack's and RedrawRows', kept for their room
    std::vector<Rect> rows_;    // RedrawRows' bands of rows
    std::vector<Rect> bounds_;  // RedrawRows': each drawn operation's bounds, once for all bands
    bool stopped_ = false;
    bool holding_ = false;  // the kept operations count as uses of their sources
    bool lastValid_ = false;
    uint64_t screenVersion_ = 0;  // after the last frame drawn
    // The last frame: the screen's version it started from, and the part it
    // drew (the whole screen when it ran unkept).
    uint64_t startVersion_ = 0;
    bool changedKnown_ = false;
    std::vector<Rect> changed_;
    const CSurface* changedScreen_ = nullptr;

    // Two copies: the one taken where the frames last parted first (after
    // the still scene, as pages come and go), and one that moves on with the
    // part that stays (the page typed so far).
    PrefixCopy early_;
    PrefixCopy late_;
};
