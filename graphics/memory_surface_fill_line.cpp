// Fills and lines of memory surfaces. They compare the whole mode word, so a
// mode with a mirror flag draws nothing.
#include <algorithm>

#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"

namespace {

template <class Loop>
struct Loops {
    Loop first = nullptr;
    Loop second = nullptr;
};

using FillLoop = void (*)(const FillSpan&, Pixel32, int32_t);
using HLoop = void (*)(Pixel32*, int32_t, Pixel32, int32_t);
using HLoop2 = void (*)(Pixel32*, int32_t, Pixel32, Pixel32, int32_t);
using VLoop = void (*)(Pixel32*, int32_t, ptrdiff_t, Pixel32, int32_t);
using VLoop2 = void (*)(Pixel32*, int32_t, ptrdiff_t, Pixel32, Pixel32, int32_t);
using LLoop = void (*)(const LineArgs&, Pixel32, int32_t);
using LLoop2 = void (*)(const LineArgs&, Pixel32, Pixel32, int32_t);

// The loops of one shape by mode; Invert only where the shape has it.
template <class Loop>
Loops<Loop> Pick(uint32_t mode, Loop copy, Loop half, Loop blend, Loop add, Loop sub, Loop invert) {
    switch (mode) {
        case DrawMode::Copy:
            return {copy};
        case DrawMode::Half:
            return {half};
        case DrawMode::Blend:
            return {blend};
        case DrawMode::Add:
            return {add};
        case DrawMode::Sub:
            return {sub};
        case DrawMode::Invert:
            return {invert};
        case DrawMode::BlendAdd:
            return {blend, add};
        default:
            return {};
    }
}

using S = CSurface;

Loops<FillLoop> FillLoops(uint32_t mode) {
    if (mode == DrawMode::Dither) return {&S::SpanFillDither};
    return Pick<FillLoop>(mode, &S::SpanFillCopy, &S::SpanFillHalf, &S::SpanFillBlend,
                          &S::SpanFillAdd, &S::SpanFillSub, &S::SpanFillInvert);
}

}  // namespace

void CMemorySurface::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              Pixel32 colour, uint32_t mode, int32_t param) {
    if (!m_pixels) return;
    const Loops<FillLoop> loops = FillLoops(mode);
    if (!loops.first) return;
    const Rect& c = m_clip;
    if (right < c.left || bottom < c.top || left >= c.right || top >= c.bottom) return;
    const int32_t x = std::max(left, c.left);
    const int32_t y = std::max(top, c.top);
    const int64_t w = int64_t{std::min(c.right, right)} - x;
    const int64_t h = int64_t{std::min(c.bottom, bottom)} - y;
    if (w < 1 || h < 1) return;
    FillSpan fill;
    fill.dst = m_pixels + ptrdiff_t{y} * m_pitch + x;
    fill.width = static_cast<int32_t>(w);
    fill.height = static_cast<int32_t>(h);
    fill.dstStride = m_pitch;
    fill.x = x;
    fill.y = y;
    loops.first(fill, colour, param);
    if (loops.second) loops.second(fill, colour, param);
}

void CMemorySurface::HLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode,
                           int32_t param) {
    const auto loops = Pick<HLoop>(mode, &S::SpanHLineCopy, &S::SpanHLineHalf, &S::SpanHLineBlend,
                                   &S::SpanHLineAdd, &S::SpanHLineSub, &S::SpanHLineInvert);
    const Rect& c = m_clip;
    if (!m_pixels || !loops.first) return;
    if (x1 < c.left || y < c.top || x0 >= c.right || y >= c.bottom) return;
    const int32_t x = std::max(x0, c.left);
    const int64_t count = int64_t{std::min(c.right - 1, x1)} - x + 1;
    if (count < 1) return;
    Pixel32* p = m_pixels + ptrdiff_t{y} * m_pitch + x;
    loops.first(p, static_cast<int32_t>(count), colour, param);
    if (loops.second) loops.second(p, static_cast<int32_t>(count), colour, param);
}

