// The surface operations on whole images: pixel import, box blur, area
// averaging, the wrapped stretch, alpha masks and pixel rectangles, with
// pixel values worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "core/file.h"
#include "graphics/bitmap_info.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "surface_test_util.h"

namespace {

using surface_test::FromRows;
using surface_test::Make;
using surface_test::Pixels;

// A 24-bit bitmap of w x h pixels given top row first as 0xRRGGBB.
struct Dib24 {
    BitmapInfo info;
    std::vector<uint8_t> bits;
    Dib24(int32_t w, int32_t h, const std::vector<uint32_t>& rgb) {
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biBitCount = 24;
        // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and a stride of (9 + 3)
        // / 4 * 4 = 12.
        const int32_t stride = (3 * w + 3) / 4 * 4;
        bits.assign(static_cast<size_t>(stride) * h, 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t c = rgb[static_cast<size_t>(y * w + x)];
                // The rows are given top first but stored bottom first, hence h - 1 - y.
                uint8_t* p = bits.data() + static_cast<size_t>(h - 1 - y) * stride + 3 * x;
                p[0] = static_cast<uint8_t>(c);
                p[1] = static_cast<uint8_t>(c >> 8);
                p[2] = static_cast<uint8_t>(c >> 16);
            }
    }
};

TEST(SurfaceImportTest, SourceRectangleAndPositionAreCutToWhatExists) {
    // Top row 1, 2, 3 and bottom row 4, 5, 6. None is black, so each imported pixel becomes
    // opaque.
    const Dib24 dib(3, 2, {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006});
    struct Case {
        const char* name;
        int32_t x, y;
        Rect src;
        std::vector<Pixel32> expected;  // the 3 x 2 surface afterwards
    };
    const Pixel32 Z = 0xEEEEEEEE;  // untouched
    // Cutting one side must shift the other. At position (-1, -1) the first visible pixel is
    // source (1, 1), so 5 and 6 land at the top left. A rectangle starting at column -2 puts
    // bitmap column 0 at surface column 2, because the missing columns still take up room. An
    // inverted rectangle (left 2, right 1) counts as empty.
    const Case cases[] = {
        {"whole",
         0,
         0,
         {0, 0, 3, 2},
         {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006}},
        {"part at an offset", 1, 1, {1, 0, 3, 1}, {Z, Z, Z, Z, 0xFF000002, 0xFF000003}},
        {"beyond the surface's right and bottom", 2, 1, {0, 0, 3, 2}, {Z, Z, Z, Z, Z, 0xFF000001}},
        {"left of and above the surface",
         -1,
         -1,
         {0, 0, 3, 2},
         {0xFF000005, 0xFF000006, Z, Z, Z, Z}},
        {"rectangle beyond the bitmap", 0, 0, {2, 1, 9, 9}, {0xFF000006, Z, Z, Z, Z, Z}},
        {"rectangle before the bitmap", 0, 0, {-2, 0, 1, 1}, {Z, Z, 0xFF000001, Z, Z, Z}},
        {"empty rectangle", 0, 0, {2, 0, 1, 2}, {Z, Z, Z, Z, Z, Z}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh surface, so the marker value shows exactly which pixels
        // were written.
        auto s = Make(3, 2, Z);
        s->SetPixelsFromDIB(dib.info, dib.bits.data(), c.x, c.y, c.src);
        EXPECT_EQ(Pixels(*s), c.expected);
    }
}

TEST(SurfaceImportTest, EightBitPaletteBlackEntryIsTransparent) {
    BitmapInfo info;
    info.header.biWidth = 3;
    info.header.biHeight = 1;
    info.header.biBitCount = 8;
    info.colors[0] = 0x000000;
    info.colors[1] = 0x00102030;
    info.colors[2] = 0xFF000000;  // the reserved byte plays no part
    // Three palette indices and one padding byte. Index 1 becomes opaque 0x102030; indices 0 and 2
    // are both black once the reserved byte is ignored, and so become 0.
    const uint8_t bits[4] = {1, 0, 2, 0};
    CMemorySurface s;
    ASSERT_TRUE(s.CreateFromDIB(info, bits, 1));
    EXPECT_EQ(Pixels(s), (std::vector<Pixel32>{0xFF102030, 0, 0}));
}

// Reference box blur: every window summed pixel by pixel.
std::vector<Pixel32> NaiveBlur(CSurface& src, const Rect& s, int32_t dw, int32_t dh, int32_t x,
                               int32_t y, int32_t rx, int32_t ry, Pixel32 background) {
    // Starts as a full copy of the background, since pixels beyond the blurred area must keep
    // their old value.
    std::vector<Pixel32> out(static_cast<size_t>(dw * dh), background);
    // The result is larger than the source rectangle by the radius on each side, and is then cut
    // to the destination.
    for (int32_t dy = std::max(0, y - ry); dy < std::min(dh, y + (s.bottom - s.top) + ry); ++dy)
        for (int32_t dx = std::max(0, x - rx); dx < std::min(dw, x + (s.right - s.left) + rx);
             ++dx) {
            // The source pixel at the centre of the window; in the grown border it lies outside
            // the rectangle.
            const int32_t c = s.left + dx - x;
            const int32_t r = s.top + dy - y;
            uint64_t sum[4] = {};
            uint64_t count = 0;
            for (int32_t yy = r - ry; yy <= r + ry; ++yy)
                for (int32_t xx = c - rx; xx <= c + rx; ++xx) {
                    // Pixels outside the rectangle are left out even where the source has some. At
                    // least one always remains, because no centre is further from the rectangle
                    // than the radius, so count cannot be 0 below.
                    if (xx < s.left || xx >= s.right || yy < s.top || yy >= s.bottom) continue;
                    const Pixel32 p = src.GetPixel(xx, yy);
                    for (int ch = 0; ch < 4; ++ch) sum[ch] += (p >> (8 * ch)) & 0xFF;
                    ++count;
                }
            // The alpha is divided by the full window, the colours by the number of pixels found.
            // The border therefore fades out in alpha but keeps its colour instead of darkening.
            const uint64_t full = uint64_t(2 * rx + 1) * uint64_t(2 * ry + 1);
            out[static_cast<size_t>(dy * dw + dx)] =
                static_cast<Pixel32>((sum[3] / full) << 24 | (sum[2] / count) << 16 |
                                     (sum[1] / count) << 8 | (sum[0] / count));
        }
    return out;
}

TEST(SurfaceBlurTest, WorkedExamples) {
    {
        SCOPED_TRACE("radii 0 copy the rectangle with its alpha");
        auto src = FromRows(2, 2, {0x10203040, 0x80FFFFFF, 0x00000000, 0xFF010203});
        auto dst = Make(3, 3, 0xEEEEEEEE);
        // With both radii 0 the window is a single pixel, and both divisors are 1.
        src->BlurBlt(*dst, 1, 1, Rect{0, 0, 2, 2}, 0, 0);
        EXPECT_EQ(Pixels(*dst),
                  (std::vector<Pixel32>{0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE, 0x10203040,
                                        0x80FFFFFF, 0xEEEEEEEE, 0x00000000, 0xFF010203}));
    }
    {
        SCOPED_TRACE("one opaque pixel, radii 1: a 3 x 3 block of its colour at alpha 28");
        auto src = FromRows(1, 1, {0xFF6080A0});
        auto dst = Make(5, 5, 0);
        src->BlurBltWhole(*dst, 2, 2, 1, 1);
        // Nine windows contain the single pixel. Their alpha is 255 / 9 = 28 = 0x1C, and the
        // colour is divided by 1 and so stays exact.
        surface_test::ExpectBlock(*dst, Rect{1, 1, 4, 4}, 0x1C6080A0, 0, "block");
    }
    {
        SCOPED_TRACE("the border grown past the destination's top-left is cut");
        auto src = FromRows(1, 1, {0xFF6080A0});
        auto dst = Make(2, 2, 0);
        // The 3 x 3 block would cover -1 to 1 in both directions; 0 to 1 remains and fills the 2 x
        // 2 surface. Cutting must not change the values.
        src->BlurBltWhole(*dst, 0, 0, 1, 1);
        EXPECT_EQ(Pixels(*dst),
                  (std::vector<Pixel32>{0x1C6080A0, 0x1C6080A0, 0x1C6080A0, 0x1C6080A0}));
    }
}

TEST(SurfaceBlurTest, RunningSumsMatchAWindowByWindowBlur) {
    std::vector<Pixel32> pixels;
    uint32_t seed = 7;
    for (int i = 0; i < 13 * 9; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so this simple generator yields the same pixels on
        // each run.
        seed = seed * 214013 + 2531011;
        pixels.push_back(seed ^ (seed << 7));
    }
    auto src = FromRows(13, 9, pixels);
    struct Case {
        Rect s;
        int32_t x, y, rx, ry;
    };
    // In turn: a border cut at the right edge; an inner rectangle whose neighbours in the source
    // must not bleed in; a single pixel with large radii; a position left of the destination with
    // a horizontal radius of 0; and a radius of 20 against a width of 11, where each window spans
    // all columns of the rectangle.
    const Case cases[] = {{{0, 0, 13, 9}, 3, 2, 2, 1},
                          {{2, 1, 11, 8}, 0, 0, 3, 2},
                          {{4, 3, 5, 4}, 6, 6, 4, 4},
                          {{0, 0, 13, 9}, -5, 1, 0, 3},
                          {{1, 1, 12, 8}, 8, 5, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "x " << c.x << " y " << c.y << " r " << c.rx << "," << c.ry);
        auto dst = Make(17, 12, 0x12345678);
        src->BlurBlt(*dst, c.x, c.y, c.s, c.rx, c.ry);
        // Comparing the whole surface also checks that the background outside the blurred area is
        // untouched.
        EXPECT_EQ(Pixels(*dst), NaiveBlur(*src, c.s, 17, 12, c.x, c.y, c.rx, c.ry, 0x12345678));
    }
}

TEST(SurfaceBlurTest, RequestsOutsideThePixelsDrawNothing) {
    auto src = Make(4, 4, 0xFFFFFFFF);
    auto dst = Make(4, 4, 0x01010101);
    // A source rectangle that reaches out of the source is refused outright, unlike in the bitmap
    // import, which cuts it.
    src->BlurBlt(*dst, 0, 0, Rect{0, 0, 5, 4}, 1, 1);   // beyond the source
    src->BlurBlt(*dst, 0, 0, Rect{0, 0, 4, 4}, -1, 1);  // negative radius
    src->BlurBlt(*dst, 9, 9, Rect{0, 0, 4, 4}, 1, 1);   // beyond the destination
    surface_test::ExpectBlock(*dst, Rect{0, 0, 4, 4}, 0x01010101, 0, "untouched");
}

TEST(SurfaceAreaResampleTest, AveragesFootprints) {
    {
        SCOPED_TRACE("640 x 480 onto 160 x 120 averages 4 x 4 blocks");
        auto src = Make(640, 480, 0);
        // Alpha varies only across a block and green only down it, so an average that missed one
        // of the axes would show in that channel. Blue is constant within a block and names the
        // destination column.
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                src->SetPixel(x, y,
                              static_cast<Pixel32>((x % 4) * 16 << 24 | (y % 4) * 20 << 8 | x / 4));
        auto dst = Make(160, 120, 0);
        src->AreaResample(*dst, Rect{0, 0, 160, 120}, Rect{0, 0, 640, 480}, DrawMode::Copy, 0);
        // Alpha (0+16+32+48)/4 = 24, green (0+20+40+60)/4 = 30, blue = the column.
        EXPECT_EQ(dst->GetPixel(0, 0), 0x18001E00u);
        // Blue is the column again: 37 = 0x25, and 159 = 0x9F in the next check.
        EXPECT_EQ(dst->GetPixel(37, 90), 0x18001E25u);
        EXPECT_EQ(dst->GetPixel(159, 119), 0x18001E9Fu);
    }
    {
        SCOPED_TRACE("3 columns onto 2: footprints 0..0 and 1..2, truncating");
        auto src = FromRows(3, 1, {0x00000010, 0x00000021, 0x00000030});
        auto dst = Make(2, 1, 0xEEEEEEEE);
        // Destination column i averages source columns i * 3 / 2 up to, but not including, (i + 1)
        // * 3 / 2. The second takes 0x21 and 0x30: (33 + 48) / 2 = 40.5, cut to 40 = 0x28.
        src->AreaResample(*dst, Rect{0, 0, 2, 1}, Rect{0, 0, 3, 1}, DrawMode::Copy, 0);
        EXPECT_EQ(Pixels(*dst), (std::vector<Pixel32>{0x00000010, 0x00000028}));
    }
    {
        SCOPED_TRACE("growing leaves empty footprints 0");
        auto src = FromRows(1, 1, {0xFFABCDEF});
        auto dst = Make(2, 1, 0xEEEEEEEE);
        // Column 0 covers 0 to 1 x 1 / 2 = 0, which is no source pixel at all, and is written as 0
        // instead of keeping the old value. Column 1 covers 0 to 1 and gets the pixel.
        src->AreaResample(*dst, Rect{0, 0, 2, 1}, Rect{0, 0, 1, 1}, DrawMode::Copy, 0);
        EXPECT_EQ(Pixels(*dst), (std::vector<Pixel32>{0x00000000, 0xFFABCDEF}));
    }
    {
        SCOPED_TRACE("a destination beyond the surface draws nothing");
        auto src = Make(4, 4, 0xFFFFFFFF);
        auto dst = Make(2, 2, 0x01010101);
        // The destination is 2 wide but the rectangle 3; the request is dropped as a whole and not
        // cut to fit.
        src->AreaResample(*dst, Rect{0, 0, 3, 2}, Rect{0, 0, 4, 4}, DrawMode::Copy, 0);
        surface_test::ExpectBlock(*dst, Rect{0, 0, 2, 2}, 0x01010101, 0, "untouched");
    }
}

TEST(SurfaceWrapTest, SourcePastTheRightEdgeWrapsToTheLeft) {
    // Column c of the 640-wide source holds blue c % 256 and green c / 256.
    auto src = Make(640, 100, 0);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 640; ++x)
            src->SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x / 256) << 8 | (x % 256));
    auto dst = Make(100, 100, 0);
    // S = (600, 0, 700, 100) at equal size: columns 600..639 then 0..59,
    // split at 0 + (640 - 600) x 100 / 100 = 40.
    src->AlphaBltStretchWrap(*dst, Rect{0, 0, 100, 100}, Rect{600, 0, 700, 100}, DrawMode::Copy,
                             256);
    for (int32_t x = 0; x < 100; ++x) {
        // The first 40 columns show 600 to 639, and the count then starts again at source column
        // 0.
        const int32_t column = x < 40 ? 600 + x : x - 40;
        EXPECT_EQ(dst->GetPixel(x, 50) & 0xFFFFFF, uint32_t(column / 256) << 8 | (column % 256))
            << x;
    }

    // Halved horizontally: the split lands at 40 x 50 / 100 = 20.
    auto half = Make(50, 100, 0);
    src->AlphaBltStretchWrap(*half, Rect{0, 0, 50, 100}, Rect{600, 0, 700, 100}, DrawMode::Copy,
                             256);
    // Column 19 shows source column 600 + 19 x 2 = 638, column 20 column 0.
    EXPECT_EQ(half->GetPixel(19, 0) & 0xFFFF, uint32_t(638 / 256) << 8 | (638 % 256));
    // The first column after the split must be source column 0, which holds 0 in both blue and
    // green; a split one column late would show something else.
    EXPECT_EQ(half->GetPixel(20, 0) & 0xFFFF, 0u);
}

