// The raster blits: lines picked and moved by cosine waves, widened, slanted
// and jittered, each drawn by the stretched blit of its family.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "graphics/draw_mode.h"
#include "graphics/raster_params.h"
#include "surface_test_util.h"

namespace {

using surface_test::Make;
using surface_test::Pixels;

// The blit family under test. Raster and Plain both switch on it, so a case draws the raster blit
// and its reference with the same family.
enum class Kind { Plain, Alpha, Rule };

// Random pixels, alpha included, from a fixed seed. The same size and seed give the same surface,
// so two destinations can start out identical and a stray write outside the drawn area shows up as
// a difference.
std::unique_ptr<CMemorySurface> Random(int32_t w, int32_t h, uint32_t seed) {
    auto s = Make(w, h);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, random());
    return s;
}

// Calls the raster blit of the family: the Y form, which works by columns, when `columns` is set,
// otherwise the X form, which works by rows.
void Raster(Kind kind, bool columns, CSurface& src, CSurface& dst, int32_t x, int32_t y,
            const Rect& srcRect, const RasterParams& r, uint32_t mode, int32_t param) {
    if (kind == Kind::Plain)
        columns ? src.RasterYBlt(dst, x, y, srcRect, r, mode, param)
                : src.RasterXBlt(dst, x, y, srcRect, r, mode, param);
    if (kind == Kind::Alpha)
        columns ? src.AlphaRasterYBlt(dst, x, y, srcRect, r, mode, param)
                : src.AlphaRasterXBlt(dst, x, y, srcRect, r, mode, param);
    if (kind == Kind::Rule)
        columns ? src.RuleRasterYBlt(dst, x, y, srcRect, r, mode, param)
                : src.RuleRasterXBlt(dst, x, y, srcRect, r, mode, param);
}

// The ordinary blit of the same family, used as the reference for Raster.
void Plain(Kind kind, CSurface& src, CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
           uint32_t mode, int32_t param) {
    if (kind == Kind::Plain) src.Blt(dst, x, y, srcRect, mode, param);
    if (kind == Kind::Alpha) src.AlphaBlt(dst, x, y, srcRect, mode, param);
    if (kind == Kind::Rule) src.RuleBlt(dst, x, y, srcRect, mode, param);
}

TEST(RasterBlit, NeutralValuesDrawThePlainBlit) {
    struct Case {
        const char* name;
        Kind kind;
        uint32_t mode;
        int32_t param;
    };
    const Case cases[] = {
        {"copy", Kind::Plain, DrawMode::Copy, 0},
        {"blend", Kind::Plain, DrawMode::Blend, 100},
        {"dither", Kind::Plain, DrawMode::Dither, 128},
        {"add mirrored", Kind::Plain, DrawMode::Add | DrawMode::MirrorX | DrawMode::MirrorY, 256},
        {"alpha copy", Kind::Alpha, DrawMode::Copy, 0},
        {"alpha tint mirrored", Kind::Alpha, DrawMode::Tint | DrawMode::MirrorY, 0x804020},
        {"rule darken", Kind::Rule, DrawMode::Darken, 100},
    };
    // All ten values 0, and a pick wave of amplitude 5 that is 0 everywhere
    // (a quarter-turn phase, frequency 0): the extra rows pick source rows
    // outside the rectangle and draw nothing.
    RasterParams quarter;
    quarter.pickAmplitude = 5;
    quarter.pickPhase = 16384;
    const RasterParams params[] = {RasterParams{}, quarter};
    for (const Case& c : cases)
        for (const RasterParams& r : params)
            for (bool columns : {false, true}) {
                // The surfaces are made anew for each combination, since blend, dither and add
                // depend on what is already in the destination.
                auto src = Random(7, 5, 1);
                auto want = Random(12, 10, 2);
                auto got = Random(12, 10, 2);
                // The 6 x 5 source at (7, 0) would reach column 12 and starts on row 0, so this
                // clip cuts it on the right and at the top. The line-by-line drawing has to clip,
                // and mirror, as the whole blit does.
                want->SetClip(0, 1, 11, 10);
                got->SetClip(0, 1, 11, 10);
                Plain(c.kind, *src, *want, 7, 0, Rect{1, 0, 7, 5}, c.mode, c.param);
                Raster(c.kind, columns, *src, *got, 7, 0, Rect{1, 0, 7, 5}, r, c.mode, c.param);
                EXPECT_EQ(Pixels(*got), Pixels(*want))
                    << c.name << (columns ? " Y" : " X") << " pick " << r.pickAmplitude;
            }
}

