/*
 * Builds scene objects from the pictures they can show (a sprite-set row, a shared surface, raw
 * pixels, a flat colour, a text or an image file) and answers simple questions about them. Each
 * constructor calls Begin first, which sets the position, the attributes and the default state,
 * then obtains its picture and takes the size from it. Where a picture must be created or loaded
 * by name, failure leads to Kill and an early return. Positions go in and out through the move
 * channels, and GetX and GetY add the linked object's position, so the hit tests work in the
 * resulting coordinates.
 */
#include "scene/action_object.h"

#include <algorithm>

#include "core/random_seed.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/split_surface.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/colour_effect.h"
#include "scene/object_attr.h"
#include "scene/scene_handles.h"
#include "text/gfont.h"
#include "text/gfont_manager.h"

namespace {

// x * 256 in two's complement, as the move channels hold positions.
int32_t ToFixed(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 8); }

// Sizes come from scripts: a picture beyond what the engine may hold is
// refused as one the cache could not make.
std::shared_ptr<CSurface> NewSurface(int64_t width, int64_t height, uint32_t kind) {
    // The test sees the 64-bit values before the casts narrow them, so an oversized sum is judged
    // at its true size and not after wrapping.
    if (!IsImageSizeAllowed(width, height)) return nullptr;
    return CreateSharedSurface(static_cast<int32_t>(width), static_cast<int32_t>(height), kind);
}

}  // namespace

// With current equal to total the counter stands at the end of a one-pass ramp, so its value is
// the target v. Setting the mode as well drops any easing or cycle that was under way.
void SetConstant(CCounter& counter, int32_t v) {
    counter.mode = CounterMode::Linear;
    counter.total = 1;
    counter.current = 1;
    counter.step = 0;
    counter.from = 0;
    counter.to = v;
}

void Ramp(CCounter& counter, int32_t frames, int32_t easing, int32_t target) {
    // Read before the Init calls below rearm the counter. A ramp started in the middle of another
    // one therefore continues from the value reached, without a jump.
    const int32_t from = counter.GetValue();
    if (easing == kEaseAccelerate) {
        counter.InitAccelerate(frames, from, target);
    } else if (easing == kEaseDecelerate) {
        counter.InitDecelerate(frames, from, target);
    } else {
        counter.Init(frames, from, target);
    }
}

void SetCycle(CCounter& counter, int32_t frames, int32_t from, int32_t to) {
    counter.mode = CounterMode::Cosine;
    // A frame count of 0 or less becomes a cycle of one pass, so total is at least 1.
    counter.total = std::max(frames, 1);
    counter.current = 0;
    counter.step = 0;
    counter.from = from;
    counter.to = to;
}

// --- Constructors -----------------------------------------------------------

CActionObject::CActionObject(int32_t objectPriority, int32_t attr) {
    // No size or centres are set here. The subclass has to set them once it has its picture, for
    // instance through TakeImageSize.
    Begin(objectPriority, 0, 0, attr);
    pattern = -1;
    fixedFrame = -1;
}

CActionObject::CActionObject(const std::string& name, int32_t row, int32_t frame, int32_t px, int32_t py,
                             int32_t attr) {
    Begin(0, px, py, attr);
    sourceName = name;
    pattern = row;
    fixedFrame = frame;
    anime = GetAnime(name);
    // The order matters: the null test comes first, and the row is checked against the set before
    // it is used to look up a pattern.
    if (!anime || row < 0 || row >= anime->GetAnimationCount()) {
        Kill();
        return;
    }
    cell = anime->GetFramePattern(frame, row);
    if (cell < 0) {
        Kill();
        return;
    }
    TakeCellSize();
}

CActionObject::CActionObject(const std::string& name, int32_t row, int32_t px, int32_t py, int32_t attr) {
    Begin(0, px, py, attr);
    sourceName = name;
    pattern = row;
    fixedFrame = -1;
    anime = GetAnime(name);
    if (!anime || row < 0 || row >= anime->GetAnimationCount()) {
        Kill();
        return;
    }
    const int32_t length = anime->GetAnimationLength(row);
    // The length test also guards the remainder against division by zero. With a length of 40, a
    // random 103 starts the row at tick 23.
    if ((attributes & ObjectAttr::RandomStart) && length > 0) patternTime = NextRandom() % length;
    cell = anime->AdvanceAnimation(1, patternTime, row, true);
    if (cell < 0) {
        Kill();
        return;
    }
    TakeCellSize();
}

