// Filters, alpha masks and pixel rectangles of surfaces. Placeholders until
// the image-transfer code fills them; the two wraps that only forward are
// already what they will stay.
#include "graphics/surface.h"

void CSurface::BlurBlt(CSurface&, int32_t, int32_t, const Rect&, int32_t, int32_t) {}  // image-transfer code
void CSurface::BlurBltWhole(CSurface&, int32_t, int32_t, int32_t, int32_t) {}  // image-transfer code
void CSurface::AreaResample(CSurface&, const Rect&, const Rect&, uint32_t, int32_t) {}  // image-transfer code

void CSurface::BltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                              uint32_t mode, int32_t param) {
    BltStretch(dst, dstRect, srcRect, mode, param);
}

void CSurface::AlphaBltStretchWrap(CSurface&, const Rect&, const Rect&, uint32_t, int32_t) {}  // image-transfer code

void CSurface::RuleBltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                  uint32_t mode, int32_t param) {
    RuleBltStretch(dst, dstRect, srcRect, mode, param);
}

bool CSurface::LoadAlphaMask(CFile&, bool, bool, bool) { return false; }  // image-transfer code
bool CSurface::LoadAlphaMaskFromPack(CPack&, const std::string&, bool, bool, bool) { return false; }  // image-transfer code
bool CSurface::LoadAlphaMaskFromFile(const std::string&, bool, bool, bool) { return false; }  // image-transfer code
bool CSurface::CopyAlphaTo(CSurface&, bool, bool) { return false; }  // image-transfer code
bool CSurface::ClearAlpha(bool) { return false; }  // image-transfer code
bool CSurface::WritePixels(const Pixel32*, const Rect*) { return false; }  // image-transfer code
bool CSurface::WritePixelsFromVector(const std::vector<Pixel32>&, const Rect*) { return false; }  // image-transfer code
bool CSurface::ReadPixels(Pixel32*, const Rect*) { return false; }  // image-transfer code
bool CSurface::ReadPixelsToVector(std::vector<Pixel32>&, const Rect*) { return false; }  // image-transfer code