TEST(SurfaceWrapTest, SourcePastBothEdgesDrawsFourPieces) {
    auto src = Make(4, 4, 0);
    // Row in the upper and column in the lower four bits, so each of the 16 pixels is distinct.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) src->SetPixel(x, y, 0xFF000000u | uint32_t(y << 4 | x));
    auto dst = Make(4, 4, 0);
    src->AlphaBltStretchWrap(*dst, Rect{0, 0, 4, 4}, Rect{2, 2, 6, 6}, DrawMode::Copy, 256);
    // Source coordinate by destination coordinate: 2 and 3 come first, then 4 and 5 wrapped to 0
    // and 1. It holds for both axes, so the top right pixel shows row 2, column 1, or 0x21.
    const int order[] = {2, 3, 0, 1};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(dst->GetPixel(x, y) & 0xFFFFFF, uint32_t(order[y] << 4 | order[x]))
                << x << "," << y;
}

// A mask stream: width, height, then the bytes.
std::vector<uint8_t> Mask(int32_t w, int32_t h, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    // Both sizes are written low byte first. The cast to unsigned lets negative sizes through as
    // their bit pattern, which a case further down relies on.
    for (int32_t v : {w, h})
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    for (uint8_t b : bytes) out.push_back(b);
    return out;
}

TEST(SurfaceAlphaMaskTest, MaskBytesReplaceTheAlpha) {
    const std::vector<uint8_t> mask = Mask(3, 2, {10, 20, 30, 40, 50, 60});
    struct Case {
        const char* name;
        bool mirrorX, mirrorY, invert;
        std::vector<uint8_t> alphas;  // top row first
    };
    // Inverting means 255 - a. With all three switches the last byte, 60, comes first as 255 - 60
    // = 195.
    const Case cases[] = {
        {"as stored", false, false, false, {10, 20, 30, 40, 50, 60}},
        {"mirrored left to right", true, false, false, {30, 20, 10, 60, 50, 40}},
        {"upside down", false, true, false, {40, 50, 60, 10, 20, 30}},
        {"inverted", false, false, true, {245, 235, 225, 215, 205, 195}},
        {"all three", true, true, true, {195, 205, 215, 225, 235, 245}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The colour 0x223344 must survive; the old alpha 0x11 must be gone from all six pixels.
        auto s = Make(3, 2, 0x11223344);
        CFile file;
        file.OpenView(mask);
        ASSERT_TRUE(s->LoadAlphaMask(file, c.mirrorX, c.mirrorY, c.invert));
        std::vector<Pixel32> expected;
        for (uint8_t a : c.alphas) expected.push_back(uint32_t{a} << 24 | 0x223344);
        EXPECT_EQ(Pixels(*s), expected);
    }
}

TEST(SurfaceAlphaMaskTest, MasksThatDoNotFitAreClipped) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        bool mirrorX;
        std::vector<uint8_t> alphas;  // of a 2 x 2 surface whose alpha was 0x77
        // Stands last with a default so that the cases which do not turn the mask upside down can
        // leave it out.
        bool mirrorY = false;
    };
    // The mask is cut, not scaled, and turned before it is cut: the row 1, 2, 3 mirrored is 3, 2,
    // 1, of which 3, 2 remain. Pixels the mask does not reach keep 0x77, while those it covers
    // without having bytes for them get 0. The huge header describes more bytes than 32 bits can
    // count, so the work has to be bounded by the surface and the stream, not by the header.
    const Case cases[] = {
        {"wider and higher than the surface",
         Mask(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
         false,
         {1, 2, 4, 5}},
        {"wider, mirrored: the right end of each row",
         Mask(3, 2, {1, 2, 3, 4, 5, 6}),
         true,
         {3, 2, 6, 5}},
        {"higher, upside down: the bottom rows of the mask",
         Mask(2, 3, {1, 2, 3, 4, 5, 6}),
         false,
         {5, 6, 3, 4},
         true},
        {"smaller than the surface", Mask(1, 1, {9}), false, {9, 0x77, 0x77, 0x77}},
        {"cut short: missing bytes count as 0", Mask(2, 2, {1, 2, 3}), false, {1, 2, 3, 0}},
        {"a header claiming 2^31 - 1 squared",
         Mask(0x7FFFFFFF, 0x7FFFFFFF, {1, 2}),
         false,
         {1, 2, 0, 0}},
        {"width 0 writes nothing", Mask(0, 5, {1, 2}), false, {0x77, 0x77, 0x77, 0x77}},
        {"negative height writes nothing", Mask(2, -2, {1, 2}), false, {0x77, 0x77, 0x77, 0x77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Make(2, 2, 0x77ABCDEF);
        CFile file;
        file.OpenView(c.stream);
        // Reports success in all of these cases, even for a truncated stream or a size that writes
        // nothing.
        ASSERT_TRUE(s->LoadAlphaMask(file, c.mirrorX, c.mirrorY, false));
        std::vector<Pixel32> expected;
        for (uint8_t a : c.alphas) expected.push_back(uint32_t{a} << 24 | 0xABCDEF);
        EXPECT_EQ(Pixels(*s), expected);
    }
}

TEST(SurfaceAlphaMaskTest, CopyAlphaAndClearAlpha) {
    auto src = FromRows(2, 2, {0x10000000, 0x20000000, 0x30000000, 0x40000000});
    {
        auto dst = Make(2, 2, 0xFF445566);
        // The first switch mirrors left to right: 0x10, 0x20 arrives as 0x20, 0x10, while the rows
        // stay in place and the destination keeps its colours.
        ASSERT_TRUE(src->CopyAlphaTo(*dst, true, false));
        EXPECT_EQ(Pixels(*dst),
                  (std::vector<Pixel32>{0x20445566, 0x10445566, 0x40445566, 0x30445566}));
    }
    {
        auto other = Make(3, 2, 0);
        // Two surfaces must match in size exactly, whereas a mask stream of another size is cut.
        EXPECT_FALSE(src->CopyAlphaTo(*other, false, false)) << "sizes differ";
    }
    auto s = FromRows(2, 1, {0x80102030, 0xFF405060});
    // With true the alphas stay as they are, the half-transparent 0x80 included; with false,
    // below, they become 0. The colours remain in both cases.
    EXPECT_TRUE(s->ClearAlpha(true));
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{0x80102030, 0xFF405060}));
    EXPECT_TRUE(s->ClearAlpha(false));
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{0x00102030, 0x00405060}));
}

