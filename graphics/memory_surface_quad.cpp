// The quadrilateral and rotated dispatchers of memory surfaces.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "graphics/loop_table.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/rotation3d.h"

namespace {

// One table per thread, so repeated quads reuse its storage. Its contents last only until the next
// quad drawn on the same thread.
std::vector<QuadSpan>& SpanTable() {
    thread_local std::vector<QuadSpan> table;
    return table;
}

// A float truncated toward zero the way the processor converts one: a value
// outside the 32-bit range (or not a number) becomes the lowest int32.
int32_t TruncateToInt32(float value) {
    // The lower bound is the next float below -2147483648, so that value itself still passes. The
    // test is negated because NaN fails both comparisons and must land here; casting it would be
    // undefined.
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

// Walks the quad's four edges into a table with one span per destination row, then runs the loop
// chosen by family and base mode over it. Draws nothing when the pixels, a usable source or a
// matching loop is lacking.
void CMemorySurface::DispatchQuad(BlitFamily family, CSurface& dst, const Quad& quad,
                                  const Rect& srcRect, uint32_t mode, int32_t param) {
    Pixel32* const dstPixels = dst.GetPixels();
    if (!dstPixels || !SourceUsable(srcRect)) return;
    const uint32_t base = mode & DrawMode::ModeMask;
    const auto& loops = FindBlitLoops<BlitGeometry::Quad>(family, base);
    if (!loops.Exists()) return;
    const int32_t rowCount = dst.GetHeight();
    // Must precede the cast to size_t below, which would turn a negative height into a huge count.
    if (rowCount < 1) return;

    std::vector<QuadSpan>& table = SpanTable();
    // Resets every row, since the table may still hold the previous quad's spans.
    table.assign(static_cast<size_t>(rowCount), QuadSpan{});
    // The far corners are inclusive: a source from 0 to 64 gives 0 and 63, both inside the
    // rectangle.
    int32_t uL = srcRect.left, uR = srcRect.right - 1;
    int32_t vT = srcRect.top, vB = srcRect.bottom - 1;
    // Mirroring swaps source coordinates only, leaving the quad's shape alone. The loop is not
    // passed the mode, so the flip has to be settled here.
    if (mode & DrawMode::MirrorX) std::swap(uL, uR);
    if (mode & DrawMode::MirrorY) std::swap(vT, vB);
    QuadSpan* spans = table.data();
    // The edges run round the quad in corner order, and each corner carries the same source
    // position in both edges that meet there.
    ScanQuadEdge(spans, rowCount, quad[0].x, quad[0].y, quad[1].x, quad[1].y, uL, vT, uR, vT);
    ScanQuadEdge(spans, rowCount, quad[1].x, quad[1].y, quad[2].x, quad[2].y, uR, vT, uR, vB);
    ScanQuadEdge(spans, rowCount, quad[2].x, quad[2].y, quad[3].x, quad[3].y, uR, vB, uL, vB);
    ScanQuadEdge(spans, rowCount, quad[3].x, quad[3].y, quad[0].x, quad[0].y, uL, vB, uL, vT);

    QuadArgs args;
    args.dst = dstPixels;
    args.src = m_pixels;
    args.dstPitch = dst.GetPitch();
    args.srcPitch = m_pitch;
    args.spans = spans;
    args.spanCount = rowCount;
    args.clip = dst.GetClipRect();
    // False when source and destination share one pixel buffer.
    args.vectorOk = dstPixels != m_pixels;
    loops.Run(args, param);
}

// Turns the rectangle's corners about the centre and projects them in perspective into quad.
// Returns false, with quad untouched, when all three angles are exactly zero.
bool CMemorySurface::RotatedQuad(const Rect& dstRect, int32_t centreX, int32_t centreY,
                                 int32_t angleZ, int32_t angleY, int32_t angleX, Quad& quad) {
    if (angleZ == 0 && angleY == 0 && angleX == 0) return false;
    const auto width = static_cast<float>(int64_t{dstRect.right} - dstRect.left);
    const auto height = static_cast<float>(int64_t{dstRect.bottom} - dstRect.top);
    // The viewing distance is three times half the longer side: 300 for a 200 by 100 rectangle. A
    // corner turned to depth 100 is then scaled by 300 / 400, and one left at depth 0 keeps its
    // size.
    const float distance = 3.0f * std::max(width * 0.5f, height * 0.5f);
    const Matrix4x4 rotation = BlitRotation(angleZ, angleY, angleX);
    const int64_t xs[4] = {dstRect.left, dstRect.right, dstRect.right, dstRect.left};
    const int64_t ys[4] = {dstRect.top, dstRect.top, dstRect.bottom, dstRect.bottom};
    const auto cx = static_cast<float>(centreX);
    const auto cy = static_cast<float>(centreY);
    for (int i = 0; i < 4; ++i) {
        // Subtracted in 64 bits before the float conversion, so extreme coordinates cannot
        // overflow.
        const Vec3 corner{static_cast<float>(xs[i] - centreX), static_cast<float>(ys[i] - centreY),
                          0.0f};
        const Vec3 turned = TransformCoord(corner, rotation);
        const float z = turned.z + distance;
        // The centre is added back before truncation, so rounding toward zero applies to the final
        // position: 10.9 becomes 10.
        quad[i] = Point{TruncateToInt32(distance * turned.x / z + cx),
                        TruncateToInt32(distance * turned.y / z + cy)};
    }
    return true;
}

void CMemorySurface::DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                             int32_t param) {
    DispatchQuad(BlitFamily::Plain, dst, quad, srcRect, mode, param);
}

void CMemorySurface::DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect,
                                  uint32_t mode, int32_t param) {
    DispatchQuad(BlitFamily::Alpha, dst, quad, srcRect, mode, param);
}

void CMemorySurface::DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect,
                                 uint32_t mode, int32_t param) {
    DispatchQuad(BlitFamily::Rule, dst, quad, srcRect, mode, param);
}

// Without rotation the family's stretched blit draws dstRect directly; otherwise its quad blit
// draws the projected corners. Both receive the mode unchanged and handle mirroring themselves.
void CMemorySurface::DispatchRotate(BlitFamily family, CSurface& dst, const Rect& dstRect,
                                    const Rect& srcRect, int32_t centreX, int32_t centreY,
                                    int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode,
                                    int32_t param) {
    const BlitFamilyCalls& calls = kBlitFamilyCalls[static_cast<size_t>(family)];
    Quad quad;
    if (RotatedQuad(dstRect, centreX, centreY, angleZ, angleY, angleX, quad))
        (this->*calls.quad)(dst, quad, srcRect, mode, param);
    else
        (this->*calls.stretch)(dst, dstRect, srcRect, mode, param);
}

void CMemorySurface::DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                               int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                               int32_t angleX, uint32_t mode, int32_t param) {
    DispatchRotate(BlitFamily::Plain, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY,
                   angleX, mode, param);
}

void CMemorySurface::DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                    int32_t centreX, int32_t centreY, int32_t angleZ,
                                    int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) {
    DispatchRotate(BlitFamily::Alpha, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY,
                   angleX, mode, param);
}

void CMemorySurface::DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                   int32_t centreX, int32_t centreY, int32_t angleZ, int32_t angleY,
                                   int32_t angleX, uint32_t mode, int32_t param) {
    DispatchRotate(BlitFamily::Rule, dst, dstRect, srcRect, centreX, centreY, angleZ, angleY,
                   angleX, mode, param);
}
