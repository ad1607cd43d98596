/*
 * Draws the patterns of a sprite set part by part. Each public draw member leads to a blit, a
 * small callable around a surface routine, and to DrawParts, which places the parts, cuts them to
 * their images and settles mode and parameter before calling it. The blit therefore knows nothing
 * of patterns, and another kind of drawing needs only another callable. The rotating members turn
 * to the zoom members when all angles are 0, and the clipped ones narrow the target's clip
 * rectangle around an ordinary draw and then put it back.
 */
#include <algorithm>
#include <climits>
#include <functional>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/anime.h"

// By the time `draw` runs, `src` lies inside the image, `dst` has been cut to match, and `mode`
// carries both the draw mode and the flip bits.
struct CAnime::PartBlit {
    // Draws the part's source rectangle of `image` into `dst` of the target.
    std::function<void(CSurface& image, CSurface& target, const Rect& dst, const Rect& src, uint32_t mode,
                       int32_t param)>
        draw;
};

namespace {

constexpr uint32_t kMirrorBits = DrawMode::MirrorX | DrawMode::MirrorY;

// Saturates where a bare cast would wrap, so an edge far off one side stays on that side:
// 3000000000 becomes 2147483647, not a negative number.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

using BlitFn = std::function<void(CSurface&, CSurface&, const Rect&, const Rect&, uint32_t, int32_t)>;

BlitFn Stretch(bool plain) {
    return [plain](CSurface& image, CSurface& target, const Rect& dst, const Rect& src, uint32_t mode,
                   int32_t param) {
        if (plain) {
            image.BltStretch(target, dst, src, mode, param);
        } else {
            image.AlphaBltStretch(target, dst, src, mode, param);
        }
    };
}

// The raster parameters are held by reference, so the callable must not outlive the caller's
// object; the draw members use it up within their own call.
BlitFn RasterX(bool plain, const RasterParams& raster) {
    return [plain, &raster](CSurface& image, CSurface& target, const Rect& dst, const Rect& src, uint32_t mode,
                            int32_t param) {
        if (plain) {
            image.RasterXBltStretch(target, dst, src, raster, mode, param);
        } else {
            image.AlphaRasterXBltStretch(target, dst, src, raster, mode, param);
        }
    };
}

BlitFn RasterY(bool plain, const RasterParams& raster) {
    return [plain, &raster](CSurface& image, CSurface& target, const Rect& dst, const Rect& src, uint32_t mode,
                            int32_t param) {
        if (plain) {
            image.RasterYBltStretch(target, dst, src, raster, mode, param);
        } else {
            image.AlphaRasterYBltStretch(target, dst, src, raster, mode, param);
        }
    };
}

}  // namespace

