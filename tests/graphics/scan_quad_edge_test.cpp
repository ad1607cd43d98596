// The per-row span table of the quad blits, against the edge walked one step
// at a time in 32-bit fixed point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "graphics/surface.h"

namespace {

// Walks the longer axis one whole pixel per step and carries the other coordinate in 16.16 fixed
// point, the texture coordinates in 1/256 units. The loops run from the start point up to, but not
// including, the end point. Each visited point widens the span of its row, so calling this for
// several edges on the same table merges them.
void ReferenceEdge(std::vector<QuadSpan>& spans, int x0, int y0, int x1, int y1, int u0, int v0,
                   int u1, int v1) {
    const int rows = static_cast<int>(spans.size());
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // A zero difference counts as one, so the step divisions have a divisor and an edge of length
    // 0 still visits its start point once.
    const int adx = dx == 0 ? 1 : std::abs(dx), ady = dy == 0 ? 1 : std::abs(dy);
    auto visit = [&](int row, int x, int u, int v) {
        // Points above or below the table are dropped one by one; the walk goes on, because later
        // steps may enter it.
        if (row < 0 || row >= rows) return;
        QuadSpan& e = spans[row];
        // The comparisons are strict, so a point at an equal x keeps the texture coordinates of
        // the earlier visit. A fresh entry (9999, -9999) takes both ends from its first point.
        if (x < e.xLeft) e = QuadSpan{x, e.xRight, u, v, e.uRight, e.vRight};
        if (x > e.xRight) e = QuadSpan{e.xLeft, x, e.uLeft, e.vLeft, u, v};
    };
    if (adx >= ady) {
        int y = y0 * 65536;
        // The division truncates towards zero while the later shift rounds down. With dy = -1 and
        // adx = 3 the step is -21845, so from y 5 the rows visited are 5, 4, 4.
        const int yStep = dy * 65536 / adx;
        int u = u0 * 256, v = v0 * 256;
        // A vertical edge of height 0 or 1 also lands in this branch, with adx forced to 1; the
        // true dx is then 0 and must not be divided by.
        const int du = dx == 0 ? 0 : (u1 - u0) * 256 / std::abs(dx);
        const int dv = dx == 0 ? 0 : (v1 - v0) * 256 / std::abs(dx);
        for (int k = 0, x = x0; k < adx; ++k, x += sx, y += yStep, u += du, v += dv)
            visit(y >> 16, x, u, v);
    } else {
        int x = x0 * 65536;
        const int xStep = dx * 65536 / ady;
        int u = u0 * 256, v = v0 * 256;
        // No zero check is needed here: ady is greater than adx, which is at least 1, so dy is not
        // 0.
        const int du = (u1 - u0) * 256 / std::abs(dy);
        const int dv = (v1 - v0) * 256 / std::abs(dy);
        for (int k = 0, y = y0; k < ady; ++k, y += sy, x += xStep, u += du, v += dv)
            visit(y, x >> 16, u, v);
    }
}

// Takes the length from the first table, so the second must be at least as long.
bool Same(const std::vector<QuadSpan>& a, const std::vector<QuadSpan>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].xLeft != b[i].xLeft || a[i].xRight != b[i].xRight || a[i].uLeft != b[i].uLeft ||
            a[i].vLeft != b[i].vLeft || a[i].uRight != b[i].uRight || a[i].vRight != b[i].vRight)
            return false;
    return true;
}

TEST(ScanQuadEdge, MatchesTheStepByStepWalk) {
    // The fixed seed gives the same edges on each run, so a failure can be repeated.
    std::mt19937 random(11);
    auto coordinate = [&](int range) {
        // Yields -range to range inclusive. The cast comes before the subtraction, because the
        // remainder is unsigned and would wrap below zero.
        return static_cast<int>(random() % (2 * range + 1)) - range;
    };
    for (int i = 0; i < 4000; ++i) {
        // Short and long edges, steep and flat, partly outside the table.
        const int range = i % 2 ? 40 : 300;
        // With range 40 the rows run from 0 to 20 and stay within the 24 entries; with range 300
        // they run from -65 to 85 and leave the table on both sides.
        const int x0 = coordinate(range), y0 = coordinate(range / 4) + 10;
        const int x1 = coordinate(range), y1 = coordinate(range / 4) + 10;
        const int u0 = coordinate(100) + 100, v0 = coordinate(100) + 100;
        const int u1 = coordinate(100) + 100, v1 = coordinate(100) + 100;
        std::vector<QuadSpan> want(24), got(24);
        // A second edge first, so the entries are not all fresh.
        ReferenceEdge(want, 5, 0, 5, 23, 0, 0, 0, 9);
        CSurface::ScanQuadEdge(got.data(), 24, 5, 0, 5, 23, 0, 0, 0, 9);
        ReferenceEdge(want, x0, y0, x1, y1, u0, v0, u1, v1);
        CSurface::ScanQuadEdge(got.data(), 24, x0, y0, x1, y1, u0, v0, u1, v1);
        ASSERT_TRUE(Same(want, got)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(ScanQuadEdge, EndPointIsNotVisited) {
    std::vector<QuadSpan> spans(4);
    // Three steps visit x 0, 1 and 2 on row 1; the end point at x 3 is left to whatever edge
    // starts there.
    CSurface::ScanQuadEdge(spans.data(), 4, 0, 1, 3, 1, 0, 0, 3, 0);
    EXPECT_EQ(spans[1].xLeft, 0);
    EXPECT_EQ(spans[1].xRight, 2);
    EXPECT_EQ(spans[1].uRight, 2 * 256);
    // Left above right marks a row that no edge has touched.
    EXPECT_EQ(spans[0].xLeft, 9999);
    EXPECT_EQ(spans[0].xRight, -9999);
}

}  // namespace
