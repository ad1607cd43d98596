// The drawing operations of every surface: each keeps the content version
// and, onto the screen while a frame is recorded, lets the recorder keep it.
#include "graphics/frame_recorder.h"
#include "graphics/surface.h"
#include "graphics/surface_op.h"
#include "graphics/draw_mode.h"

// The derived part of the object is already destroyed when this body runs, so a kept drawing that
// reads this surface can no longer be carried out through it. That is why this calls Abandon,
// where Touch calls BeforeWrite.
CSurface::~CSurface() {
    // A kept drawing must not outlive its source; the concrete classes
    // release theirs first (they call Touch), so this is the last guard.
    if (m_pendingUses != 0 || m_recorder) CFrameRecorder::Abandon(*this);
}

// Must be called before the pixels change, never after: the immediate paths below call it just
// ahead of their Do method, so that BeforeWrite still finds the old content for kept drawings that
// read it. It is const although it sets m_version, so it can be called through a const surface.
void CSurface::Touch() const {
    m_version = CFrameRecorder::NextVersion();
    // A surface that no kept drawing reads and that has no recorder skips the call, so an ordinary
    // off-screen draw pays only for the new version number.
    if (m_pendingUses != 0 || m_recorder) CFrameRecorder::BeforeWrite(*this);
}

// Offers a blit from this surface onto dst to dst's recorder. True means the recorder took it and
// the caller must not draw; false means the caller has to touch dst and draw at once. Callers fill
// in everything but op.src beforehand.
bool CSurface::Deferred(CSurface& dst, SurfaceOp& op) {
    // The screen being recorded read as a source: what is kept runs first.
    if (m_recorder) CFrameRecorder::BeforeWrite(*this);
    // Tested only after the source has been dealt with, because a recorded screen copied onto an
    // unrecorded surface is drawn at once and must already show what was kept for it.
    if (!dst.m_recorder) return false;
    // Only the address is stored, not the pixels. Until the operation runs, this surface has to
    // stay alive and unchanged, which is what Touch and the destructor tell the recorder about.
    op.src = this;
    return dst.m_recorder->Record(op);
}

// The counterpart of Deferred for fills and lines, which read no other surface: op.src is not set,
// and Run draws them through its target. Without a recorder the result is false and the caller
// draws immediately.
bool CSurface::DeferredOnSelf(SurfaceOp& op) {
    return m_recorder && m_recorder->Record(op);
}

// The pattern for every blit here: pack the arguments into an op, offer it to the recorder, and if
// it is refused, touch the destination and call the matching Do method. Both routes must end in
// the same Do call with the same arguments, or a recorded frame would look different from an
// immediate one.
void CSurface::BltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::BltRotate;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    // Run reads slots 3 to 7 back in this order: centre x, centre y, then the angles Z, Y, X. A
    // change of slot has to be made in both places and for all three rotating blits.
    op.at[3] = centreX;
    op.at[4] = centreY;
    op.at[5] = angleZ;
    op.at[6] = angleY;
    op.at[7] = angleX;
    if (Deferred(dst, op)) return;
    // The destination is touched, not this surface, since the source is only read and its version
    // stays as it was.
    dst.Touch();
    DoBltRotate(dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

// The destination shape travels in op.quad; dstRect and the number slots are not used for this
// kind, and Run does not read them.
void CSurface::BltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::BltQuad;
    op.mode = mode;
    op.param = param;
    op.quad = quad;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoBltQuad(dst, quad, srcRect, mode, param);
}

void CSurface::BltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::BltStretch;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoBltStretch(dst, dstRect, srcRect, mode, param);
}

// Takes a position but no destination size, so slots 0 and 1 hold x and y, and srcRect is the only
// rectangle stored.
void CSurface::Blt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::Blt;
    op.mode = mode;
    op.param = param;
    op.at[0] = x;
    op.at[1] = y;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoBlt(dst, x, y, srcRect, mode, param);
}

// Packs exactly as BltRotate does; only the kind and the Do method differ. The kind alone tells
// Run which of the three families to call, so it must always name the same operation as the
// immediate call at the end.
void CSurface::AlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::AlphaBltRotate;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    op.at[3] = centreX;
    op.at[4] = centreY;
    op.at[5] = angleZ;
    op.at[6] = angleY;
    op.at[7] = angleX;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoAlphaBltRotate(dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

void CSurface::AlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::AlphaBltQuad;
    op.mode = mode;
    op.param = param;
    op.quad = quad;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoAlphaBltQuad(dst, quad, srcRect, mode, param);
}

void CSurface::AlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::AlphaBltStretch;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoAlphaBltStretch(dst, dstRect, srcRect, mode, param);
}