TEST(RasterBlit, StretchedNeutralValuesDrawTheStretchedBlit) {
    for (bool columns : {false, true}) {
        auto src = Random(4, 4, 3);
        auto want = Random(11, 9, 4);
        auto got = Random(11, 9, 4);
        // 4 x 4 is stretched to 9 x 7, ratios that are not whole numbers, so the raster form must
        // round to the same source line as the plain stretch for each line it draws.
        src->BltStretch(*want, Rect{1, 1, 10, 8}, Rect{0, 0, 4, 4}, DrawMode::Copy, 0);
        if (columns)
            src->RasterYBltStretch(*got, Rect{1, 1, 10, 8}, Rect{0, 0, 4, 4}, RasterParams{},
                                   DrawMode::Copy, 0);
        else
            src->RasterXBltStretch(*got, Rect{1, 1, 10, 8}, Rect{0, 0, 4, 4}, RasterParams{},
                                   DrawMode::Copy, 0);
        EXPECT_EQ(Pixels(*got), Pixels(*want)) << (columns ? "Y" : "X");
    }
}

TEST(RasterBlit, StretchedAtEqualSizesDrawsOnePass) {
    auto src = Make(3, 3, 0x00101010);
    auto dst = Make(5, 5, 0);
    // Add makes a repeated pass visible: one pass over 0 leaves 0x00101010, two would leave
    // 0x00202020. With Copy both would look the same.
    src->RasterXBltStretch(*dst, Rect{1, 1, 4, 4}, Rect{0, 0, 3, 3}, RasterParams{}, DrawMode::Add,
                           256);
    surface_test::ExpectBlock(*dst, Rect{1, 1, 4, 4}, 0x00101010, 0, "added once");
}

TEST(RasterBlit, StretchMarginWidensEveryLine) {
    auto src = Random(10, 3, 5);
    auto want = Make(20, 5);
    auto got = Make(20, 5);
    // The reference draws one row at a time. A margin of 2 widens columns 5 to 15 on both sides,
    // to 3 to 17, so 10 source pixels are stretched over 14 while the row stays one pixel high.
    for (int32_t row = 0; row < 3; ++row)
        src->BltStretch(*want, Rect{3, 1 + row, 17, 2 + row}, Rect{0, row, 10, row + 1},
                        DrawMode::Copy, 0);
    RasterParams r;
    r.stretchMargin = 2;
    src->RasterXBlt(*got, 5, 1, Rect{0, 0, 10, 3}, r, DrawMode::Copy, 0);
    EXPECT_EQ(Pixels(*got), Pixels(*want));
}

// Column 0 of every source row is marked; where the mark lands says where
// each line went.
std::vector<int32_t> MarkPositions(CSurface& dst, int32_t rows, int32_t top) {
    std::vector<int32_t> positions;
    for (int32_t y = top; y < top + rows; ++y) {
        // -1 stands for a row without a mark, as when it was moved out of the destination. With
        // several marks in a row the rightmost one counts.
        int32_t found = -1;
        for (int32_t x = 0; x < dst.GetWidth(); ++x)
            if (dst.GetPixel(x, y) == 0xFFFFFFFF) found = x;
        positions.push_back(found);
    }
    return positions;
}

std::unique_ptr<CMemorySurface> Marked(int32_t w, int32_t h) {
    // The fill differs from the mark, so column 0 is the only place in the source that
    // MarkPositions can find.
    auto s = Make(w, h, 0x01010101);
    for (int32_t y = 0; y < h; ++y) s->SetPixel(0, y, 0xFFFFFFFF);
    return s;
}

TEST(RasterBlit, ShiftWaveMovesLinesByItsAmplitude) {
    // Phase 0 and frequency 0: cos is 1,024 on every line, so every line moves
    // left by the amplitude.
    auto src = Marked(4, 3);
    auto dst = Make(20, 3);
    RasterParams r;
    r.shiftAmplitude = 6;
    src->RasterXBlt(*dst, 10, 0, Rect{0, 0, 4, 3}, r, DrawMode::Copy, 0);
    // 10 - 6 * 1,024 / 1,024 = 4.
    EXPECT_EQ(MarkPositions(*dst, 3, 0), (std::vector<int32_t>{4, 4, 4}));
}

TEST(RasterBlit, SlantOffsetsRowsAcrossThePicture) {
    // slant 256 on 100 x 50: the first row starts 50 pixels left and each row
    // moves 2 pixels right.
    auto src = Marked(100, 50);
    auto dst = Make(300, 50);
    RasterParams r;
    r.slant = 256;
    src->RasterXBlt(*dst, 100, 0, Rect{0, 0, 100, 50}, r, DrawMode::Copy, 0);
    // Slant 256 spreads the full width of 100 pixels over 50 rows, 2 a row, centred on x = 100:
    // row 0 is at 50, row 25 at 100 and row 49 at 148. The destination is 300 wide so that no mark
    // falls off the edge.
    const std::vector<int32_t> positions = MarkPositions(*dst, 50, 0);
    for (int32_t row = 0; row < 50; ++row) EXPECT_EQ(positions[row], 50 + 2 * row) << row;
}

