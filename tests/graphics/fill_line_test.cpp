// Fills, frames and lines: what every mode writes, how each shape clips, and
// the points a line walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "graphics/draw_mode.h"
#include "surface_test_util.h"

namespace {

using surface_test::ExpectBlock;
using surface_test::Make;
using surface_test::Pixels;

// One mode drawn over a surface filled with dst, and the pixel each group of shapes must leave.
// The groups part in two rows of the table: Invert changes pixels only through the one-colour
// shapes, and Add at 256 keeps the alpha of dst only in HLine2.
struct FillCase {
    const char* name;
    uint32_t mode;
    // A weight in 256ths where the mode uses one: Blend at 100 gives red (0xC3 * 100 + 0x2F * 156)
    // / 256 = 0x68. Half ignores it and halves each side before adding, 0x61 + 0x17 = 0x78, one
    // less than the 0x79 of Blend at 128.
    int32_t param;
    // Half-set alpha makes alpha arithmetic visible: at 256, Add wraps 0xFF + 0x80 to 0x7F and Sub
    // leaves 0x7F, while Sub stops red at 0 because 0x2F is less than 0xC3.
    Pixel32 colour;
    Pixel32 dst;
    Pixel32 oneColour;  // FillRect, HLine, VLine, Line
    Pixel32 twoColour;  // VLine2, Line2 (colour1 = colour0)
    Pixel32 hline2;     // HLine2 (colour1 = colour0): its Add takes the colour without alpha
};

// clang-format off
constexpr FillCase kCases[] = {
    {"Copy", DrawMode::Copy, 0, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Half of opaque blacks", DrawMode::Half, 0, 0xFF000000, 0xFF000000, 0x00000000, 0x00000000, 0x00000000},
    {"Half", DrawMode::Half, 0, 0x80C34B2D, 0xFF2F6F97, 0x00785C61, 0x00785C61, 0x00785C61},
    {"Blend 0", DrawMode::Blend, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 100", DrawMode::Blend, 100, 0x80C34B2D, 0xFF2F6F97, 0x0068606D, 0x0068606D, 0x0068606D},
    {"Blend 128 mixes", DrawMode::Blend, 128, 0x80C34B2D, 0xFF2F6F97, 0x00795D62, 0x00795D62, 0x00795D62},
    {"Blend 256", DrawMode::Blend, 256, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Add 0", DrawMode::Add, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Add 128", DrawMode::Add, 128, 0x80C34B2D, 0xFF2F6F97, 0xFF9094AD, 0xFF9094AD, 0xFF9094AD},
    {"Add 256", DrawMode::Add, 256, 0x80C34B2D, 0xFF2F6F97, 0x7FF2BAC4, 0x7FF2BAC4, 0xFFF2BAC4},
    {"Sub 128", DrawMode::Sub, 128, 0x80C34B2D, 0xFF2F6F97, 0xFF004A81, 0xFF004A81, 0xFF004A81},
    {"Sub 256", DrawMode::Sub, 256, 0x80C34B2D, 0xFF2F6F97, 0x7F00246A, 0x7F00246A, 0x7F00246A},
    {"Invert", DrawMode::Invert, 0, 0x80C34B2D, 0xFF2F6F97, 0x00D09068, 0xFF2F6F97, 0xFF2F6F97},
    {"BlendAdd", DrawMode::BlendAdd, 100, 0x80C34B2D, 0xFF2F6F97, 0x00B47D7E, 0x00B47D7E, 0x00B47D7E},
    {"Grey draws nothing", DrawMode::Grey, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Multiply draws nothing", DrawMode::Multiply, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"mirror flag draws nothing", DrawMode::Copy | DrawMode::MirrorX, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
};
// clang-format on

constexpr Rect kArea{1, 1, 4, 3};

// Covers kArea with the shape.
void Draw(int shape, CSurface& s, const FillCase& c) {
    // Each shape must touch each of the six pixels exactly once, since a second pass of Add, Sub
    // or Half would change the result again.
    const Pixel32 k = c.colour;
    switch (shape) {
        case 0:
            // The right and bottom edges are exclusive here, whereas the line calls below include
            // their end points, so 4 and 3 become 3 and 2.
            s.FillRect(1, 1, 4, 3, k, c.mode, c.param);
            break;
        case 1:
            for (int y = 1; y < 3; ++y) s.HLine(1, 3, y, k, c.mode, c.param);
            break;
        case 2:
            for (int x = 1; x < 4; ++x) s.VLine(x, 1, 2, k, c.mode, c.param);
            break;
        case 3:
            // Runs from right to left, so a negative step is covered as well.
            for (int y = 1; y < 3; ++y) s.Line(3, y, 1, y, k, c.mode, c.param);
            break;
        case 4:
            for (int y = 1; y < 3; ++y) s.HLine2(1, 3, y, k, k, c.mode, c.param);
            break;
        case 5:
            for (int x = 1; x < 4; ++x) s.VLine2(x, 1, 2, k, k, c.mode, c.param);
            break;
        case 6:
            for (int x = 1; x < 4; ++x) s.Line2(x, 1, x, 2, k, k, c.mode, c.param);
            break;
    }
}

// The order must follow the case numbers in Draw, because the index is used for both.
const char* const kShapes[] = {"FillRect", "HLine", "VLine", "Line", "HLine2", "VLine2", "Line2"};

TEST(FillsAndLines, EveryModeOnEveryShape) {
    for (const FillCase& c : kCases)
        for (int shape = 0; shape < 7; ++shape) {
            // A fresh surface for each shape, as most modes read the pixel they replace.
            auto s = Make(5, 3, c.dst);
            Draw(shape, *s, c);
            // Shape 4 is HLine2 with its own column; 5 and 6 are the other two-colour shapes, 0 to
            // 3 the one-colour ones.
            const Pixel32 want = shape == 4 ? c.hline2 : shape >= 5 ? c.twoColour : c.oneColour;
            ExpectBlock(*s, kArea, want, c.dst, std::string(c.name) + " " + kShapes[shape]);
        }
}

TEST(FillsAndLines, FillClipsAndIgnoresInvertedRectangles) {
    auto s = Make(6, 5, 0);
    s->SetClip(1, 1, 5, 4);
    // Overshoots the clip on the left, top and bottom but ends inside it at x 3, leaving columns 1
    // and 2 of rows 1 to 3.
    s->FillRect(-10, -10, 3, 100, 7, DrawMode::Copy, 0);
    ExpectBlock(*s, Rect{1, 1, 3, 4}, 7, 0, "clipped fill");
    auto t = Make(6, 5, 0);
    t->FillRect(4, 1, 2, 3, 7, DrawMode::Copy, 0);
    // A null rectangle stands for the whole surface. Sub leaves pixels that are already 0 at 0;
    // the Copy below then reaches all 30.
    t->FillRectR(nullptr, 9, DrawMode::Sub, 0);
    EXPECT_EQ(Pixels(*t), std::vector<Pixel32>(30, 0));
    t->FillRectR(nullptr, 9, DrawMode::Copy, 0);
    EXPECT_EQ(Pixels(*t), std::vector<Pixel32>(30, 9));
}

TEST(FillsAndLines, HorizontalAndVerticalRunsClip) {
    auto s = Make(6, 4, 0);
    s->SetClip(1, 1, 5, 3);
    s->HLine(-5, 100, 1, 1, DrawMode::Copy, 0);                    // cut to x 1..4
    s->HLine(3, 2, 2, 2, DrawMode::Copy, 0);                       // x0 > x1: nothing
    s->VLine(2, -9, 9, 3, DrawMode::Copy, 0);                      // cut to y 1..2
    s->VLine(0, 0, 3, 4, DrawMode::Copy, 0);                       // left of the clip: nothing
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{0, 0, 0, 0, 0, 0,  //
                                                0, 1, 3, 1, 1, 0,  //
                                                0, 0, 3, 0, 0, 0,  //
                                                0, 0, 0, 0, 0, 0}));
}

TEST(FillsAndLines, FrameRectDrawsFourLinesInOrder) {
    auto small = Make(14, 14, 0);
    small->FrameRect(10, 10, 12, 12, 5, DrawMode::Add, 256);
    // The two horizontal lines make the 2 x 2 square; the vertical ones run
    // from 11 to 10 and draw nothing, so no pixel is added twice.
    ExpectBlock(*small, Rect{10, 10, 12, 12}, 5, 0, "2 x 2 frame");
    auto big = Make(6, 5, 0);
    // Add shows any overlap: a corner covered by both a horizontal and a vertical line would read
    // 2 instead of 1.
    big->FrameRectR(nullptr, 1, DrawMode::Add, 256);
    EXPECT_EQ(Pixels(*big), (std::vector<Pixel32>{1, 1, 1, 1, 1, 1,  //
                                                  1, 0, 0, 0, 0, 1,  //
                                                  1, 0, 0, 0, 0, 1,  //
                                                  1, 0, 0, 0, 0, 1,  //
                                                  1, 1, 1, 1, 1, 1}));
}

TEST(FillsAndLines, HLine2AddShadesOneStepShortOfColour1) {
    auto s = Make(4, 1, 0xFF000000);
    // The shade is divided by the number of pixels, not by the steps between them: 255 * 1 / 4 =
    // 0x3F, then 0x7F and 0xBF, so 0xFF is not reached.
    s->HLine2(0, 3, 0, 0x000000, 0x0000FF, DrawMode::Add, 256);
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{0xFF000000, 0xFF00003F, 0xFF00007F, 0xFF0000BF}));
    // Line2 does not shade: colour0 throughout.
    auto t = Make(4, 1, 0);
    t->Line2(0, 0, 3, 0, 0x10, 0xF0, DrawMode::Add, 256);
    EXPECT_EQ(Pixels(*t), std::vector<Pixel32>(4, 0x10));
}

