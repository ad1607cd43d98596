#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base.h"
#include "graphics/pixel32.h"
#include "graphics/point.h"
#include "graphics/raster_params.h"
#include "graphics/rect.h"
#include "graphics/span_args.h"

class CFile;
class CPack;
class CFrameRecorder;
class CSplitSurface;
struct SurfaceOp;
struct BitmapInfo;

// The image of the engine: pictures, sprite sheets, glyph caches, work
// buffers and the screen. Drawing is always an operation of the source
// surface called with the destination; fills, lines, clears and pixel access
// are operations of the surface they change.
//
// Every operation that draws reports nothing: an unsupported mode, an empty
// clip result or a zero-sized rectangle simply draws nothing. A source
// rectangle must lie inside the source's stored pixels; one that does not
// draws nothing.
class CSurface : public CBase {
public:
    CSurface() = default;
    ~CSurface() override;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // --- Loading and creation ---------------------------------------------
    virtual bool LoadResource(int32_t resourceId, uint32_t kind);
    virtual bool LoadFromPack(CPack& pack, const std::string& name, uint32_t kind);
    virtual bool LoadFromFile(const std::string& path, uint32_t kind);
    virtual bool CreateFromDIB(const BitmapInfo& info, const void* bits, uint32_t kind);
    // Releases what the surface held, allocates and resets the clip rectangle
    // to the whole surface.
    virtual bool Create(int32_t width, int32_t height, uint32_t kind) = 0;
    // Frees the pixels; size, kind, clip rectangle and name stay.
    virtual void Release() = 0;

