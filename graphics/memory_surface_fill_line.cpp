// Fills and lines of memory surfaces. They compare the whole mode word, so a
// mode with a mirror flag draws nothing.
#include <algorithm>

#include "graphics/draw_mode.h"
#include "graphics/loop_table.h"
#include "graphics/memory_surface.h"

// right and bottom are exclusive here, unlike the horizontal and vertical lines, which draw both
// ends. The clip rectangle is the only bound on the writes, so it must lie inside the stored
// pixels.
void CMemorySurface::DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              Pixel32 colour, uint32_t mode, int32_t param) {
    if (!m_pixels) return;
    const auto& loops = FindShapeLoops(mode).fill;
    if (!loops.Exists()) return;
    const Rect& c = m_clip;
    // A rectangle that only touches the clip on the left passes this test: right == c.left leaves
    // w at 0 or less and is turned away below.
    if (right < c.left || bottom < c.top || left >= c.right || top >= c.bottom) return;
    const int32_t x = std::max(left, c.left);
    const int32_t y = std::max(top, c.top);
    // A left of -5 and a right of 10 in a clip from 0 to 8 give x = 0 and w = 8.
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
    loops.Run(fill, colour, param);
}

void CMemorySurface::DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode,
                           int32_t param) {
    const auto& loops = FindShapeLoops(mode).hLine;
    // The pixel test has to come before HorizontalRun, which adds its offset to m_pixels
    // unchecked.
    if (!m_pixels || !loops.Exists()) return;
    const LineRun run = HorizontalRun(x0, x1, y);
    if (run.count > 0) loops.Run(run.dst, run.count, colour, param);
}

// Clips like DoHLine. The loop gets the clipped start and count with both colours as passed, not
// the original ends.
void CMemorySurface::DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1,
                            uint32_t mode, int32_t param) {
    const auto& loops = FindShapeLoops(mode).hLine2;
    if (!m_pixels || !loops.Exists()) return;
    const LineRun run = HorizontalRun(x0, x1, y);
    if (run.count > 0) loops.Run(run.dst, run.count, colour0, colour1, param);
}

void CMemorySurface::DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode,
                           int32_t param) {
    const auto& loops = FindShapeLoops(mode).vLine;
    if (!m_pixels || !loops.Exists()) return;
    const LineRun run = VerticalRun(x, y0, y1);
    // The run starts at the topmost visible pixel, and m_pitch is the distance in pixels from one
    // row to the next.
    if (run.count > 0) loops.Run(run.dst, run.count, m_pitch, colour, param);
}

void CMemorySurface::DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1,
                            uint32_t mode, int32_t param) {
    const auto& loops = FindShapeLoops(mode).vLine2;
    if (!m_pixels || !loops.Exists()) return;
    const LineRun run = VerticalRun(x, y0, y1);
    if (run.count > 0) loops.Run(run.dst, run.count, m_pitch, colour0, colour1, param);
}

// The line is not clipped here: the loop receives the whole surface, m_clip and the original end
// points, and must itself keep its writes inside the clip.
void CMemorySurface::DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour,
                          uint32_t mode, int32_t param) {
    const auto& loops = FindShapeLoops(mode).line;
    if (!m_pixels || !loops.Exists()) return;
    const LineArgs line{m_pixels, m_pitch, m_clip, x0, y0, x1, y1};
    loops.Run(line, colour, param);
}

void CMemorySurface::DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                           Pixel32 colour1, uint32_t mode, int32_t param) {
    const auto& loops = FindShapeLoops(mode).line2;
    if (!m_pixels || !loops.Exists()) return;
    const LineArgs line{m_pixels, m_pitch, m_clip, x0, y0, x1, y1};
    loops.Run(line, colour0, colour1, param);
}

// Both ends count: in a clip from 0 to 100, x0 = -5 and x1 = 3 give x = 0 and 4 pixels. The ends
// are not swapped, so x0 = 8 and x1 = 3 give a count of -4 and an empty run.
CMemorySurface::LineRun CMemorySurface::HorizontalRun(int32_t x0, int32_t x1, int32_t y) const {
    const Rect& c = m_clip;
    if (x1 < c.left || y < c.top || x0 >= c.right || y >= c.bottom) return {};
    const int32_t x = std::max(x0, c.left);
    const int64_t count = int64_t{std::min(c.right - 1, x1)} - x + 1;
    if (count < 1) return {};
    return {m_pixels + ptrdiff_t{y} * m_pitch + x, static_cast<int32_t>(count)};
}

// The same rule down a column: in a clip from 10 to 20, y0 = 5 and y1 = 30 start at row 10 with a
// count of 10.
CMemorySurface::LineRun CMemorySurface::VerticalRun(int32_t x, int32_t y0, int32_t y1) const {
    const Rect& c = m_clip;
    if (x < c.left || y1 < c.top || x >= c.right || y0 >= c.bottom) return {};
    const int32_t y = std::max(y0, c.top);
    const int64_t count = int64_t{std::min(c.bottom - 1, y1)} - y + 1;
    if (count < 1) return {};
    return {m_pixels + ptrdiff_t{y} * m_pitch + x, static_cast<int32_t>(count)};
}