void CSurface::AlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::AlphaBlt;
    op.mode = mode;
    op.param = param;
    op.at[0] = x;
    op.at[1] = y;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoAlphaBlt(dst, x, y, srcRect, mode, param);
}

// The Rule family shares the slot layout of the plain and Alpha ones, and its meaning rests wholly
// on the Do methods; nothing about mode or param is checked or changed on the way.
void CSurface::RuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::RuleBltRotate;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    op.at[3] = centreX;
    op.at[4] = centreY;
    op.at[5] = angleZ;
    op.at[6] = angleY;
    op.at[7] = angleX;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoRuleBltRotate(dst, dstRect, srcRect, centreX, centreY, angleZ, angleY, angleX, mode, param);
}

void CSurface::RuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::RuleBltQuad;
    op.mode = mode;
    op.param = param;
    op.quad = quad;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoRuleBltQuad(dst, quad, srcRect, mode, param);
}

void CSurface::RuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::RuleBltStretch;
    op.mode = mode;
    op.param = param;
    op.dstRect = dstRect;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoRuleBltStretch(dst, dstRect, srcRect, mode, param);
}

void CSurface::RuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::RuleBlt;
    op.mode = mode;
    op.param = param;
    op.at[0] = x;
    op.at[1] = y;
    op.srcRect = srcRect;
    if (Deferred(dst, op)) return;
    dst.Touch();
    DoRuleBlt(dst, x, y, srcRect, mode, param);
}

// The edges go into slots 0 to 3 as left, top, right, bottom. DoClear fills a whole surface with
// 0, 0, m_width, m_height, so right and bottom are edge positions, not sizes.
void CSurface::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::FillRect;
    op.mode = mode;
    op.param = param;
    op.at[0] = left;
    op.at[1] = top;
    op.at[2] = right;
    op.at[3] = bottom;
    op.colour0 = colour;
    // Drawing on itself makes this surface the destination, so the recorder asked is its own, and
    // the Touch that follows a refusal is its own too.
    if (DeferredOnSelf(op)) return;
    Touch();
    DoFillRect(left, top, right, bottom, colour, mode, param);
}

// The slots follow the argument order, which differs between the two straight lines: HLine(10, 50,
// 7) stores x0 = 10, x1 = 50, y = 7, while VLine(10, 50, 7) stores x = 10, y0 = 50, y1 = 7. Run
// must unpack each in its own order.
void CSurface::HLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::HLine;
    op.mode = mode;
    op.param = param;
    op.at[0] = x0;
    op.at[1] = x1;
    op.at[2] = y;
    op.colour0 = colour;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoHLine(x0, x1, y, colour, mode, param);
}

void CSurface::VLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::VLine;
    op.mode = mode;
    op.param = param;
    op.at[0] = x;
    op.at[1] = y0;
    op.at[2] = y1;
    op.colour0 = colour;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoVLine(x, y0, y1, colour, mode, param);
}

// Needs all of slots 0 to 3, the points stored one after the other as x0, y0, x1, y1.
void CSurface::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::Line;
    op.mode = mode;
    op.param = param;
    op.at[0] = x0;
    op.at[1] = y0;
    op.at[2] = x1;
    op.at[3] = y1;
    op.colour0 = colour;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoLine(x0, y0, x1, y1, colour, mode, param);
}

// The variants ending in 2 carry a second colour in colour1; Run passes it on for these three
// kinds only. Their coordinates are laid out as in the one-colour versions.
void CSurface::HLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::HLine2;
    op.mode = mode;
    op.param = param;
    op.at[0] = x0;
    op.at[1] = x1;
    op.at[2] = y;
    op.colour0 = colour0;
    op.colour1 = colour1;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoHLine2(x0, x1, y, colour0, colour1, mode, param);
}

void CSurface::VLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::VLine2;
    op.mode = mode;
    op.param = param;
    op.at[0] = x;
    op.at[1] = y0;
    op.at[2] = y1;
    op.colour0 = colour0;
    op.colour1 = colour1;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoVLine2(x, y0, y1, colour0, colour1, mode, param);
}

void CSurface::Line2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode, int32_t param) {
    SurfaceOp op;
    op.kind = SurfaceOp::Line2;
    op.mode = mode;
    op.param = param;
    op.at[0] = x0;
    op.at[1] = y0;
    op.at[2] = x1;
    op.at[3] = y1;
    op.colour0 = colour0;
    op.colour1 = colour1;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoLine2(x0, y0, x1, y1, colour0, colour1, mode, param);
}