TEST(SurfacePixelRectTest, RectanglesRoundTripAndMustFit) {
    auto s = FromRows(3, 2, {1, 2, 3, 4, 5, 6});
    std::vector<Pixel32> all;
    // A null rectangle stands for the whole surface, and the pixels come row by row from the top.
    ASSERT_TRUE(s->ReadPixelsToVector(all, nullptr));
    EXPECT_EQ(all, (std::vector<Pixel32>{1, 2, 3, 4, 5, 6}));
    // Right and bottom are exclusive, so this covers columns 1 and 2 of both rows, four pixels.
    const Rect right{1, 0, 3, 2};
    std::vector<Pixel32> part;
    ASSERT_TRUE(s->ReadPixelsToVector(part, &right));
    EXPECT_EQ(part, (std::vector<Pixel32>{2, 3, 5, 6}));
    ASSERT_TRUE(s->WritePixelsFromVector({7, 8, 9, 10}, &right));
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{1, 7, 8, 4, 9, 10}));

    // Half of this rectangle lies on the surface, but reading and writing refuse it entirely
    // instead of cutting it.
    const Rect outside{2, 0, 4, 2};
    EXPECT_FALSE(s->ReadPixelsToVector(part, &outside));
    EXPECT_FALSE(s->WritePixelsFromVector({1, 2, 3, 4}, &outside));
    EXPECT_FALSE(s->WritePixelsFromVector({}, nullptr)) << "empty vector";
    EXPECT_FALSE(s->WritePixelsFromVector({1, 2}, nullptr)) << "shorter than the rectangle";
    // None of the refused writes may have changed a pixel, so the surface still shows the last
    // successful one.
    EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>{1, 7, 8, 4, 9, 10}));
}

}  // namespace