// The test's own copy of the jitter generator, stepped beside the engine's to predict its numbers.
// The state wraps at 32 bits, which is why it is unsigned, and the result is bits 16 to 30, so 0
// to 32,767.
uint32_t Next(uint32_t& state) {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
}

TEST(RasterBlit, JitterMovesRowsByTheSharedGenerator) {
    auto src = Marked(4, 6);
    auto dst = Make(20, 6);
    RasterParams r;
    r.jitterAmplitude = 3;
    r.jitterPercent = 99;
    // The engine's state is global and may have been moved on by earlier draws, so it is set to a
    // known value just before the blit.
    g_rasterJitterState = 12345;
    uint32_t state = 12345;
    src->RasterXBlt(*dst, 8, 0, Rect{0, 0, 4, 6}, r, DrawMode::Copy, 0);
    std::vector<int32_t> want;
    for (int row = 0; row < 6; ++row) {
        Next(state);  // the chance: 0..99 never exceeds 99
        // An amplitude of 3 gives six outcomes, -3 to 2, so +3 does not occur. The order matters:
        // the first number of a row decides whether it moves, the second how far.
        const int32_t shift = static_cast<int32_t>(Next(state) % 6) - 3;
        want.push_back(8 + shift);
        EXPECT_GE(shift, -3);
        EXPECT_LE(shift, 2);
    }
    EXPECT_EQ(MarkPositions(*dst, 6, 0), want);
    // Equal states after the blit mean that exactly twelve numbers were taken, two for each of the
    // six rows.
    EXPECT_EQ(g_rasterJitterState, state);

    // A chance of -1 never passes, but each drawn row still draws a number.
    auto still = Make(20, 6);
    r.jitterPercent = -1;
    src->RasterXBlt(*still, 8, 0, Rect{0, 0, 4, 6}, r, DrawMode::Copy, 0);
    EXPECT_EQ(MarkPositions(*still, 6, 0), std::vector<int32_t>(6, 8));
    // One step a row this time: a row whose chance fails takes no second number. The state carries
    // on from the first blit, so both runs have to match.
    for (int row = 0; row < 6; ++row) Next(state);
    EXPECT_EQ(g_rasterJitterState, state);
}

TEST(RasterBlit, HugePickAmplitudeWithoutJitterOnlyWalksVisibleLines) {
    auto src = Random(5, 4, 6);
    auto want = Make(9, 8);
    auto got = Make(9, 8);
    src->Blt(*want, 2, 2, Rect{0, 0, 5, 4}, DrawMode::Copy, 0);
    RasterParams r;
    // The pick wave could add lines up to this distance beyond the picture. The quarter-turn phase
    // keeps the wave at 0, so those lines draw nothing, and walking through them one by one would
    // take far too long.
    r.pickAmplitude = 1000000000;
    r.pickPhase = 16384;
    src->RasterXBlt(*got, 2, 2, Rect{0, 0, 5, 4}, r, DrawMode::Copy, 0);
    // Drawn over the result of the row form; with Copy the second picture covers the first exactly
    // if both match the plain blit.
    src->RasterYBlt(*got, 2, 2, Rect{0, 0, 5, 4}, r, DrawMode::Copy, 0);
    EXPECT_EQ(Pixels(*got), Pixels(*want));
}

TEST(RasterBlit, ExtremeValuesStayBounded) {
    // Every value at its limit: nothing overflows, and the walk stays within
    // reach of the destination even with jitter.
    auto src = Random(6, 5, 7);
    auto dst = Make(16, 12);
    // Both ends are needed: the minimum has no positive counterpart in 32 bits, so negating it
    // overflows where the maximum does not.
    for (int32_t v : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        const RasterParams r{v, v, v, v, v, v, v, v, v, v};
        src->RasterXBlt(*dst, 3, 2, Rect{0, 0, 6, 5}, r, DrawMode::Copy, 0);
        // The target rectangle reaches past the 16 x 12 destination on all four sides, so clipping
        // meets the extreme values as well.
        src->AlphaRasterYBltStretch(*dst, Rect{-5, -5, 20, 20}, Rect{0, 0, 6, 5}, r, DrawMode::Add,
                                    256);
    }
    // No pixels are compared; the test passes by getting here in reasonable time without a crash.
    SUCCEED();
}

}  // namespace