// Kept as a kind of its own instead of a FillRect, so that the recorded and the immediate route
// both go through DoClear. Mode and param are not set, and Run does not read them for this kind.
void CSurface::Clear(Pixel32 colour) {
    SurfaceOp op;
    op.kind = SurfaceOp::Clear;
    op.colour0 = colour;
    if (DeferredOnSelf(op)) return;
    Touch();
    DoClear(colour);
}

// Calls DoFillRect and not FillRect, because Clear or Run has already settled recording and
// version; the public method would offer the fill to the recorder a second time.
void CSurface::DoClear(Pixel32 colour) {
    DoFillRect(0, 0, m_width, m_height, colour, DrawMode::Copy, 256);
}

// Carries out one kept operation by undoing the packing above. It calls the Do methods directly,
// so running an operation neither records it again nor touches the target. The op holds no
// destination; whoever calls this chooses the target.
void CFrameRecorder::Run(const SurfaceOp& op, CSurface& target) {
    switch (op.kind) {
        // The twelve blits are called on op.src with the target as destination, so op.src must
        // still point to a living surface here.
        case SurfaceOp::BltRotate:
            return op.src->DoBltRotate(target, op.dstRect, op.srcRect, op.at[3], op.at[4], op.at[5], op.at[6], op.at[7], op.mode, op.param);
        case SurfaceOp::BltQuad:
            return op.src->DoBltQuad(target, op.quad, op.srcRect, op.mode, op.param);
        case SurfaceOp::BltStretch:
            return op.src->DoBltStretch(target, op.dstRect, op.srcRect, op.mode, op.param);
        case SurfaceOp::Blt:
            return op.src->DoBlt(target, op.at[0], op.at[1], op.srcRect, op.mode, op.param);
        case SurfaceOp::AlphaBltRotate:
            return op.src->DoAlphaBltRotate(target, op.dstRect, op.srcRect, op.at[3], op.at[4], op.at[5], op.at[6], op.at[7], op.mode, op.param);
        case SurfaceOp::AlphaBltQuad:
            return op.src->DoAlphaBltQuad(target, op.quad, op.srcRect, op.mode, op.param);
        case SurfaceOp::AlphaBltStretch:
            return op.src->DoAlphaBltStretch(target, op.dstRect, op.srcRect, op.mode, op.param);
        case SurfaceOp::AlphaBlt:
            return op.src->DoAlphaBlt(target, op.at[0], op.at[1], op.srcRect, op.mode, op.param);
        case SurfaceOp::RuleBltRotate:
            return op.src->DoRuleBltRotate(target, op.dstRect, op.srcRect, op.at[3], op.at[4], op.at[5], op.at[6], op.at[7], op.mode, op.param);
        case SurfaceOp::RuleBltQuad:
            return op.src->DoRuleBltQuad(target, op.quad, op.srcRect, op.mode, op.param);
        case SurfaceOp::RuleBltStretch:
            return op.src->DoRuleBltStretch(target, op.dstRect, op.srcRect, op.mode, op.param);
        case SurfaceOp::RuleBlt:
            return op.src->DoRuleBlt(target, op.at[0], op.at[1], op.srcRect, op.mode, op.param);
        // From here on the target draws on itself and op.src is not looked at.
        case SurfaceOp::FillRect:
            return target.DoFillRect(op.at[0], op.at[1], op.at[2], op.at[3], op.colour0, op.mode, op.param);
        case SurfaceOp::HLine:
            return target.DoHLine(op.at[0], op.at[1], op.at[2], op.colour0, op.mode, op.param);
        case SurfaceOp::VLine:
            return target.DoVLine(op.at[0], op.at[1], op.at[2], op.colour0, op.mode, op.param);
        case SurfaceOp::Line:
            return target.DoLine(op.at[0], op.at[1], op.at[2], op.at[3], op.colour0, op.mode, op.param);
        case SurfaceOp::HLine2:
            return target.DoHLine2(op.at[0], op.at[1], op.at[2], op.colour0, op.colour1, op.mode, op.param);
        case SurfaceOp::VLine2:
            return target.DoVLine2(op.at[0], op.at[1], op.at[2], op.colour0, op.colour1, op.mode, op.param);
        case SurfaceOp::Line2:
            return target.DoLine2(op.at[0], op.at[1], op.at[2], op.at[3], op.colour0, op.colour1, op.mode, op.param);
        case SurfaceOp::Clear:
            return target.DoClear(op.colour0);
        // An unlisted kind draws nothing and reports nothing. A new operation therefore needs a
        // case here as well as its public method, or it would appear when drawn at once and vanish
        // when recorded.
        default:
            return;
    }
}