void CAnime::DrawParts(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                       int32_t flags, int32_t alpha, const PartBlit& blit) {
    if (!HasPattern(p) || zoomW <= 0 || zoomH <= 0) return;
    const SpmPattern& pattern = patterns_[static_cast<size_t>(p)];
    const uint32_t callerMode = static_cast<uint32_t>(flags) & DrawMode::ModeMask;
    // The parts are placed by the caller's and the pattern's mirror bits; a
    // part's own bits flip only its picture.
    const uint32_t mirror = (static_cast<uint32_t>(flags) ^ static_cast<uint32_t>(pattern.head.flags)) & kMirrorBits;
    // Parts are drawn in stored order, so a later one lands over an earlier one; a part without a
    // usable picture is skipped and the rest are still drawn.
    for (const SpmPart& part : pattern.parts) {
        // Arithmetic shifts, toward minus infinity.
        const int64_t left = (mirror & DrawMode::MirrorX) ? x - ((int64_t{zoomW} * part.dstRight) >> 8)
                                                          : x + ((int64_t{zoomW} * part.dstLeft) >> 8);
        // Mirroring swaps the edges about the origin: with y 100, dstTop 10, dstBottom 30 and zoom
        // 256 the part starts at 110, or at 70 when mirrored, where it covers 70 to 90.
        const int64_t top = (mirror & DrawMode::MirrorY) ? y - ((int64_t{zoomH} * part.dstBottom) >> 8)
                                                         : y + ((int64_t{zoomH} * part.dstTop) >> 8);
        // The size comes from the part's extent and not from two rounded edges, so it is the same
        // wherever the part lies and whichever way it is mirrored.
        const int64_t w = (int64_t{zoomW} * (int64_t{part.dstRight} - part.dstLeft)) >> 8;
        const int64_t h = (int64_t{zoomH} * (int64_t{part.dstBottom} - part.dstTop)) >> 8;
        Rect src;
        CSurface* image = PartImage(part, src);
        if (!image) continue;
        // Exclusive or, so two flips cancel: a part with its own MirrorX in a pattern mirrored in
        // X is placed on the other side, but its picture is not flipped.
        const uint32_t partMirror = (static_cast<uint32_t>(part.drawFlags) & kMirrorBits) ^ mirror;
        // Only the part of the source inside the image is drawn, at the place
        // it has in the whole part: the cut edges move in proportion, from
        // the other side when the picture is flipped.
        const int64_t srcW = int64_t{part.srcRight} - part.srcLeft, srcH = int64_t{part.srcBottom} - part.srcTop;
        const int64_t cutL = src.left - int64_t{part.srcLeft}, cutR = int64_t{part.srcRight} - src.right;
        const int64_t cutT = src.top - int64_t{part.srcTop}, cutB = int64_t{part.srcBottom} - src.bottom;
        const bool flipX = (partMirror & DrawMode::MirrorX) != 0, flipY = (partMirror & DrawMode::MirrorY) != 0;
        const int64_t fromL = flipX ? cutR : cutL, fromR = flipX ? cutL : cutR;
        const int64_t fromT = flipY ? cutB : cutT, fromB = flipY ? cutT : cutB;
        // The divisors are at least 1, since PartImage returned a non-empty piece of the source.
        // With source 60 to 70 on an image 64 wide, left 100 and w 20, cutR is 6 and the piece
        // covers 100 to 108; flipped in X it covers 112 to 120.
        const Rect dst{Clamp32(left + fromL * w / srcW), Clamp32(top + fromT * h / srcH),
                       Clamp32(left + w - fromR * w / srcW), Clamp32(top + h - fromB * h / srcH)};
        if (callerMode != 0) {
            blit.draw(*image, target, dst, src, callerMode | partMirror, alpha);
        } else {
            const uint32_t partMode = static_cast<uint32_t>(part.drawFlags) & DrawMode::ModeMask;
            // Divided with truncation toward zero.
            const int32_t param = Clamp32(int64_t{alpha} * part.alpha / 256);
            // A caller alpha of 256 hands on the part's value unchanged, while 128 with a part
            // alpha of 128 gives 64.
            blit.draw(*image, target, dst, src, partMode | partMirror, param);
        }
    }
}

// A zoom of 256 makes the multiply and the shift in DrawParts cancel exactly, so parts land at
// their stored offsets and sizes.
void CAnime::DrawPattern(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{Stretch(false)});
}

void CAnime::DrawPatternPlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{Stretch(true)});
}

// At zoomW 384 a part stored from 10 to 30 is placed from x + 15 to x + 45, so gaps between parts
// grow along with the parts.
void CAnime::DrawPatternZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                             int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{Stretch(false)});
}

void CAnime::DrawPatternZoomPlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                                  int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{Stretch(true)});
}

void CAnime::DrawPatternRasterX(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                                int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{RasterX(false, raster)});
}

void CAnime::DrawPatternRasterXPlain(int32_t p, CSurface& target, int32_t x, int32_t y,
                                     const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{RasterX(true, raster)});
}

void CAnime::DrawPatternRasterY(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                                int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{RasterY(false, raster)});
}

void CAnime::DrawPatternRasterYPlain(int32_t p, CSurface& target, int32_t x, int32_t y,
                                     const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, 256, 256, flags, alpha, PartBlit{RasterY(true, raster)});
}

// The zoom changes only the placed rectangles; the raster parameters are passed on unscaled.
void CAnime::DrawPatternRasterXZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                    int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{RasterX(false, raster)});
}

void CAnime::DrawPatternRasterXPlainZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                         int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{RasterX(true, raster)});
}

void CAnime::DrawPatternRasterYZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                    int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{RasterY(false, raster)});
}

void CAnime::DrawPatternRasterYPlainZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                         int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha) {
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha, PartBlit{RasterY(true, raster)});
}

