#pragma once
#include <cstdint>

#include "graphics/half_surface_import.h"
#include "graphics/memory_surface.h"
#include "graphics/surface.h"

// What a half-resolution surface adds to its base: it looks like a surface
// of twice its stored size, and every coordinate it is given is halved once
// (toward zero) before the base operation runs. Base operations that
// forward internally (equal sizes to the unscaled blit, lines to the general
// line) run on the base and are not halved again. The two classes of the
// back-ends add the sizes they report and the filtered import.
template <class Base>
class CHalfSurface : public Base {
public:
    // A kept drawing of this surface runs while it is still half-sized.
    ~CHalfSurface() override { this->Touch(); }
    bool Create(int32_t width, int32_t height, uint32_t kind) override {
        const bool made = Base::Create(Halve(width), Halve(height), kind);
        this->m_half = true;
        return made;
    }

    int32_t GetWidth() const override { return 2 * this->m_width; }
    int32_t GetHeight() const override { return 2 * this->m_height; }

    void DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoBlt(dst, Halve(x), Halve(y), Halve(srcRect), mode, param);
    }
    void DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoAlphaBlt(dst, Halve(x), Halve(y), Halve(srcRect), mode, param);
    }
    void DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoRuleBlt(dst, Halve(x), Halve(y), Halve(srcRect), mode, param);
    }
    void DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoBltStretch(dst, Halve(dstRect), Halve(srcRect), mode, param);
    }
    void DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                         int32_t param) override {
        Base::DoAlphaBltStretch(dst, Halve(dstRect), Halve(srcRect), mode, param);
    }
    void DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                        int32_t param) override {
        Base::DoRuleBltStretch(dst, Halve(dstRect), Halve(srcRect), mode, param);
    }
    void DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoBltQuad(dst, Halve(quad), Halve(srcRect), mode, param);
    }
    void DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoAlphaBltQuad(dst, Halve(quad), Halve(srcRect), mode, param);
    }
    void DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override {
        Base::DoRuleBltQuad(dst, Halve(quad), Halve(srcRect), mode, param);
    }

    // Nothing of their own: angles 0 are the stretched blit of this class,
    // other angles its quad blit of the projected corners, which halve.
    void DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                   int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override {
        Turn(&CSurface::BltQuad, &CSurface::BltStretch, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY,
             angleX, mode, param);
    }
    void DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                        int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override {
        Turn(&CSurface::AlphaBltQuad, &CSurface::AlphaBltStretch, dst, dstRect, srcRect, centreX, centreY, angleZ,
             angleY, angleX, mode, param);
    }
    void DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                       int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override {
        Turn(&CSurface::RuleBltQuad, &CSurface::RuleBltStretch, dst, dstRect, srcRect, centreX, centreY, angleZ,
             angleY, angleX, mode, param);
    }

    void DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour, uint32_t mode,
                  int32_t param) override {
        Base::DoFillRect(Halve(left), Halve(top), Halve(right), Halve(bottom), colour, mode, param);
    }
    void DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode, int32_t param) override {
        Base::DoHLine(Halve(x0), Halve(x1), Halve(y), colour, mode, param);
    }
    void DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) override {
        Base::DoVLine(Halve(x), Halve(y0), Halve(y1), colour, mode, param);
    }
    void DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) override {
        Base::DoLine(Halve(x0), Halve(y0), Halve(x1), Halve(y1), colour, mode, param);
    }
    void DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override {
        Base::DoHLine2(Halve(x0), Halve(x1), Halve(y), colour0, colour1, mode, param);
    }
    void DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override {
        Base::DoVLine2(Halve(x), Halve(y0), Halve(y1), colour0, colour1, mode, param);
    }
    void DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
               int32_t param) override {
        Base::DoLine2(Halve(x0), Halve(y0), Halve(x1), Halve(y1), colour0, colour1, mode, param);
    }

private:
    using QuadOp = void (CSurface::*)(CSurface&, const Quad&, const Rect&, uint32_t, int32_t);
    using StretchOp = void (CSurface::*)(CSurface&, const Rect&, const Rect&, uint32_t, int32_t);

    // Through the virtual operations, so the quad and stretched forms of
    // this class halve.
    void Turn(QuadOp quadOp, StretchOp stretchOp, CSurface& dst, const Rect& dstRect, const Rect& srcRect,
              int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
              int32_t param) {
        Quad quad;
        if (CMemorySurface::RotatedQuad(dstRect, centreX, centreY, angleZ, angleY, angleX, quad))
            (this->*quadOp)(dst, quad, srcRect, mode, param);
        else
            (this->*stretchOp)(dst, dstRect, srcRect, mode, param);
    }

    static Quad Halve(const Quad& q) {
        Quad out;
        for (size_t i = 0; i < q.size(); ++i) out[i] = Point{::Halve(q[i].x), ::Halve(q[i].y)};
        return out;
    }
    static int32_t Halve(int32_t v) { return ::Halve(v); }
    static Rect Halve(const Rect& r) { return ::Halve(r); }
};
