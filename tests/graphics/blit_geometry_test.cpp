// Where each blit geometry takes its source pixels from: clipping, mirroring,
// the scaled column and row picks, the quadrilateral walk, the blur's
// neighbours and the dither cells. Source pixels hold their own coordinates
// (x + 256 * y) so every result names the pixel it came from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "graphics/draw_mode.h"
#include "surface_test_util.h"

namespace {

using surface_test::Make;
using surface_test::Pixels;

constexpr Pixel32 kBlank = 0xDEADBEEF;

std::unique_ptr<CMemorySurface> Coordinates(int32_t w, int32_t h) {
    auto s = Make(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, static_cast<Pixel32>(x + 256 * y));
    return s;
}

Pixel32 At(int32_t x, int32_t y) {
    return static_cast<Pixel32>(x + 256 * y);
}

TEST(UnscaledGeometry, ClipAndMirrorReflectWithinTheCallersRectangle) {
    struct Case {
        const char* name;
        uint32_t mirror;
        Pixel32 atOrigin;  // what lands on (0, 0)
        Pixel32 atLast;    // what lands on (89, 89)
    };
    const Case cases[] = {
        {"none", 0, At(10, 10), At(99, 99)},
        {"x", DrawMode::MirrorX, At(89, 10), At(0, 99)},
        {"y", DrawMode::MirrorY, At(10, 89), At(99, 0)},
        {"both", DrawMode::MirrorX | DrawMode::MirrorY, At(89, 89), At(0, 0)},
    };
    for (const Case& c : cases) {
        auto src = Coordinates(100, 100);
        auto dst = Make(120, 120, kBlank);
        src->Blt(*dst, -10, -10, Rect{0, 0, 100, 100}, DrawMode::Copy | c.mirror, 0);
        EXPECT_EQ(dst->GetPixel(0, 0), c.atOrigin) << c.name;
        EXPECT_EQ(dst->GetPixel(89, 89), c.atLast) << c.name;
        EXPECT_EQ(dst->GetPixel(90, 0), kBlank) << c.name;
        EXPECT_EQ(dst->GetPixel(0, 90), kBlank) << c.name;
    }
}

TEST(UnscaledGeometry, MirroredClippedBlitShowsWhatTheUnclippedOneShows) {
    auto src = Coordinates(8, 4);
    auto whole = Make(12, 6, kBlank);
    auto clipped = Make(12, 6, kBlank);
    clipped->SetClip(4, 2, 9, 5);
    const uint32_t mode = DrawMode::Copy | DrawMode::MirrorX | DrawMode::MirrorY;
    src->Blt(*whole, 2, 1, Rect{1, 0, 7, 4}, mode, 0);
    src->Blt(*clipped, 2, 1, Rect{1, 0, 7, 4}, mode, 0);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const bool inClip = x >= 4 && x < 9 && y >= 2 && y < 5;
            EXPECT_EQ(clipped->GetPixel(x, y), inClip ? whole->GetPixel(x, y) : kBlank)
                << x << "," << y;
        }
    EXPECT_EQ(whole->GetPixel(2, 1), At(6, 3));
}

TEST(UnscaledGeometry, MirrorXOfThreeColumnsWritesTwoOneZero) {
    auto src = Coordinates(3, 1);
    auto dst = Make(3, 1);
    src->Blt(*dst, 0, 0, Rect{0, 0, 3, 1}, DrawMode::MirrorX, 0);
    EXPECT_EQ(Pixels(*dst), (std::vector<Pixel32>{At(2, 0), At(1, 0), At(0, 0)}));
}