    // --- Plain blits --------------------------------------------------------
    // The destination rectangle turned in three dimensions about the centre
    // (angles in 65,536ths of a turn) and projected in perspective, then
    // BltQuad; all three angles 0: BltStretch.
    void BltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                           int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                           uint32_t mode, int32_t param);
    void BltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                         int32_t param);
    void BltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                            int32_t param);
    void Blt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                     int32_t param);
    void BltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);
    // Trims srcRect in place against the split surface's clip rectangle.
    void BltToSplit(CSplitSurface& dst, int32_t x, int32_t y, Rect& srcRect, uint32_t mode,
                    int32_t param);
    void BltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);

    virtual void SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                                  const Rect& srcRect);
    void SetPixelsFromDIBWhole(const BitmapInfo& info, const void* bits, int32_t x, int32_t y);

    // --- Alpha blits: drawn through the source alpha ------------------------
    void AlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                                int32_t angleX, uint32_t mode, int32_t param);
    void AlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                              int32_t param);
    void AlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                 uint32_t mode, int32_t param);
    void AlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                          int32_t param);
    void AlphaBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);
    void AlphaBltToSplit(CSplitSurface& dst, int32_t x, int32_t y, Rect& srcRect, uint32_t mode,
                         int32_t param);
    void AlphaBltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                              int32_t param);

    // Averages source areas in mode Copy, else BltStretch.
    void AreaResample(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                      int32_t param);

    // --- Rule blits: the source alpha is a threshold image revealed as the
    // parameter (0..256) advances ---------------------------------------------
    void RuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                               int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                               int32_t angleX, uint32_t mode, int32_t param);
    void RuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                             int32_t param);
    void RuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                uint32_t mode, int32_t param);
    void RuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                         int32_t param);
    void RuleBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);

    // --- Fills and lines (lines include both end points) -------------------
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                          uint32_t mode, int32_t param);
    // Null means the whole stored surface.
    void FillRectR(const Rect* rect, Pixel32 colour, uint32_t mode, int32_t param);
    void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                   uint32_t mode, int32_t param);
    void FrameRectR(const Rect* rect, Pixel32 colour, uint32_t mode, int32_t param);
    void HLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode,
                       int32_t param);
    void VLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode,
                       int32_t param);
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode,
                      int32_t param);
    // Two-colour lines: colour1 is used only by Add (and the Add pass of
    // BlendAdd); every other mode draws colour0.
    void HLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1,
                        uint32_t mode, int32_t param);
    void VLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1,
                        uint32_t mode, int32_t param);
    void Line2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                       Pixel32 colour1, uint32_t mode, int32_t param);

    // --- Raster blits: each source row (X) or column (Y) moved along a cosine
    // wave; every drawn line is one stretch blit of the family ---------------
    void RasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                           const RasterParams& raster, uint32_t mode, int32_t param);
    void RasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                    const RasterParams& raster, uint32_t mode, int32_t param);
    void RasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                         uint32_t mode, int32_t param);
    void RasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                           const RasterParams& raster, uint32_t mode, int32_t param);
    void RasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                    const RasterParams& raster, uint32_t mode, int32_t param);
    void RasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                         uint32_t mode, int32_t param);
    void AlphaRasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                const RasterParams& raster, uint32_t mode, int32_t param);
    void AlphaRasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                         const RasterParams& raster, uint32_t mode, int32_t param);
    void AlphaRasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                              uint32_t mode, int32_t param);
    void AlphaRasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                const RasterParams& raster, uint32_t mode, int32_t param);
    void AlphaRasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                         const RasterParams& raster, uint32_t mode, int32_t param);
    void AlphaRasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                              uint32_t mode, int32_t param);
    void RuleRasterXBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                               const RasterParams& raster, uint32_t mode, int32_t param);
    void RuleRasterXBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                        const RasterParams& raster, uint32_t mode, int32_t param);
    void RuleRasterXBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                             uint32_t mode, int32_t param);
    void RuleRasterYBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                               const RasterParams& raster, uint32_t mode, int32_t param);
    void RuleRasterYBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                        const RasterParams& raster, uint32_t mode, int32_t param);
    void RuleRasterYBltWhole(CSurface& dst, int32_t x, int32_t y, const RasterParams& raster,
                             uint32_t mode, int32_t param);

    // --- Filters and alpha --------------------------------------------------
    void BlurBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, int32_t radiusX,
                 int32_t radiusY);
    void BlurBltWhole(CSurface& dst, int32_t x, int32_t y, int32_t radiusX, int32_t radiusY);
    void BltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                        int32_t param);
    // The source rectangle may run past the right and bottom edges and wraps.
    void AlphaBltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                             int32_t param);
    void RuleBltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                            int32_t param);
    bool LoadAlphaMask(CFile& file, bool mirrorX, bool mirrorY, bool invert);
    bool LoadAlphaMaskFromPack(CPack& pack, const std::string& name, bool mirrorX, bool mirrorY,
                               bool invert);
    bool LoadAlphaMaskFromFile(const std::string& path, bool mirrorX, bool mirrorY, bool invert);
    bool CopyAlphaTo(CSurface& dst, bool mirrorX, bool mirrorY);
    bool ClearAlpha(bool keep);
    // Pixel rectangles: null means the whole stored surface; pixels packed
    // row after row.
    bool WritePixels(const Pixel32* pixels, const Rect* rect);
    bool WritePixelsFromVector(const std::vector<Pixel32>& pixels, const Rect* rect);
    bool ReadPixels(Pixel32* pixels, const Rect* rect);
    bool ReadPixelsToVector(std::vector<Pixel32>& pixels, const Rect* rect);

    // --- Access -------------------------------------------------------------
    // Make the pixels and pitch usable; memory surfaces: at once.
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
    // pixels[x + y * pitch]; a position outside the stored pixels writes
    // nothing and reads 0.
    virtual void SetPixel(int32_t x, int32_t y, Pixel32 colour) = 0;
    virtual Pixel32 GetPixel(int32_t x, int32_t y) = 0;
    // The whole stored surface filled with the colour (mode Copy).
    void Clear(Pixel32 colour);
    // Null means the whole stored surface.
    void SetClipRect(const Rect* rect);
    // Clamps each edge to the stored pixels separately, without ordering
    // them: a left beyond the right gives an empty clip rectangle.
    void SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Trims a blit of srcRect at (x, y) to the clip rectangle; false (and
    // nothing changed) when nothing of it is left.
    static bool ClipBlt(int32_t& x, int32_t& y, Rect& srcRect, const Rect& clip);
    bool SaveBMP(const std::string& path);
    bool SavePNG(const std::string& path, bool keepAlpha);
    bool SaveJPEG(const std::string& path, int32_t quality);
    // Enters the edge (x0, y0) -> (x1, y1), whose ends show the source points
    // (u0, v0) and (u1, v1), into the per-row span table of the quad blits.
    // The end point itself is not visited: it starts the next edge.
    static void ScanQuadEdge(QuadSpan* spans, int32_t rowCount, int32_t x0, int32_t y0, int32_t x1,
                             int32_t y1, int32_t u0, int32_t v0, int32_t u1, int32_t v1);

    // --- Inner loops --------------------------------------------------------
    // One per family and mode, each given what its dispatcher prepared; they
    // do no clipping. Loops of Copy, Half and Invert ignore the parameter.
    // Unscaled plain.
    static void SpanBltCopy(const UnscaledSpan& span, int32_t param);
    static void SpanBltFill(const UnscaledSpan& span, int32_t param);
    static void SpanBltGrey(const UnscaledSpan& span, int32_t param);
    static void SpanBltHalfColor(const UnscaledSpan& span, int32_t param);
    static void SpanBltInvert(const UnscaledSpan& span, int32_t param);
    static void SpanBltDither(const UnscaledSpan& span, int32_t param);
    static void SpanBltDarken(const UnscaledSpan& span, int32_t param);
    static void SpanBltLighten(const UnscaledSpan& span, int32_t param);
    static void SpanBltHalf(const UnscaledSpan& span, int32_t param);
    static void SpanBltBlend(const UnscaledSpan& span, int32_t param);
    static void SpanBltAdd(const UnscaledSpan& span, int32_t param);
    static void SpanBltSub(const UnscaledSpan& span, int32_t param);
    static void SpanBltGreyTint(const UnscaledSpan& span, int32_t param);
    static void SpanBltTint(const UnscaledSpan& span, int32_t param);
    static void SpanBltBrighten(const UnscaledSpan& span, int32_t param);
    static void SpanBltTintAdd(const UnscaledSpan& span, int32_t param);
    static void SpanBltTintSub(const UnscaledSpan& span, int32_t param);
    static void SpanBltBlur(const UnscaledSpan& span, int32_t param);
    // Scaled plain.
    static void SpanBltStretchCopy(const StretchSpan& span, int32_t param);
    static void SpanBltStretchFill(const StretchSpan& span, int32_t param);
    static void SpanBltStretchGrey(const StretchSpan& span, int32_t param);
    static void SpanBltStretchHalfColor(const StretchSpan& span, int32_t param);
    static void SpanBltStretchInvert(const StretchSpan& span, int32_t param);
    static void SpanBltStretchDither(const StretchSpan& span, int32_t param);
    static void SpanBltStretchDarken(const StretchSpan& span, int32_t param);
    static void SpanBltStretchLighten(const StretchSpan& span, int32_t param);
    static void SpanBltStretchHalf(const StretchSpan& span, int32_t param);
    static void SpanBltStretchBlend(const StretchSpan& span, int32_t param);
    static void SpanBltStretchAdd(const StretchSpan& span, int32_t param);
    static void SpanBltStretchSub(const StretchSpan& span, int32_t param);
    static void SpanBltStretchGreyTint(const StretchSpan& span, int32_t param);
    static void SpanBltStretchTint(const StretchSpan& span, int32_t param);
    static void SpanBltStretchBrighten(const StretchSpan& span, int32_t param);
    static void SpanBltStretchTintAdd(const StretchSpan& span, int32_t param);
    static void SpanBltStretchTintSub(const StretchSpan& span, int32_t param);
    // Quad plain.
    static void SpanBltQuadCopy(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadFill(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadGrey(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadHalfColor(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadInvert(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadDarken(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadLighten(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadHalf(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadBlend(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadAdd(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadSub(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadGreyTint(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadTint(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadBrighten(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadTintAdd(const QuadArgs& quad, int32_t param);
    static void SpanBltQuadTintSub(const QuadArgs& quad, int32_t param);
    // Unscaled alpha.
    static void SpanAlphaBltCopy(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltFill(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltGrey(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltInvert(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltBlend(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltAdd(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltSub(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltDarken(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltLighten(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltShadow(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltGreyTint(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltTint(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltBrighten(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltTintAdd(const UnscaledSpan& span, int32_t param);
    static void SpanAlphaBltTintSub(const UnscaledSpan& span, int32_t param);
    // Scaled alpha.
    static void SpanAlphaBltStretchCopy(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchFill(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchGrey(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchDarken(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchLighten(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchBlend(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchAdd(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchSub(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchShadow(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchGreyTint(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchTint(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchBrighten(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchTintAdd(const StretchSpan& span, int32_t param);
    static void SpanAlphaBltStretchTintSub(const StretchSpan& span, int32_t param);
    // Quad alpha.
    static void SpanAlphaBltQuadCopy(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadFill(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadGrey(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadHalfColor(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadInvert(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadDarken(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadLighten(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadBlend(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadAdd(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadSub(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadShadow(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadGreyTint(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadTint(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadBrighten(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadTintAdd(const QuadArgs& quad, int32_t param);
    static void SpanAlphaBltQuadTintSub(const QuadArgs& quad, int32_t param);
    // Rule (unscaled only).
    static void SpanRuleBltDarken(const UnscaledSpan& span, int32_t param);
    static void SpanRuleBltLighten(const UnscaledSpan& span, int32_t param);
    static void SpanRuleBltBlend(const UnscaledSpan& span, int32_t param);
    // Fills.
    static void SpanFillCopy(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillDither(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillHalf(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillBlend(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillAdd(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillSub(const FillSpan& fill, Pixel32 colour, int32_t param);
    static void SpanFillInvert(const FillSpan& fill, Pixel32 colour, int32_t param);
    // Horizontal lines: count pixels from dst rightwards.
    static void SpanHLine2Copy(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                               int32_t param);
    static void SpanHLineCopy(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    static void SpanHLine2Half(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                               int32_t param);
    static void SpanHLineHalf(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    static void SpanHLine2Blend(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                                int32_t param);
    static void SpanHLineBlend(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    static void SpanHLine2Add(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                              int32_t param);
    static void SpanHLineAdd(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    static void SpanHLine2Sub(Pixel32* dst, int32_t count, Pixel32 colour0, Pixel32 colour1,
                              int32_t param);
    static void SpanHLineSub(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    static void SpanHLineInvert(Pixel32* dst, int32_t count, Pixel32 colour, int32_t param);
    // Vertical lines: count pixels from dst downwards, pitch apart.
    static void SpanVLine2Copy(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                               Pixel32 colour1, int32_t param);
    static void SpanVLineCopy(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                              int32_t param);
    static void SpanVLine2Half(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                               Pixel32 colour1, int32_t param);
    static void SpanVLineHalf(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                              int32_t param);
    static void SpanVLine2Blend(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                                Pixel32 colour1, int32_t param);
    static void SpanVLineBlend(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                               int32_t param);
    static void SpanVLine2Add(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                              Pixel32 colour1, int32_t param);
    static void SpanVLineAdd(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                             int32_t param);
    static void SpanVLine2Sub(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour0,
                              Pixel32 colour1, int32_t param);
    static void SpanVLineSub(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                             int32_t param);
    static void SpanVLineInvert(Pixel32* dst, int32_t count, ptrdiff_t pitch, Pixel32 colour,
                                int32_t param);
    // General lines: walked and clipped per point.
    static void SpanLine2Copy(const LineArgs& line, Pixel32 colour0, Pixel32 colour1,
                              int32_t param);
    static void SpanLineCopy(const LineArgs& line, Pixel32 colour, int32_t param);
    static void SpanLine2Half(const LineArgs& line, Pixel32 colour0, Pixel32 colour1,
                              int32_t param);
    static void SpanLineHalf(const LineArgs& line, Pixel32 colour, int32_t param);
    static void SpanLine2Blend(const LineArgs& line, Pixel32 colour0, Pixel32 colour1,
                               int32_t param);
    static void SpanLineBlend(const LineArgs& line, Pixel32 colour, int32_t param);
    static void SpanLine2Add(const LineArgs& line, Pixel32 colour0, Pixel32 colour1, int32_t param);
    static void SpanLineAdd(const LineArgs& line, Pixel32 colour, int32_t param);
    static void SpanLine2Sub(const LineArgs& line, Pixel32 colour0, Pixel32 colour1, int32_t param);
    static void SpanLineSub(const LineArgs& line, Pixel32 colour, int32_t param);
    static void SpanLineInvert(const LineArgs& line, Pixel32 colour, int32_t param);


    // --- The drawing itself -------------------------------------------------
    // What the operations above do, by each kind of surface. Callers use the
    // operations above: they keep the content version and let the frame
    // recorder (frame_recorder.h) keep a drawing on the screen for later.
    virtual void DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                           int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                           uint32_t mode, int32_t param) = 0;
    virtual void DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                         int32_t param) = 0;
    virtual void DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                            int32_t param) = 0;
    virtual void DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                     int32_t param) = 0;
    virtual void DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                                int32_t angleX, uint32_t mode, int32_t param) = 0;
    virtual void DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                              int32_t param) = 0;
    virtual void DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                 uint32_t mode, int32_t param) = 0;
    virtual void DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                          int32_t param) = 0;
    virtual void DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                               int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                               int32_t angleX, uint32_t mode, int32_t param) = 0;
    virtual void DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                             int32_t param) = 0;
    virtual void DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                uint32_t mode, int32_t param) = 0;
    virtual void DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                         int32_t param) = 0;
    virtual void DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                          uint32_t mode, int32_t param) = 0;
    virtual void DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode,
                       int32_t param) = 0;
    virtual void DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode,
                       int32_t param) = 0;
    virtual void DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode,
                      int32_t param) = 0;
    virtual void DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1,
                        uint32_t mode, int32_t param) = 0;
    virtual void DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1,
                        uint32_t mode, int32_t param) = 0;
    virtual void DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                       Pixel32 colour1, uint32_t mode, int32_t param) = 0;
    virtual void DoClear(Pixel32 colour);

    // --- Content version ----------------------------------------------------
    // A number that changes whenever the pixels may have changed: every
    // drawing onto the surface, every look at its pixel pointer, every
    // allocation and release. No two surfaces share a number, so a version
    // names one content of one surface.
    uint64_t GetVersion() const { return m_version; }
    // The pixels are about to change: a new version, and a kept drawing that
    // reads them (or, on the screen being recorded, any kept drawing) runs
    // first.
    void Touch() const;

    // --- Sizes --------------------------------------------------------------
    void SetWidth(int32_t width) { m_width = width; }
    void SetHeight(int32_t height) { m_height = height; }
    // Logical size: the stored size; half-resolution classes twice it.
    virtual int32_t GetWidth() const { return m_width; }
    virtual int32_t GetHeight() const { return m_height; }
    int32_t GetPitch() const { return m_pitch; }
    // The size the surface cache counts.
    virtual int64_t GetByteSize() const { return int64_t{m_width} * m_height * 4; }
    // The allocated pixel area as the caller sees it.
    virtual int32_t GetTextureWidth() const { return GetWidth(); }
    virtual int32_t GetTextureHeight() const { return GetHeight(); }
    // The stored rows: width, height and pitch of the software views.
    virtual int32_t GetStoreWidth() const { return GetWidth(); }
    virtual int32_t GetStoreHeight() const { return GetHeight(); }

    // The first pixel of the top row; null while the surface holds none (and,
    // for card surfaces, while they are not locked). Whoever asks may write,
    // so asking touches the surface.
    Pixel32* GetPixels() const {
        Touch();
        return m_pixels;
    }
    // The same pixels for reading only: the surface is not touched.
    const Pixel32* PixelsToRead() const { return m_pixels; }
    const Rect& GetClipRect() const { return m_clip; }
    uint32_t GetKind() const { return m_kind; }
    bool IsHalf() const { return m_half; }
    int32_t GetLoadState() const { return m_loadState; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    // 0 idle; 1 queued and 2 being loaded only while an asynchronous loader
    // owns the surface, which nothing in the engine asks for.
    int32_t m_loadState = 0;
    Pixel32* m_pixels = nullptr;
    Rect m_clip;
    int32_t m_pitch = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_kind = 0;
    bool m_half = false;
    std::string m_name;

private:
    friend class CFrameRecorder;
    // Whether the frame recorder keeps this drawing onto dst; false: draw now.
    bool Deferred(CSurface& dst, struct SurfaceOp& op);
    bool DeferredOnSelf(struct SurfaceOp& op);

    mutable uint64_t m_version = 0;
    // The recorder of the frame while this surface is its screen.
    CFrameRecorder* m_recorder = nullptr;
    // Kept drawings that read this surface.
    int32_t m_pendingUses = 0;
};
