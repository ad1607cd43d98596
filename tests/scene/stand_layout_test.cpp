// The standing characters' slide offsets and their draw order by depth and
// position.
#include <gtest/gtest.h>

#include <climits>

#include "scene/stand_layout.h"

namespace {

TEST(StandLayoutTest, SlideKindsMoveBySixteenthsEighthsAndQuartersOfTheScreen) {
    struct Case {
        int32_t kind;
        bool slides;
        int32_t dx, dy;
    } cases[] = {
        {1, true, -40, 0}, {2, true, 40, 0},     {3, true, 0, -120},    {4, true, 0, 120},
        {5, true, -80, -120}, {6, true, 80, -120}, {7, true, -80, 120}, {8, true, 80, 120},
        {0, false, 0, 0},  {9, false, 0, 0},     {-1, false, 0, 0},
    };
    for (const Case& c : cases) {
        const StandSlide s = StandSlideOffset(c.kind, 640, 480);
        EXPECT_EQ(s.slides, c.slides) << c.kind;
        EXPECT_EQ(s.dx, c.dx) << c.kind;
        EXPECT_EQ(s.dy, c.dy) << c.kind;
    }
    // Odd sizes truncate: 645 / 16 = 40, 645 / 8 = 80, 483 / 4 = 120.
    EXPECT_EQ(StandSlideOffset(5, 645, 483).dx, -80);
    EXPECT_EQ(StandSlideOffset(1, 645, 483).dx, -40);
    EXPECT_EQ(StandSlideOffset(4, 645, 483).dy, 120);
}

TEST(StandLayoutTest, PriorityFallsWithDepthAndRisesWithPosition) {
    struct Case {
        int32_t depth, position, priority;
    } cases[] = {
        {0, 0, 999 * 100 + 1002},  {-5, 0, 999 * 100 + 1002}, {1, 0, 998 * 100 + 1002},
        {2, 3, 997 * 100 + 1005},  {999, 7, 1009},             {1000, 0, -100 + 1002},
        {INT32_MAX, 0, INT32_MIN},  // held at the lowest, never wrapped to the top
    };
    for (const Case& c : cases) EXPECT_EQ(StandPriority(c.depth, c.position), c.priority) << c.depth;
    // Each depth step is worth more than any position in the table.
    EXPECT_LT(StandPriority(11, 99), StandPriority(10, 0));
    EXPECT_LT(StandPriority(10, 1), StandPriority(10, 2));
}

}  // namespace