TEST(UnscaledGeometry, SourceRectangleOutsideTheSourceDrawsNothing) {
    const Rect bad[] = {{-1, 0, 3, 3}, {0, -1, 3, 3}, {0, 0, 5, 3}, {0, 0, 3, 5}, {2, 0, 2, 3}};
    for (const Rect& r : bad) {
        auto src = Coordinates(4, 4);
        auto dst = Make(6, 6, kBlank);
        src->Blt(*dst, 1, 1, r, DrawMode::Copy, 0);
        src->BltStretch(*dst, Rect{0, 0, 6, 6}, r, DrawMode::Copy, 0);
        src->BltQuad(*dst, Quad{{{0, 0}, {5, 0}, {5, 5}, {0, 5}}}, r, DrawMode::Copy, 0);
        EXPECT_EQ(Pixels(*dst), std::vector<Pixel32>(36, kBlank))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

std::vector<Pixel32> Row(CSurface& s, int32_t y) {
    std::vector<Pixel32> out;
    for (int32_t x = 0; x < s.GetWidth(); ++x) out.push_back(s.GetPixel(x, y));
    return out;
}

TEST(StretchGeometry, ColumnPicks) {
    struct Case {
        const char* name;
        int32_t srcWidth, dstWidth;
        uint32_t mirror;
        int32_t clipLeft;  // the destination rectangle starts 10 columns left when set
    };
    const Case cases[] = {
        {"halve", 100, 50, 0, 0},          {"double", 100, 200, 0, 0},
        {"three to seven", 3, 7, 0, 0},    {"halve mirrored", 100, 50, DrawMode::MirrorX, 0},
        {"clipped start", 100, 70, 0, 10},
    };
    for (const Case& c : cases) {
        const int32_t left = -c.clipLeft;
        auto src = Coordinates(c.srcWidth, 2);
        auto dst = Make(c.dstWidth + left, 1, kBlank);
        src->BltStretch(*dst, Rect{left, 0, left + c.dstWidth, 1}, Rect{0, 0, c.srcWidth, 1},
                        DrawMode::Copy | c.mirror, 0);
        const std::vector<Pixel32> row = Row(*dst, 0);
        for (int32_t i = 0; i < c.dstWidth + left; ++i) {
            const int32_t column = i - left;  // within the destination rectangle
            int32_t want = static_cast<int32_t>(int64_t{column} * c.srcWidth / c.dstWidth);
            if (c.mirror) want = c.srcWidth - 1 - want;
            ASSERT_EQ(row[i], At(want, 0)) << c.name << " column " << i;
        }
    }
    // The examples: 100 onto 50 shows 0, 2, ..., 98; onto 200 each column twice;
    // starting 10 left of the clip, the first shown column is 100 * 10 / 70.
    auto src = Coordinates(100, 1);
    auto dst = Make(70, 1);
    src->BltStretch(*dst, Rect{-10, 0, 60, 1}, Rect{0, 0, 100, 1}, DrawMode::Copy, 0);
    EXPECT_EQ(dst->GetPixel(0, 0), At(14, 0));
}

TEST(StretchGeometry, RowPicksAndMirrorY) {
    auto src = Coordinates(1, 3);
    auto dst = Make(1, 7);
    src->BltStretch(*dst, Rect{0, 0, 1, 7}, Rect{0, 0, 1, 3}, DrawMode::MirrorY, 0);
    // Row i shows source row 2 - floor(i * 3 / 7).
    EXPECT_EQ(Pixels(*dst), (std::vector<Pixel32>{At(0, 2), At(0, 2), At(0, 2), At(0, 1), At(0, 1),
                                                  At(0, 0), At(0, 0)}));
}

TEST(StretchGeometry, EqualSizesAreTheUnscaledBlit) {
    // The unscaled Blend keeps its shortcut at 128, the scaled one does not.
    auto src = Make(2, 2, 0x00C34B2D);
    auto dst = Make(2, 2, 0x002F6F97);
    src->BltStretch(*dst, Rect{0, 0, 2, 2}, Rect{0, 0, 2, 2}, DrawMode::Blend, 128);
    EXPECT_EQ(dst->GetPixel(1, 1), 0x00785C61u);
}

TEST(QuadGeometry, RectangleCornersSampleThroughTheRowWalk) {
    // Each row steps (uRight - uLeft) / n with n the pixel count, so the last
    // column repeats its neighbour: rows show source columns 0, 1, 2, 2.
    auto src = Coordinates(4, 4);
    auto dst = Make(4, 4, kBlank);
    src->BltQuad(*dst, Quad{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}, Rect{0, 0, 4, 4}, DrawMode::Copy, 0);
    for (int32_t y = 0; y < 4; ++y)
        EXPECT_EQ(Row(*dst, y), (std::vector<Pixel32>{At(0, y), At(1, y), At(2, y), At(2, y)}))
            << y;
}

TEST(QuadGeometry, MirrorSwapsTheSourceCorners) {
    auto src = Coordinates(4, 4);
    auto dst = Make(4, 4, kBlank);
    src->BltQuad(*dst, Quad{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}, Rect{0, 0, 4, 4},
                 DrawMode::MirrorX | DrawMode::MirrorY, 0);
    // Stepping down from 3 x 256 + 128 by 192: columns 3, 2, 2, 1.
    EXPECT_EQ(Row(*dst, 0), (std::vector<Pixel32>{At(3, 3), At(2, 3), At(2, 3), At(1, 3)}));
}

TEST(QuadGeometry, OnePixelRowsAndFlatQuads) {
    // A one-pixel-wide quad: each row has xRight = xLeft and samples
    // ((uLeft + 128) >> 8, (vLeft + 128) >> 8).
    auto src = Coordinates(4, 4);
    auto thin = Make(4, 4, kBlank);
    src->BltQuad(*thin, Quad{{{2, 0}, {2, 0}, {2, 3}, {2, 3}}}, Rect{0, 0, 4, 4}, DrawMode::Copy,
                 0);
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_NE(thin->GetPixel(2, y), kBlank) << y;
        EXPECT_EQ(thin->GetPixel(1, y), kBlank) << y;
        EXPECT_EQ(thin->GetPixel(3, y), kBlank) << y;
    }
    // All four corners on one row fill at most that row.
    auto flat = Make(6, 4, kBlank);
    src->BltQuad(*flat, Quad{{{0, 2}, {5, 2}, {4, 2}, {1, 2}}}, Rect{0, 0, 4, 4}, DrawMode::Copy,
                 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
            if (y != 2) {
                EXPECT_EQ(flat->GetPixel(x, y), kBlank) << x << "," << y;
            }
    EXPECT_NE(flat->GetPixel(0, 2), kBlank);
}

TEST(QuadGeometry, CornersFarOutsideOnlyCostTheirRows) {
    auto src = Coordinates(4, 4);
    auto dst = Make(8, 8, kBlank);
    const int32_t far = 2000000000;
    src->BltQuad(*dst, Quad{{{-far, -far}, {far, -far}, {far, far}, {-far, far}}}, Rect{0, 0, 4, 4},
                 DrawMode::Copy, 0);
    // Spread over 4e9 pixels, the fixed-point steps truncate to 0: every
    // visible pixel shows what the left edge starts with, column 0 of the
    // bottom row.
    EXPECT_EQ(Pixels(*dst), std::vector<Pixel32>(64, At(0, 3)));
}

TEST(RotateGeometry, AllAnglesZeroIsTheStretchedBlit) {
    const uint32_t modes[] = {DrawMode::Copy, DrawMode::Dither, DrawMode::Blend,
                              DrawMode::Copy | DrawMode::MirrorX};
    for (uint32_t mode : modes) {
        auto src = Coordinates(5, 3);
        auto rotated = Make(9, 7, kBlank);
        auto stretched = Make(9, 7, kBlank);
        src->BltRotate(*rotated, Rect{1, 1, 8, 6}, Rect{0, 0, 5, 3}, 4, 3, 0, 0, 0, mode, 100);
        src->BltStretch(*stretched, Rect{1, 1, 8, 6}, Rect{0, 0, 5, 3}, mode, 100);
        EXPECT_EQ(Pixels(*rotated), Pixels(*stretched)) << std::hex << mode;
        src->AlphaBltRotate(*rotated, Rect{1, 1, 8, 6}, Rect{0, 0, 5, 3}, 4, 3, 0, 0, 0, mode, 100);
        src->AlphaBltStretch(*stretched, Rect{1, 1, 8, 6}, Rect{0, 0, 5, 3}, mode, 100);
        EXPECT_EQ(Pixels(*rotated), Pixels(*stretched)) << std::hex << mode;
    }
}

TEST(RotateGeometry, HalfTurnShowsThePictureUpsideDown) {
    auto src = Coordinates(8, 8);
    auto dst = Make(8, 8, kBlank);
    src->BltRotate(*dst, Rect{0, 0, 8, 8}, Rect{0, 0, 8, 8}, 4, 4, 32768, 0, 0, DrawMode::Copy, 0);
    // Near the middle, where rounding of the corners cannot reach, pixel
    // (x, y) shows the source near (7 - x, 7 - y).
    for (int32_t y = 2; y < 6; ++y)
        for (int32_t x = 2; x < 6; ++x) {
            const Pixel32 p = dst->GetPixel(x, y);
            const int32_t sx = static_cast<int32_t>(p & 0xFF), sy = static_cast<int32_t>(p >> 8);
            EXPECT_LE(std::abs(sx - (7 - x)), 1) << x << "," << y;
            EXPECT_LE(std::abs(sy - (7 - y)), 1) << x << "," << y;
        }
}

TEST(RotateGeometry, WildProjectionsStayBounded) {
    // Centres far away and turns that put corners behind the eye give
    // corners at the ends of the 32-bit range; drawing stays inside the
    // destination and ends at once.
    auto src = Coordinates(4, 4);
    auto dst = Make(8, 8, kBlank);
    const int32_t big = std::numeric_limits<int32_t>::max();
    const Rect rects[] = {{0, 0, 8, 8}, {-big, -big, big, big}, {5, 5, 5, 5}};
    const int32_t centres[] = {0, big, -big - 1};
    const int32_t angles[] = {16384, -16384, 1, 32768};
    for (const Rect& d : rects)
        for (int32_t c : centres)
            for (int32_t a : angles) {
                src->BltRotate(*dst, d, Rect{0, 0, 4, 4}, c, c, a, a, a, DrawMode::Copy, 0);
                src->AlphaBltRotate(*dst, d, Rect{0, 0, 4, 4}, c, 4, 0, a, 0, DrawMode::Blend, 100);
            }
    // The stretched form works out only the columns and rows it draws.
    src->BltStretch(*dst, rects[1], Rect{0, 0, 4, 4}, DrawMode::Copy, 0);
    EXPECT_EQ(dst->GetPixel(7, 7), At(2, 2));
}

TEST(BlurGeometry, NeighboursInsideTheBlock) {
    // A 3 x 3 block with a white centre: the centre 4 x 255 >> 3, the edge
    // middles 2 x 255 >> 3 (their missing outer neighbour is the centre), the
    // corners 0; all with alpha 0.
    auto src = Make(3, 3, 0xFF000000);
    src->SetPixel(1, 1, 0xFFFFFFFF);
    auto dst = Make(3, 3, kBlank);
    src->Blt(*dst, 0, 0, Rect{0, 0, 3, 3}, DrawMode::Blur, 0);
    EXPECT_EQ(Pixels(*dst),
              (std::vector<Pixel32>{0, 0x3F3F3F, 0, 0x3F3F3F, 0x7F7F7F, 0x3F3F3F, 0, 0x3F3F3F, 0}));
}

TEST(BlurGeometry, ClippedBlockAndOnePixelBlocks) {
    // The block is the clipped source: a blit at x = -1 loses the left
    // column, so the new left edge substitutes its right neighbour.
    auto src = surface_test::FromRows(3, 1, {0x000000, 0x000080, 0x000008});
    auto dst = Make(2, 1, kBlank);
    src->Blt(*dst, -1, 0, Rect{0, 0, 3, 1}, DrawMode::Blur, 0);
    // One row: up and down are the centre itself.
    // (4 x 0x80 + 0x80 + 0x80 + 0x08 + 0x08) >> 3 = 0x62; (4 x 8 + 8 + 8 + 0x80 + 0x80) >> 3 =
    // 0x26.
    EXPECT_EQ(Pixels(*dst), (std::vector<Pixel32>{0x62, 0x26}));
    auto dot = Make(1, 1, 0xFF123456);
    auto one = Make(1, 1);
    dot->Blt(*one, 0, 0, Rect{0, 0, 1, 1}, DrawMode::Blur | DrawMode::MirrorX, 0);
    EXPECT_EQ(one->GetPixel(0, 0), 0x123456u);
}

TEST(DitherGeometry, CellsFollowTheDestinationPosition) {
    struct Case {
        const char* name;
        int32_t param;
        int32_t cells;  // of every 4 x 4 block
    };
    const Case cases[] = {{"15 draws nothing", 15, 0},
                          {"16 one cell", 16, 1},
                          {"level 8", 128, 8},
                          {"224 fourteen", 224, 14},
                          {"240 all", 240, 16}};
    const uint8_t table[4][4] = {{14, 8, 16, 5}, {2, 11, 3, 9}, {15, 6, 13, 7}, {4, 10, 1, 12}};
    for (const Case& c : cases) {
        const int32_t level = c.param >> 4;
        auto src = Make(8, 8, 0x11111111);
        auto plain = Make(10, 10, kBlank);
        auto scaled = Make(10, 10, kBlank);
        auto fill = Make(10, 10, kBlank);
        src->Blt(*plain, 1, 2, Rect{0, 0, 8, 8}, DrawMode::Dither, c.param);
        src->BltStretch(*scaled, Rect{1, 2, 9, 10}, Rect{0, 0, 4, 4}, DrawMode::Dither, c.param);
        fill->FillRect(1, 2, 9, 10, 0x11111111, DrawMode::Dither, c.param);
        int32_t drawn = 0;
        for (int32_t y = 2; y < 10; ++y)
            for (int32_t x = 1; x < 9; ++x) {
                const bool on = level >= 15 || (level >= 1 && level >= table[y & 3][x & 3]);
                const Pixel32 want = on ? 0x11111111 : kBlank;
                ASSERT_EQ(plain->GetPixel(x, y), want) << c.name << " blit " << x << "," << y;
                ASSERT_EQ(scaled->GetPixel(x, y), want) << c.name << " scaled " << x << "," << y;
                ASSERT_EQ(fill->GetPixel(x, y), want) << c.name << " fill " << x << "," << y;
                drawn += on;
            }
        EXPECT_EQ(drawn, c.cells * 4) << c.name;
    }
    // Level 1 is the cell with x & 3 = 2 and y & 3 = 3.
    EXPECT_EQ(table[3][2], 1);
}

}  // namespace