// The walk as the engine's lines take it, one step at a time.
std::vector<Point> ReferenceLine(int x0, int y0, int x1, int y1, const Rect& clip) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    // Equal distances count as y-major, where the test below then moves x on every step and gives
    // an exact diagonal.
    const bool xMajor = dy < dx;
    const int count = (xMajor ? dx : dy) + 1;
    // From (0, 0) to (3, 1) count is 4 and threshold 2: error goes 1, then 2, which moves y at x =
    // 2 and leaves -1, then 0. The points are (0, 0), (1, 0), (2, 1), (3, 1).
    const int threshold = count / 2;
    int x = x0, y = y0, error = 0;
    auto step = [&] {
        if (xMajor) {
            x += sx;
            error += dy;
            if (error >= threshold) {
                y += sy;
                error -= dx;
            }
        } else {
            y += sy;
            // Tests the sum before storing it, but the effect matches the x-major branch with the
            // axes swapped.
            if (error + dx >= threshold) {
                x += sx;
                error += dx - dy;
            } else {
                error += dx;
            }
        }
    };
    auto inside = [&] {
        return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
    };
    std::vector<Point> points;
    int k = 0;
    // Points outside are still stepped through, so the error term arrives at the clip edge as the
    // unclipped line would have it and clipping cannot shift the line.
    for (; k < count && !inside(); ++k) step();
    // Stopping at the first point outside loses nothing: x and y each move in one direction only,
    // so the points inside form a single run.
    for (; k < count && inside(); ++k) {
        points.push_back({x, y});
        step();
    }
    return points;
}

