/*
 * Checks the fixed-point sine, distance and angle tables and the two functions that fold vectors
 * of any size onto them. Sines and lengths are scaled by 1024; angles count degrees times 1024, so
 * a full turn is 368640. The sine index has its own unit, with 65536 steps to the turn.
 */
#include "core/math_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class MathTables : public ::testing::Test {
protected:
    // Built once for the suite, before the first test reads a table.
    static void SetUpTestSuite() { BuildMathTables(); }
};

TEST_F(MathTables, SineAndCosineSpotValues) {
    // Index 8192 is 45 degrees: 0.7071 * 1024 = 724.08, stored as 724. Index 1 has a cosine just
    // below 1024, which truncates to 1023.
    struct Row {
        int index, sine, cosine;
    };
    // Entries truncate toward zero, so the near-zero ends of each quadrant
    // read 0 on both sides.
    const Row rows[] = {
        {0, 0, 1024},      {1, 0, 1023},      {8192, 724, 724}, {16384, 1024, 0},
        {32768, 0, -1024}, {49152, -1024, 0}, {65535, 0, 1023},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(g_sinTable[row.index], row.sine);
        EXPECT_EQ(g_cosTable[row.index], row.cosine);
    }
}

TEST_F(MathTables, DistanceAndAngleEntries) {
    // The index is y * 256 + x, here y = 4 and x = 3: length 5 * 1024 = 5120.
    EXPECT_EQ(g_distanceTable[4 * 256 + 3], 5120);
    EXPECT_EQ(g_distanceTable[0 * 256 + 255], 261120);
    EXPECT_EQ(g_distanceTable[255 * 256 + 255], 369279);
    EXPECT_EQ(g_angleTable[0], 0);
    EXPECT_EQ(g_angleTable[1 * 256 + 1], 46080);
    EXPECT_EQ(g_angleTable[255 * 256 + 0], 92160);
    // y = 1 and x = 2: 26.565 degrees * 1024 = 27202.6, truncated.
    EXPECT_EQ(g_angleTable[1 * 256 + 2], 27202);
}

TEST_F(MathTables, FastAtan2FoldsQuadrantsAndLongVectors) {
    struct Row {
        std::string name;
        int32_t dx, dy, expected;
    };
    // The quadrant is applied after the lookup. For (1000, -1) the y part shrinks to 0, the lookup
    // gives 0 and the fourth quadrant turns it into 368640, so a result may equal a full turn as
    // well as 0. INT32_MIN has no positive 32-bit counterpart, so its magnitude needs a wider
    // type.
    const Row rows[] = {
        {"positive x", 10, 0, 0},
        {"positive y", 0, 10, 92160},
        {"negative x", -10, 0, 184320},
        {"negative y", 0, -10, 276480},
        {"first diagonal", 1, 1, 46080},
        {"second quadrant", -1, 1, 138240},
        {"third quadrant", -1, -1, 230400},
        {"fourth quadrant", 1, -1, 322560},
        {"long diagonal rescales", 300, 300, 46080},
        {"tall vector rescales", 3, 3000, 92160},
        {"y rescaled to 0 below the axis is a full turn", 1000, -1, 368640},
        {"origin", 0, 0, 0},
        {"extreme components", INT32_MIN, INT32_MIN, 230400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FastAtan2(row.dx, row.dy), row.expected);
    }
}

TEST_F(MathTables, FastDistanceExactCases) {
    struct Row {
        std::string name;
        int32_t dx, dy, expected;
    };
    // Long vectors are approximate: (256, 1024) has a true scaled length of about 1080847, and the
    // expected 1092864 is 1.1 % more.
    const Row rows[] = {
        {"table entry", 3, 4, 5120},
        {"signs do not matter", -3, -4, 5120},
        {"origin", 0, 0, 0},
        {"tall and narrow", 0, 1000, 1024000},
        {"wide and flat", 1000, 0, 1024000},
        {"long diagonal", 1000, 1000, 1448000},
        {"steep and wide", 256, 1024, 1092864},
        // More than 255 times taller than wide with both at least 256: the
        // rescaled width is 0 and the length is the height.
        {"width lost to rescaling", 256, 76800, 76800 * 1024},
        {"result beyond 32 bits saturates", INT32_MIN, INT32_MIN, INT32_MAX},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FastDistance(row.dx, row.dy), row.expected);
    }
}

// The folding of long vectors onto the table rescales the shorter component
// to a small integer, which costs up to about 5 %.
TEST_F(MathTables, FastDistanceStaysCloseToTheTrueLength) {
    for (int32_t dy = -4000; dy <= 4000; dy += 37) {
        for (int32_t dx = -4000; dx <= 4000; dx += 53) {
            if (dx == 0 && dy == 0) continue;
            const double truth = std::hypot(dx, dy) * 1024.0;
            // The fixed 2048 allows two units of length on top of the 6 %, which matters for short
            // vectors.
            ASSERT_NEAR(FastDistance(dx, dy), truth, truth * 0.06 + 2048) << dx << ", " << dy;
        }
    }
}

}  // namespace