// With a linkObject, px and py act as an offset from it, because GetX and GetY add the link's
// position. A missing set or pattern leaves cell negative and the size untaken, without a Kill.
CActionObject::CActionObject(CObject* linkObject, int32_t objectPriority, std::shared_ptr<CAnime> set,
                             int32_t row, int32_t frame, int32_t px, int32_t py, int32_t attr) {
    Begin(objectPriority, px, py, attr);
    link = CObjectHandle(linkObject);
    anime = std::move(set);
    // Asks the member, since the parameter was emptied by the move.
    sourceName = anime ? anime->GetName() : std::string();
    pattern = row;
    fixedFrame = frame;
    cell = anime ? anime->GetFramePattern(frame, row) : -1;
    if (cell >= 0) TakeCellSize();
}

CActionObject::CActionObject(CObject* linkObject, int32_t objectPriority, std::shared_ptr<CSurface> surface,
                             int32_t px, int32_t py, int32_t attr) {
    Begin(objectPriority, px, py, attr);
    link = CObjectHandle(linkObject);
    pattern = -1;
    fixedFrame = -1;
    image = std::move(surface);
    if (image) {
        sourceName = image->GetName();
        width = image->GetWidth();
        height = image->GetHeight();
    }
    SetCentres();
}

CActionObject::CActionObject(const Pixel32* pixels, int32_t w, int32_t h, int32_t px, int32_t py, int32_t attr,
                             int32_t effect, int32_t e1, int32_t e2, int32_t e3) {
    Begin(0, px, py, attr);
    pattern = -1;
    fixedFrame = -1;
    image = NewSurface(w, h, SurfaceKind::Texture);
    if (!image) {
        Kill();
        return;
    }
    // Has to come before the colour effect, which reads these pixels to draw the recoloured
    // picture.
    if (pixels) image->WritePixels(pixels, nullptr);
    TakeImageSize();
    if (effect != 0) SetupColorEffect(effect, e1, e2, e3, image.get());
}

CActionObject::CActionObject(int32_t px, int32_t py, int32_t w, int32_t h, Pixel32 colour, int32_t attr,
                             int32_t effect, int32_t e1, int32_t e2, int32_t e3) {
    Begin(0, px, py, attr);
    pattern = -1;
    fixedFrame = -1;
    image = NewSurface(w, h, SurfaceKind::RenderTexture);
    if (!image) {
        Kill();
        return;
    }
    // The fill draws into a render texture, so it is enclosed in a scene when a draw object
    // exists.
    if (g_pDraw) g_pDraw->BeginScene();
    image->FillRectR(nullptr, colour, DrawMode::Copy, 256);
    if (g_pDraw) g_pDraw->EndScene();
    // Added after Begin, so the layer that ResetState derived from the attributes was worked out
    // without this bit.
    attributes |= ObjectAttr::PlainDraw;
    TakeImageSize();
    if (effect != 0) SetupColorEffect(effect, e1, e2, e3, image.get());
}

CActionObject::CActionObject(const std::string& fontName, const std::string& text, int32_t px, int32_t py,
                             uint32_t colour, int32_t spacing, int32_t attr, int32_t effect, int32_t e1, int32_t e2,
                             int32_t e3) {
    Begin(0, px, py, attr);
    pattern = -1;
    fixedFrame = -1;
    sourceName = fontName;
    font = GetGFont(fontName);
    // Without the font there is nothing to ink: the object goes as any
    // other whose source is missing.
    if (!font) {
        Kill();
        return;
    }
    // Writes the draw offsets and the size by reference. It must follow Begin, because ResetState
    // sets the offsets to zero.
    font->Measure(text, spacing, drawOffsetX, drawOffsetY, width, height);
    // A text that measures nothing still gets a surface of one pixel, so no zero size reaches
    // NewSurface.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SetCentres();
    image = NewSurface(width, height, SurfaceKind::Texture);
    if (!image) {
        Kill();
        return;
    }
    // The negated offsets move the measured corner of the text to the surface's origin: with a
    // drawOffsetX of -3 the text is drawn at x 3.
    font->Draw(*image, text, -drawOffsetX, -drawOffsetY, colour, spacing);
    if (effect != 0) SetupColorEffect(effect, e1, e2, e3, image.get());
}

CActionObject::CActionObject(const std::string& name, int32_t px, int32_t py, int32_t attr, int32_t effect,
                             int32_t e1, int32_t e2, int32_t e3) {
    Begin(0, px, py, attr);
    sourceName = name;
    pattern = -1;
    fixedFrame = -1;
    image = LoadSharedSurface(name);
    // Tried only when no single surface could be loaded, so at most one of the two pointers is
    // set.
    if (!image) splitImage = LoadSharedSplitSurface(name);
    if (!image && !splitImage) {
        image.reset();
        splitImage.reset();
        Kill();
        return;
    }
    if (image) {
        width = image->GetWidth();
        height = image->GetHeight();
    } else {
        width = splitImage->GetWidth();
        height = splitImage->GetHeight();
    }
    SetCentres();
    // Colour effects work on a single surface; a split picture is shown without the one requested.
    if (image && effect != 0) SetupColorEffect(effect, e1, e2, e3, image.get());
}