void CMemorySurface::HLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1,
                            uint32_t mode, int32_t param) {
    const auto loops =
        Pick<HLoop2>(mode, &S::SpanHLine2Copy, &S::SpanHLine2Half, &S::SpanHLine2Blend,
                     &S::SpanHLine2Add, &S::SpanHLine2Sub, nullptr);
    const Rect& c = m_clip;
    if (!m_pixels || !loops.first) return;
    if (x1 < c.left || y < c.top || x0 >= c.right || y >= c.bottom) return;
    const int32_t x = std::max(x0, c.left);
    const int64_t count = int64_t{std::min(c.right - 1, x1)} - x + 1;
    if (count < 1) return;
    Pixel32* p = m_pixels + ptrdiff_t{y} * m_pitch + x;
    loops.first(p, static_cast<int32_t>(count), colour0, colour1, param);
    if (loops.second) loops.second(p, static_cast<int32_t>(count), colour0, colour1, param);
}

void CMemorySurface::VLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode,
                           int32_t param) {
    const auto loops = Pick<VLoop>(mode, &S::SpanVLineCopy, &S::SpanVLineHalf, &S::SpanVLineBlend,
                                   &S::SpanVLineAdd, &S::SpanVLineSub, &S::SpanVLineInvert);
    const Rect& c = m_clip;
    if (!m_pixels || !loops.first) return;
    if (x < c.left || y1 < c.top || x >= c.right || y0 >= c.bottom) return;
    const int32_t y = std::max(y0, c.top);
    const int64_t count = int64_t{std::min(c.bottom - 1, y1)} - y + 1;
    if (count < 1) return;
    Pixel32* p = m_pixels + ptrdiff_t{y} * m_pitch + x;
    loops.first(p, static_cast<int32_t>(count), m_pitch, colour, param);
    if (loops.second) loops.second(p, static_cast<int32_t>(count), m_pitch, colour, param);
}

void CMemorySurface::VLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1,
                            uint32_t mode, int32_t param) {
    const auto loops =
        Pick<VLoop2>(mode, &S::SpanVLine2Copy, &S::SpanVLine2Half, &S::SpanVLine2Blend,
                     &S::SpanVLine2Add, &S::SpanVLine2Sub, nullptr);
    const Rect& c = m_clip;
    if (!m_pixels || !loops.first) return;
    if (x < c.left || y1 < c.top || x >= c.right || y0 >= c.bottom) return;
    const int32_t y = std::max(y0, c.top);
    const int64_t count = int64_t{std::min(c.bottom - 1, y1)} - y + 1;
    if (count < 1) return;
    Pixel32* p = m_pixels + ptrdiff_t{y} * m_pitch + x;
    loops.first(p, static_cast<int32_t>(count), m_pitch, colour0, colour1, param);
    if (loops.second)
        loops.second(p, static_cast<int32_t>(count), m_pitch, colour0, colour1, param);
}

void CMemorySurface::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour,
                          uint32_t mode, int32_t param) {
    const auto loops = Pick<LLoop>(mode, &S::SpanLineCopy, &S::SpanLineHalf, &S::SpanLineBlend,
                                   &S::SpanLineAdd, &S::SpanLineSub, &S::SpanLineInvert);
    if (!m_pixels || !loops.first) return;
    const LineArgs line{m_pixels, m_pitch, m_clip, x0, y0, x1, y1};
    loops.first(line, colour, param);
    if (loops.second) loops.second(line, colour, param);
}

void CMemorySurface::Line2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                           Pixel32 colour1, uint32_t mode, int32_t param) {
    const auto loops = Pick<LLoop2>(mode, &S::SpanLine2Copy, &S::SpanLine2Half, &S::SpanLine2Blend,
                                    &S::SpanLine2Add, &S::SpanLine2Sub, nullptr);
    if (!m_pixels || !loops.first) return;
    const LineArgs line{m_pixels, m_pitch, m_clip, x0, y0, x1, y1};
    loops.first(line, colour0, colour1, param);
    if (loops.second) loops.second(line, colour0, colour1, param);
}
