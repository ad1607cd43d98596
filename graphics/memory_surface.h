#pragma once
#include <cstdint>
#include <memory>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"

// The surface of the software back-end: 32-bit pixels in system memory,
// drawn by the software loops. Its dispatchers serve every other surface too:
// card surfaces run them on memory views of their locked pixels.
//
// Each dispatcher clips, prepares pointers, steps and tables once and calls
// the loop of the mode; the loops then run without tests on the mode, the
// mirror flags or the clip rectangle. Where a dispatcher forwards to another
// form (equal sizes, angles 0), the stretched-to-unscaled step stays inside
// this class, while the rotated forms go to the quad and stretched forms of
// the actual class.
class CMemorySurface : public CSurface {
public:
    CMemorySurface() = default;
    ~CMemorySurface() override;

    // Width and height of at least 1 (and at most kMaxSide, kMaxPixels in
    // all); width x height zeroed pixels, pitch = width.
    bool Create(int32_t width, int32_t height, uint32_t kind) override;
    void Release() override;

    void DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                   int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
                   int32_t param) override;
    void DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                 int32_t param) override;
    void DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                    int32_t param) override;
    void DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
             int32_t param) override;

    void DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                        int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                        uint32_t mode, int32_t param) override;
    void DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                      int32_t param) override;
    void DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                         int32_t param) override;
    void DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                  int32_t param) override;

    // The stretched form draws with the plain scaled loops (the source alpha
    // plays no part) and the quad form with the alpha quad loops; only the
    // unscaled form has rule loops.
    void DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                       int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                       uint32_t mode, int32_t param) override;
    void DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                     int32_t param) override;
    void DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                        int32_t param) override;
    void DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                 int32_t param) override;

    void DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
                  uint32_t mode, int32_t param) override;
    void DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode,
               int32_t param) override;
    void DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode,
               int32_t param) override;
    void DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode,
              int32_t param) override;
    void DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override;
    void DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override;
    void DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0, Pixel32 colour1,
               uint32_t mode, int32_t param) override;

    bool Lock() override { return true; }
    void Unlock() override {}
    void SetPixel(int32_t x, int32_t y, Pixel32 colour) override;
    Pixel32 GetPixel(int32_t x, int32_t y) override;

    // Limits of a memory surface: larger sizes come only from damaged data,
    // and pictures larger than this are held as split surfaces.
    static constexpr int32_t kMaxSide = 32768;
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    // The projected corners of a rotated blit; false when all three angles
    // are 0 (the stretched form draws then).
    static bool RotatedQuad(const Rect& dstRect, int32_t centreX, int32_t centreY, int32_t angleZ,
                            int32_t angleY, int32_t angleX, Quad& quad);

protected:
    // Sets the size, pitch, kind and clip rectangle of a new surface of
    // width x height, which the caller has checked.
    void SetUp(int32_t width, int32_t height, uint32_t kind);
    static bool SizeAllowed(int32_t width, int32_t height);

private:
    // Each looks the loop of the family and mode up in kBlitTable.
    void DispatchUnscaled(BlitFamily family, CSurface& dst, int32_t x, int32_t y,
                          const Rect& srcRect, uint32_t mode, int32_t param);
    void DispatchStretch(BlitFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                         uint32_t mode, int32_t param);
    void DispatchQuad(BlitFamily family, CSurface& dst, const Quad& quad, const Rect& srcRect,
                      uint32_t mode, int32_t param);
    void DispatchRotate(BlitFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                        int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                        int32_t angleX, uint32_t mode, int32_t param);
    // The pixels of a line from one end to the other (both drawn) inside the
    // clip rectangle; a count of 0 when none is left.
    struct LineRun {
        Pixel32* dst = nullptr;
        int32_t count = 0;
    };
    LineRun HorizontalRun(int32_t x0, int32_t x1, int32_t y) const;
    LineRun VerticalRun(int32_t x, int32_t y0, int32_t y1) const;
    // srcRect lies inside the stored pixels and the source has pixels.
    bool SourceUsable(const Rect& srcRect) const;

    std::unique_ptr<Pixel32[]> m_store;
};