CActionObject::~CActionObject() = default;

// --- State -------------------------------------------------------------------

void CActionObject::Begin(int32_t objectPriority, int32_t px, int32_t py, int32_t attr) {
    priority = objectPriority;
    SetConstant(moveX, ToFixed(px));
    SetConstant(moveY, ToFixed(py));
    // Must be stored before ResetState, which derives the layer, the offset mask and the parallax
    // from it.
    attributes = attr;
    ResetState();
}

// Needs a set and a cell of 0 or more, which the callers check first. Unlike TakeImageSize it
// leaves the zoom and rotation centres alone.
void CActionObject::TakeCellSize() {
    width = anime->GetPatternWidth(cell);
    height = anime->GetPatternHeight(cell);
}

void CActionObject::TakeImageSize() {
    width = image->GetWidth();
    height = image->GetHeight();
    SetCentres();
}

void CActionObject::ResetState() {
    drawOffsetX = drawOffsetY = 0;
    // View and zoom count in 256ths, so 256 means unscaled.
    SetConstant(view, 256);
    SetConstant(zoomX, 256);
    SetConstant(zoomY, 256);
    visible = 1;
    rasterPhase = wavePhase = 0;
    shakeOffsetX = shakeOffsetY = shakeEndX = shakeEndY = shakeCountdown = shakeFlags = 0;
    pinbokePattern = 0;
    afterimageCount = afterimageInterval = 0;
    bgmLinkStart = bgmLinkEnd = bgmLinkDX = bgmLinkDY = 0;
    mirrorFlags = 0;
    tileX = tileY = selectable = pixelHit = frozen = faceMotion = selfClip = 0;
    inputEnabled = 0;
    layer = LayerOfAttr(attributes);
    if (attributes & (ObjectAttr::NoShake | ObjectAttr::System)) offsetMask = 0;
    // Tested first, so an object that also has VisualParallax still gets numerators of 0, a scroll
    // ratio of zero.
    if (attributes & (ObjectAttr::NoParallax | ObjectAttr::System)) {
        parallaxNumX = parallaxNumY = 0;
    } else if (attributes & ObjectAttr::VisualParallax) {
        // The handle yields null when there is no such object; the parallax members then keep
        // their values.
        if (CObject* visual = VisualHandle.Get()) {
            parallaxSubX = visual->parallaxSubX;
            parallaxSubY = visual->parallaxSubY;
            parallaxNumX = visual->parallaxNumX;
            parallaxNumY = visual->parallaxNumY;
        }
    }
}

void CActionObject::SetCentres() {
    zoomCentreX = rotateCentreX = width / 2;
    zoomCentreY = rotateCentreY = height / 2;
}

// Leaves the object as it is when source is null. Otherwise image is replaced, and it ends up null
// if a surface cannot be made.
void CActionObject::SetupColorEffect(int32_t effect, int32_t e1, int32_t e2, int32_t e3, CSurface* source) {
    if (!source) return;
    // The source may be the object's own picture: keep it alive while the
    // new one is drawn from it.
    const std::shared_ptr<CSurface> keep = image;
    const int32_t w = source->GetWidth(), h = source->GetHeight();
    std::shared_ptr<CSurface> coloured = NewSurface(w, h, SurfaceKind::Texture);
    // Without a new surface the object keeps no picture rather than a wrong
    // one.
    image = coloured;
    if (!coloured) return;
    const ColourEffectBlit blit = ColourEffectOf(effect, e1, e2, e3);
    uint32_t mode = blit.mode;
    const int32_t param = blit.param;
    // High bits of effect are flags added to the colour effect: 0x30000 mirrors both axes, and
    // 0x100000 adds the blur below.
    if (effect & 0x10000) mode |= DrawMode::MirrorX;
    if (effect & 0x20000) mode |= DrawMode::MirrorY;
    source->BltWhole(*coloured, 0, 0, mode, param);
    if (effect & 0x100000) {
        // Here e1 and e2 also serve as margins on each side. A 100 by 50 picture with margins 4
        // and 2 needs 108 by 54. Negative margins are refused, and the 64-bit sums cannot
        // overflow.
        std::shared_ptr<CSurface> blurred =
            e1 < 0 || e2 < 0 ? nullptr
                             : NewSurface(int64_t{w} + 2 * int64_t{e1}, int64_t{h} + 2 * int64_t{e2}, SurfaceKind::Texture);
        image = blurred;
        if (!blurred) return;
        // The local pointer keeps the recoloured picture alive, as image already refers to the
        // blurred one.
        coloured->BlurBltWhole(*blurred, e1, e2, e1, e2);
        // Shifts the drawing by the margin so that the picture's content stays in place. Width,
        // height and the centres still describe the unblurred picture.
        drawOffsetX -= e1;
        drawOffsetY -= e2;
    }
}