void CAnime::DrawPatternRotate(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                               int32_t angleZ, int32_t angleY, int32_t angleX, int32_t flags, int32_t alpha) {
    // Only three exact zeros take the zoom path, which hands the surface no angles at all; other
    // angles go through the rotating routine.
    if (angleZ == 0 && angleY == 0 && angleX == 0) {
        DrawPatternZoom(p, target, x, y, zoomW, zoomH, flags, alpha);
        return;
    }
    // The parts are first placed as for an upright draw. Each blit then gets the same x and y
    // besides its own rectangle, so that the parts turn about one point and the pattern keeps
    // together.
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha,
              PartBlit{[=](CSurface& image, CSurface& dstSurface, const Rect& dst, const Rect& src, uint32_t mode,
                           int32_t param) {
                  image.AlphaBltRotate(dstSurface, dst, src, x, y, angleZ, angleY, angleX, mode, param);
              }});
}

// Both branches stay in the Plain family, so a turn that passes through 0 does not switch to the
// Alpha routines.
void CAnime::DrawPatternRotatePlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                    int32_t zoomH, int32_t angleZ, int32_t angleY, int32_t angleX, int32_t flags,
                                    int32_t alpha) {
    if (angleZ == 0 && angleY == 0 && angleX == 0) {
        DrawPatternZoomPlain(p, target, x, y, zoomW, zoomH, flags, alpha);
        return;
    }
    DrawParts(p, target, x, y, zoomW, zoomH, flags, alpha,
              PartBlit{[=](CSurface& image, CSurface& dstSurface, const Rect& dst, const Rect& src, uint32_t mode,
                           int32_t param) {
                  image.BltRotate(dstSurface, dst, src, x, y, angleZ, angleY, angleX, mode, param);
              }});
}

void CAnime::DrawPatternClipped(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip, int32_t flags,
                                int32_t alpha) {
    DrawClipped(p, target, x, y, clip, flags, alpha, false);
}

void CAnime::DrawPatternClippedPlain(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip,
                                     int32_t flags, int32_t alpha) {
    DrawClipped(p, target, x, y, clip, flags, alpha, true);
}

void CAnime::DrawClipped(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip, int32_t flags,
                         int32_t alpha, bool plain) {
    if (!HasPattern(p) || patterns_[static_cast<size_t>(p)].parts.empty()) return;
    // The clipped draw reads the hit rectangle's whole words.
    const SpmPatternHead& h = patterns_[static_cast<size_t>(p)].head;
    // Kept in 64 bits so that combining them with x and y below cannot overflow.
    const int64_t l = std::max(clip.left, h.hitLeft), r = std::min(clip.right, h.hitRight);
    const int64_t t = std::max(clip.top, h.hitTop), b = std::min(clip.bottom, h.hitBottom);
    // Placed by the caller's mirror bits alone.
    const auto mirrorBits = static_cast<uint32_t>(flags);
    // A mirrored clip trades its edges as the parts do: with x 100, l 10 and r 30 it covers 110 to
    // 130, or 70 to 90 under MirrorX.
    const int64_t left = (mirrorBits & DrawMode::MirrorX) ? x - r : x + l;
    const int64_t right = (mirrorBits & DrawMode::MirrorX) ? x - l : x + r;
    const int64_t top = (mirrorBits & DrawMode::MirrorY) ? y - b : y + t;
    const int64_t bottom = (mirrorBits & DrawMode::MirrorY) ? y - t : y + b;

    const Rect saved = target.GetClipRect();
    // Intersected with the clip already set, so this draw cannot reach pixels the target had
    // excluded.
    const Rect narrowed{Clamp32(std::max<int64_t>(left, saved.left)), Clamp32(std::max<int64_t>(top, saved.top)),
                        Clamp32(std::min<int64_t>(right, saved.right)),
                        Clamp32(std::min<int64_t>(bottom, saved.bottom))};
    // Returns before the clip is touched, so there is nothing to restore.
    if (narrowed.right <= narrowed.left || narrowed.bottom <= narrowed.top) return;
    target.SetClipRect(&narrowed);
    if (plain) {
        DrawPatternPlain(p, target, x, y, flags, alpha);
    } else {
        DrawPattern(p, target, x, y, flags, alpha);
    }
    // Without this, later draws to the same target would stay confined to this pattern's
    // rectangle.
    target.SetClipRect(&saved);
}