// Finds every pixel that is not 0, row by row, so it needs a surface that started at 0 and a
// colour other than 0.
std::vector<Point> Drawn(CSurface& s) {
    std::vector<Point> points;
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x)
            if (s.GetPixel(x, y)) points.push_back({x, y});
    return points;
}

// Puts a walk into the row order of Drawn. The comparison therefore checks which points are
// covered, not the order they were drawn in.
std::vector<Point> Sorted(std::vector<Point> p) {
    std::sort(p.begin(), p.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return p;
}

TEST(LineWalk, Examples) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"x-major", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"y-major", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"one point", 2, 2, 2, 2, {{2, 2}}},
        {"point outside", 9, 2, 9, 2, {}},
        {"backwards", 3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        auto s = Make(5, 5, 0);
        s->Line(c.x0, c.y0, c.x1, c.y1, 1, DrawMode::Copy, 0);
        EXPECT_EQ(Drawn(*s), Sorted(c.points)) << c.name;
    }
}

TEST(LineWalk, StartsAtTheFirstPointInsideAndIsNotResumed) {
    auto s = Make(8, 8, 0);
    s->SetClip(2, 0, 8, 8);
    // The diagonal enters at (2, 0) and leaves through the top at once.
    s->Line(0, 2, 7, -5, 1, DrawMode::Copy, 0);
    EXPECT_EQ(Drawn(*s), (std::vector<Point>{{2, 0}}));
}

TEST(LineWalk, MatchesTheStepByStepWalkOnRandomLines) {
    // The fixed seed gives the same 3000 lines on every run.
    std::mt19937 random(7);
    // The cast comes before the subtraction because the generator returns an unsigned value, which
    // would wrap below 0. The range is -30 to 30, so many lines start or end off the 20 x 20
    // surface.
    auto coordinate = [&] { return static_cast<int>(random() % 61) - 30; };
    for (int i = 0; i < 3000; ++i) {
        const int x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        // Left and top are 0 to 9, right and bottom 10 to 20, so the clip is never empty and never
        // leaves the surface. ReferenceLine knows only the clip, so a larger one would make it
        // report points that have no pixel.
        const Rect clip{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 10),
                        static_cast<int32_t>(10 + random() % 11),
                        static_cast<int32_t>(10 + random() % 11)};
        auto s = Make(20, 20, 0);
        s->SetClip(clip.left, clip.top, clip.right, clip.bottom);
        s->Line(x0, y0, x1, y1, 1, DrawMode::Copy, 0);
        ASSERT_EQ(Drawn(*s), Sorted(ReferenceLine(x0, y0, x1, y1, clip)))
            << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(LineWalk, FarEndPointsCostOnlyTheVisiblePart) {
    auto s = Make(6, 6, 0);
    // Each end fits in 32 bits but the distance of 4000000000 between them does not fit a signed
    // one, and walking it point by point would take that many steps.
    const int32_t far = 2000000000;
    s->Line(-far, 3, far, 3, 1, DrawMode::Copy, 0);
    s->Line(-far, -far, far, far, 2, DrawMode::Copy, 0);
    for (int32_t x = 0; x < 6; ++x) {
        // The diagonal is drawn second and crosses the row at (3, 3), so that pixel holds 2.
        EXPECT_EQ(s->GetPixel(x, 3), x == 3 ? 2u : 1u) << x;
        EXPECT_EQ(s->GetPixel(x, x), 2u) << x;
    }
}

}  // namespace