// --- Small operations -----------------------------------------------------------

void CActionObject::SetX(int32_t px) { SetConstant(moveX, ToFixed(px)); }
// Replaces a move in progress and leaves the channel idle. A py of 3 is stored as 768.
void CActionObject::SetY(int32_t py) { SetConstant(moveY, ToFixed(py)); }

int32_t CActionObject::GetX() {
    // The shift rounds down, also below zero: -384, which is -1.5 pixels, gives -2.
    int32_t v = moveX.GetValue() >> 8;
    // The parent adds its own link in turn, so a chain of links sums up. Adding as unsigned lets
    // an extreme sum wrap where signed addition would be undefined.
    if (CObject* parent = link.Get()) v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(parent->GetX()));
    return v;
}

int32_t CActionObject::GetY() {
    int32_t v = moveY.GetValue() >> 8;
    if (CObject* parent = link.Get()) v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(parent->GetY()));
    return v;
}

void CActionObject::SetAlpha(int32_t a) { SetConstant(fade, a); }

void CActionObject::GetClipRect(Rect& out) {
    // With selfClip set the caller gets a default Rect, and the edges in the clip channels are not
    // reported.
    if (selfClip) {
        out = Rect{};
        return;
    }
    out = Rect{clipLeft.GetValue(), clipTop.GetValue(), clipRight.GetValue(), clipBottom.GetValue()};
}

// This and the four setters below end any ramp on their channel; they do not touch the action
// queue.
void CActionObject::SetZoomXNow(int32_t v) { SetConstant(zoomX, v); }
void CActionObject::SetZoomYNow(int32_t v) { SetConstant(zoomY, v); }
void CActionObject::SetRotateNow(int32_t v) { SetConstant(rotate, v); }
void CActionObject::SetTurnXNow(int32_t v) { SetConstant(turnX, v); }
void CActionObject::SetTurnYNow(int32_t v) { SetConstant(turnY, v); }

void CActionObject::SetParallax(int32_t denominatorX, int32_t denominatorY, int32_t numeratorX, int32_t numeratorY) {
    // A denominator of 0 becomes 100/100, a ratio of one, and the numerator passed is ignored. So
    // SetParallax(0, 200, 7, 50) gives 100/100 across and 50/200 down, and no stored denominator
    // is zero.
    if (denominatorX == 0) {
        parallaxNumX = parallaxDenX = 100;
    } else {
        parallaxNumX = numeratorX;
        parallaxDenX = denominatorX;
    }
    if (denominatorY == 0) {
        parallaxNumY = parallaxDenY = 100;
    } else {
        parallaxNumY = numeratorY;
        parallaxDenY = denominatorY;
    }
}

void CActionObject::SetScrollLink(int32_t startMs, int32_t endMs, int32_t dx, int32_t dy) {
    bgmLinkStart = startMs;
    bgmLinkEnd = endMs;
    bgmLinkDX = dx;
    bgmLinkDY = dy;
}

// --- Hit tests -------------------------------------------------------------------

bool CActionObject::HitRect(int32_t px, int32_t py) {
    // 64-bit so that adding the size cannot overflow near the ends of the range. The far edges are
    // exclusive: a width of 10 at x 5 covers 5 to 14.
    const int64_t ox = GetX(), oy = GetY();
    if (px < ox || px >= ox + width || py < oy || py >= oy + height) return false;
    if (pixelHit && image) {
        const int64_t u = px - ox, v = py - oy;
        // The object's width and height are held apart from the surface's, so the point is checked
        // again before a pixel is read.
        if (u >= image->GetWidth() || v >= image->GetHeight()) return false;
        // A pixel whose top byte, the alpha, is zero does not count as hit.
        if ((image->GetPixel(static_cast<int32_t>(u), static_cast<int32_t>(v)) & 0xFF000000u) == 0) return false;
    }
    return true;
}

bool CActionObject::HitTest(int32_t px, int32_t py) {
    // Without a sprite set the box of the object decides. With one, pixelHit goes before the
    // pattern's own hit rectangle, and the whole pattern is the last resort.
    if (!anime) return HitRect(px, py);
    const int32_t ox = GetX(), oy = GetY();
    if (pixelHit) return anime->HitTestPixels(cell, px, py, ox, oy);
    if (anime->HasHitRect(cell)) return anime->HitRectContains(cell, px, py, ox, oy);
    return anime->PatternContains(cell, px, py, ox, oy);
}
