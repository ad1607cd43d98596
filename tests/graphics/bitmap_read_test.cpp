// Reading BMP, PNG and JPEG files into surfaces: the conversions of each
// format, the transparency rule of the import, and damaged files that must
// fail without reading past what they hold.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "core/file.h"
#include "graphics/bitmap.h"
#include "graphics/memory_surface.h"
#include "image_fixtures.h"

namespace {

using image_fixtures::BmpLayout;
using image_fixtures::Bytes;
using image_fixtures::MakeBmp;
using image_fixtures::MakeJpeg;
using image_fixtures::MakePng;
using image_fixtures::PngLayout;

// The stream ends with this call, while callers go on using the bitmap, so the bitmap may not
// depend on the CFile after ReadImage returns.
bool Read(const Bytes& file, CBitmap& bitmap) {
    CFile stream;
    stream.OpenView(file);
    return bitmap.ReadImage(stream);
}

// The file through CBitmap into a memory surface; its pixels row by row.
bool Import(const Bytes& file, std::vector<Pixel32>& pixels, int32_t* bitsPerPixel = nullptr) {
    CBitmap bitmap;
    if (!Read(file, bitmap)) return false;
    // The depth has to be taken from the bitmap: the surface hands out Pixel32 values whatever the
    // file held.
    if (bitsPerPixel) *bitsPerPixel = bitmap.GetBitsPerPixel();
    CMemorySurface surface;
    if (!surface.CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), 1)) return false;
    pixels.clear();
    for (int32_t y = 0; y < surface.GetHeight(); ++y)
        for (int32_t x = 0; x < surface.GetWidth(); ++x) pixels.push_back(surface.GetPixel(x, y));
    return true;
}

// Entry i is i * 0x010203, so entry 5 is 0x050A0F and entry 0 is black, which imports as
// transparent. Above entry 85 the lowest byte carries into the next one.
std::vector<uint32_t> Ramp(int n) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < n; ++i) palette.push_back(static_cast<uint32_t>(i * 0x010203));
    return palette;
}

struct BmpCase {
    const char* name;
    BmpLayout layout;
    std::vector<Pixel32> expected;  // top row first
};

// The pixel bytes are given as stored: bottom row first, each row already padded to a multiple of
// 4 bytes. Fields not set here keep the defaults of BmpLayout.
BmpLayout Bmp(int32_t w, int32_t h, uint16_t bpp, Bytes pixels) {
    BmpLayout s;
    s.width = w;
    s.height = h;
    s.bitsPerPixel = bpp;
    s.pixels = std::move(pixels);
    return s;
}

// Stored colour bytes run blue, green, red, while expected values read 0xAARRGGBB: the bytes 0x10,
// 0x20, 0x30 become 0xFF302010.
std::vector<BmpCase> ReadableBmps() {
    std::vector<BmpCase> cases;
    // Bottom row: black and blue 1; top row: a colour and white.
    cases.push_back(
        {"24-bit black is transparent, blue 1 opaque",
         Bmp(2, 2, 24, {0, 0, 0, 1, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0, 0}),
         {0xFF302010, 0xFFFFFFFF, 0x00000000, 0xFF000001}});
    // The zero alpha is replaced here, yet a PNG with a transparent grey key keeps its alpha of 0
    // at the same depth. The rule therefore depends on the format as well as on the depth.
    cases.push_back({"32-bit alpha 0 loads opaque", Bmp(1, 1, 32, {1, 2, 3, 0}), {0xFF030201}});
    // Fields are shifted up without filling the low bits: red and blue 31 << 3 give 0xF8, green 63
    // << 2 gives 0xFC, so full white does not reach 0xFFFFFF.
    cases.push_back({"16-bit 5-6-5, 0 transparent",
                     Bmp(2, 1, 16, {0xFF, 0xFF, 0, 0}),
                     {0xFFF8FCF8, 0x00000000}});
    {
        // Little-endian 0x001F is full blue and 0x07E0 full green. If the three masks were not
        // stepped over, their bytes would be taken for pixels.
        BmpLayout s = Bmp(2, 1, 16, {0x1F, 0x00, 0xE0, 0x07});
        s.compression = 3;
        s.bitFieldMasks = 3;
        cases.push_back({"16-bit bit fields: masks skipped", s, {0xFF0000F8, 0xFF00FC00}});
    }
    {
        // Index 255 reaches the last entry, so a palette read too short cannot pass. The fourth
        // byte only pads the row.
        BmpLayout s = Bmp(3, 1, 8, {5, 0, 255, 0});
        s.palette = Ramp(256);
        s.palette[255] = 0xABCDEF;
        cases.push_back(
            {"8-bit, colours used 0 reads 256 entries", s, {0xFF050A0F, 0x00000000, 0xFFABCDEF}});
    }
    {
        // Only two entries are stored, so the pixels start 8 bytes after the header; assuming 256
        // entries would run past the file.
        BmpLayout s = Bmp(2, 1, 8, {1, 0, 0, 0});
        s.coloursUsed = 2;
        s.palette = {0x000000, 0x123456};
        cases.push_back({"8-bit with a short palette", s, {0xFF123456, 0x00000000}});
    }
    {
        BmpLayout s = Bmp(3, 1, 4, {0x12, 0x30, 0, 0});
        s.palette = Ramp(16);
        cases.push_back(
            {"4-bit, colours used 0 reads 16 entries", s, {0xFF010203, 0xFF020406, 0xFF030609}});
    }
    {
        // The highest bit is the leftmost pixel: 0xA0 sets pixels 0 and 2, and 0x40 in the second
        // byte sets pixel 9.
        BmpLayout s = Bmp(10, 1, 1, {0xA0, 0x40, 0, 0});
        s.palette = {0x000000, 0xFFFFFF};
        const Pixel32 W = 0xFFFFFFFF;
        cases.push_back({"1-bit", s, {W, 0, W, 0, 0, 0, 0, 0, 0, W}});
    }
    {
        // Rows of 33 one-bit pixels take 5 bytes, padded to 8: the second
        // stored row starts at byte 8. Bottom row: pixels 0 and 32 set; top
        // row: pixel 31.
        BmpLayout s = Bmp(33, 2, 1, {0x80, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0});
        s.palette = {0x000000, 0xFFFFFF};
        std::vector<Pixel32> expected(66, 0);
        // Expected pixels start with the top row, so the row stored first begins at index 33 and
        // its pixel 32 is index 65.
        expected[31] = expected[33] = expected[33 + 32] = 0xFFFFFFFF;
        cases.push_back({"1-bit rows of 33 pixels are 8 bytes apart", s, expected});
    }
    {
        // 9 four-bit pixels take 5 bytes, padded to 8.
        BmpLayout s = Bmp(9, 2, 4,
                          {0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 0,    // bottom: 1 .. 9
                           0xFE, 0xDC, 0xBA, 0x98, 0x70, 0, 0, 0});  // top: 15 .. 7
        s.palette = Ramp(16);
        std::vector<Pixel32> expected;
        for (int i : {15, 14, 13, 12, 11, 10, 9, 8, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            expected.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x010203));
        cases.push_back({"4-bit rows of 9 pixels are 8 bytes apart", s, expected});
    }
    {
        BmpLayout s = Bmp(1, 1, 24, {9, 8, 7, 0});
        s.coloursUsed = 2;
        s.palette = {0x000001, 0x000002};
        cases.push_back({"24-bit with colours used: the palette is stepped over", s, {0xFF070809}});
    }
    {
        BmpLayout s = Bmp(1, 1, 32, {1, 2, 3, 0});
        s.compression = 3;
        s.bitFieldMasks = 3;
        cases.push_back({"32-bit bit fields: masks skipped, alpha opaque", s, {0xFF030201}});
    }
    {
        BmpLayout s = Bmp(1, 1, 24, {9, 8, 7, 0});
        s.imageSizeZero = true;
        cases.push_back({"image size 0 takes file size minus pixel offset", s, {0xFF070809}});
    }
    {
        // One row needs 4 bytes, which the file has, so an overstated size alone is no reason to
        // refuse it. A size below what the rows need does fail, as the damaged cases show.
        BmpLayout s = Bmp(1, 1, 24, {9, 8, 7, 0});
        s.imageSizeField = 4000;
        cases.push_back({"image size beyond the file: the rows it holds", s, {0xFF070809}});
    }
    return cases;
}

TEST(BitmapReadTest, BmpDepthsImportWithTheTransparencyRule) {
    for (const BmpCase& c : ReadableBmps()) {
        SCOPED_TRACE(c.name);
        std::vector<Pixel32> pixels;
        // A failed import ends the whole test, since there would be no pixels worth comparing.
        ASSERT_TRUE(Import(MakeBmp(c.layout), pixels));
        EXPECT_EQ(pixels, c.expected);
    }
}

TEST(BitmapReadTest, DamagedBmpsFailAndLeaveTheBitmapEmpty) {
    struct Case {
        const char* name;
        BmpLayout layout;
        size_t cutTo = 0;  // 0: the whole file
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, BmpLayout layout, size_t cut = 0) {
        cases.push_back({name, std::move(layout), cut});
    };
    {
        // All 300 entries are really present, so the failure comes from the limit and not from a
        // file that ends too early.
        BmpLayout s = Bmp(1, 1, 8, {0, 0, 0, 0});
        s.coloursUsed = 300;
        s.palette = Ramp(300);
        add("colours used above 256", s);
    }
    {
        BmpLayout s = Bmp(1, 1, 24, {1, 2, 3, 0});
        s.headerSize = 108;
        add("a later header version", s);
    }
    {
        BmpLayout s = Bmp(1, 1, 24, {1, 2, 3, 0});
        s.headerSize = 12;
        add("the 12-byte core header", s);
    }
    {
        // Four pixels of 3 bytes make 12-byte rows, 48 bytes in all; the field admits only 20.
        BmpLayout s = Bmp(4, 4, 24, Bytes(48, 7));
        s.imageSizeField = 20;
        add("image size smaller than the rows", s);
    }
    // The cut leaves the 14-byte file header, the 40-byte info header and 30 of the 48 pixel
    // bytes, which is two and a half rows.
    add("pixel rows cut short", Bmp(4, 4, 24, Bytes(48, 7)), 14 + 40 + 30);
    // Of the 1024 palette bytes only 100 remain, which is 25 entries.
    add(
        "palette cut short",
        [] {
            BmpLayout s = Bmp(1, 1, 8, {0, 0, 0, 0});
            s.palette = Ramp(256);
            return s;
        }(),
        14 + 40 + 100);
    add("info header cut short", Bmp(1, 1, 24, {1, 2, 3, 0}), 30);
    // A negative height marks rows stored top first, which the reader refuses instead of flipping
    // them.
    add("top-down rows", Bmp(1, -1, 24, {1, 2, 3, 0}));
    add("width 0", Bmp(0, 1, 24, {}));
    add("7 bits per pixel", Bmp(1, 1, 7, {0, 0, 0, 0}));
    {
        BmpLayout s = Bmp(1, 1, 8, {0, 0, 0, 0});
        s.compression = 1;
        s.palette = Ramp(256);
        add("run-length coded", s);
    }
    // The rows would take 300000 * 100000 = 30,000,000,000 bytes, more than 32 bits can count, so
    // a wrapped product could look like a small picture.
    add("a size no picture has", Bmp(100000, 100000, 24, {1, 2, 3, 0}));
    {
        // Image size 0 and a pixel offset beyond the file size.
        BmpLayout s = Bmp(1, 1, 24, {1, 2, 3, 0});
        s.imageSizeZero = true;
        Bytes file = MakeBmp(s);
        // Bytes 2 to 5 hold the file size, low byte first. With image size 0 the reader subtracts
        // the pixel offset from it, and 10 minus an offset past both headers falls below zero, or
        // wraps to a huge count if unsigned. The field is patched after MakeBmp, so this case runs
        // outside the table.
        file[2] = 10;  // file size 10
        file[3] = file[4] = file[5] = 0;
        CBitmap bitmap;
        EXPECT_FALSE(Read(file, bitmap)) << "file size below the pixel offset";
        EXPECT_TRUE(bitmap.IsEmpty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = MakeBmp(c.layout);
        if (c.cutTo) file.resize(c.cutTo);
        // A fresh bitmap for each case means that whatever it holds afterwards was left by this
        // failed read.
        CBitmap bitmap;
        EXPECT_FALSE(Read(file, bitmap));
        EXPECT_TRUE(bitmap.IsEmpty());
        EXPECT_EQ(bitmap.GetInfo(), nullptr);
    }
}

Bytes Row(std::initializer_list<int> bytes) {
    Bytes row;
    for (int b : bytes) row.push_back(static_cast<uint8_t>(b));
    return row;
}

// Where the result is 24-bit, black turns into 0 and other colours become opaque. Where it is
// 32-bit, the alpha comes from the file, so black with alpha 255 stays 0xFF000000. That is why
// each case also states the depth.
TEST(BitmapReadTest, PngColourTypesAndDepths) {
    struct Case {
        const char* name;
        PngLayout layout;
        int32_t bitsPerPixel;
        std::vector<Pixel32> expected;
    };
    std::vector<Case> cases;
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_RGB;
        s.rows = {Row({255, 0, 0, 0, 0, 0})};
        cases.push_back({"RGB: black transparent", s, 24, {0xFFFF0000, 0x00000000}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        // PNG samples run red, green, blue, alpha, so 1, 2, 3, 4 becomes 0x04010203.
        s.rows = {Row({1, 2, 3, 4, 0, 0, 0, 255})};
        cases.push_back({"RGBA keeps its alpha", s, 32, {0x04010203, 0xFF000000}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_PALETTE;
        s.palette = {0x112233, 0x000000};
        s.rows = {Row({0, 1})};
        cases.push_back({"palette without tRNS is 24-bit", s, 24, {0xFF112233, 0x00000000}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_PALETTE;
        s.palette = {0x112233, 0x000000};
        s.paletteAlpha = {0x80, 0xFF};
        // The same two colours as the case before; only the alpha entries differ, and they keep
        // the black entry opaque.
        s.rows = {Row({0, 1})};
        cases.push_back({"palette with tRNS is 32-bit", s, 32, {0x80112233, 0xFF000000}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_PALETTE;
        s.bitDepth = 2;
        s.palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
        // 0xB0 is 10 11 00 00 in pairs of bits, read from the high end.
        s.rows = {Row({0xB0})};  // indices 2, 3
        cases.push_back({"2-bit palette", s, 24, {0xFF00FF00, 0xFFFF0000}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_GRAY;
        s.rows = {Row({0x40, 0})};
        cases.push_back({"grey becomes RGB", s, 24, {0xFF404040, 0x00000000}});
    }
    {
        PngLayout s;
        s.width = 3;
        s.colourType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 1;
        // The bits 1, 0, 1 must be scaled to 255, 0, 255; merely unpacking them to bytes would
        // give a nearly black 1.
        s.rows = {Row({0xA0})};
        cases.push_back({"1-bit grey widened", s, 24, {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF}});
    }
    {
        PngLayout s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_GRAY;
        s.greyKey = true;
        // Only an exact match is transparent: 0x40 gets alpha 0 but keeps its grey, while 0x41 is
        // opaque. Carrying that alpha raises the depth to 32.
        s.greyKeyValue = 0x40;
        s.rows = {Row({0x40, 0x41})};
        cases.push_back({"grey with a transparent key", s, 32, {0x00404040, 0xFF414141}});
    }
    {
        PngLayout s;
        s.width = 1;
        s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        s.rows = {Row({0x30, 0x90})};
        cases.push_back({"grey with alpha", s, 32, {0x90303030}});
    }
    {
        PngLayout s;
        s.width = 1;
        s.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        s.bitDepth = 16;
        // Samples are stored high byte first. 0x12AB must give 0x12: scaling with rounding would
        // give 0x13, so this tells dropping the low byte from rounding.
        s.rows = {Row({0x12, 0xAB, 0x34, 0xCD, 0x56, 0xEF, 0x78, 0x01})};
        cases.push_back({"16-bit samples keep their high byte", s, 32, {0x78123456}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pixel32> pixels;
        int32_t depth = 0;
        ASSERT_TRUE(Import(MakePng(c.layout), pixels, &depth));
        EXPECT_EQ(depth, c.bitsPerPixel);
        EXPECT_EQ(pixels, c.expected);
    }
}

// Red and green are odd and blue stays between 1 and 226 at the sizes used, so no pixel is black
// and none turns transparent on import, even where 16 x 16 makes red and green wrap.
PngLayout Gradient(int32_t w, int32_t h, bool interlaced) {
    PngLayout s;
    s.width = w;
    s.height = h;
    s.interlaced = interlaced;
    s.colourType = PNG_COLOR_TYPE_RGB;
    for (int32_t y = 0; y < h; ++y) {
        Bytes row;
        for (int32_t x = 0; x < w; ++x) {
            row.push_back(static_cast<uint8_t>(x * 20 + 1));
            row.push_back(static_cast<uint8_t>(y * 30 + 1));
            row.push_back(static_cast<uint8_t>(x * y + 1));
        }
        s.rows.push_back(row);
    }
    return s;
}

TEST(BitmapReadTest, InterlacedPngDecodesEveryPass) {
    std::vector<Pixel32> plain;
    std::vector<Pixel32> interlaced;
    // At 9 x 7 all seven passes of PNG interlacing contain pixels, so leaving out any one of them
    // changes the result.
    ASSERT_TRUE(Import(MakePng(Gradient(9, 7, false)), plain));
    ASSERT_TRUE(Import(MakePng(Gradient(9, 7, true)), interlaced));
    EXPECT_EQ(interlaced, plain);
    // A fixed value as well, since two equally wrong pictures would still match: 8 * 20 + 1 =
    // 0xA1, 6 * 30 + 1 = 0xB5, 8 * 6 + 1 = 0x31.
    EXPECT_EQ(plain[8 + 6 * 9], 0xFFA1B531u);  // x 8, y 6
}

// PNG numbers are stored high byte first. Neither this nor PutBe32 checks bounds: at + 3 must lie
// inside the buffer.
uint32_t Be32(const Bytes& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void PutBe32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(BitmapReadTest, DamagedPngsFailWithoutEndingTheProgram) {
    const Bytes good = MakePng(Gradient(16, 16, false));
    // The 8-byte signature and a 4-byte chunk length come before the type. The offsets patched
    // below rest on this layout, so it is checked first.
    ASSERT_EQ(Be32(good, 12), 0x49484452u);  // "IHDR"

    Bytes corruptData = good;
    // Counting from the end, the IEND chunk takes 12 bytes and the CRC before it 4, so this byte
    // is the fourth from last of the data.
    corruptData[good.size() - 20] ^= 0x5A;  // inside the image data: a CRC error

    Bytes truncated(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2));

    // A header claiming a picture of a million by a million pixels, with a
    // correct CRC: refused before anything is allocated for it.
    Bytes huge = good;
    PutBe32(huge, 16, 1000000);
    PutBe32(huge, 20, 1000000);
    // The CRC covers the 4-byte type and the 13 header bytes, 17 from offset 12, and is stored
    // right behind them at 29. With the old CRC the file would fail for its checksum and the size
    // would go untested.
    PutBe32(huge, 29, static_cast<uint32_t>(crc32(0, huge.data() + 12, 17)));

    Bytes signatureOnly(good.begin(), good.begin() + 8);

    // The table holds references, so the byte buffers above must outlive the loop.
    const struct {
        const char* name;
        const Bytes& file;
    } cases[] = {{"corrupt image data", corruptData},
                 {"cut in the middle", truncated},
                 {"a million by a million", huge},
                 {"signature only", signatureOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        EXPECT_FALSE(Read(c.file, bitmap));
        EXPECT_TRUE(bitmap.IsEmpty());
    }
    CBitmap bitmap;
    EXPECT_TRUE(Read(good, bitmap)) << "the undamaged file still reads";
}

// Samples are packed without row padding, w * h times the length of the sample list.
Bytes Solid(int32_t w, int32_t h, std::initializer_list<int> sample) {
    Bytes samples;
    for (int32_t i = 0; i < w * h; ++i)
        for (int v : sample) samples.push_back(static_cast<uint8_t>(v));
    return samples;
}

// Each byte is compared by itself, alpha included. On the whole value, a difference of 1 in red
// would count as 65536.
void ExpectNear(Pixel32 got, Pixel32 want, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int g = static_cast<int>((got >> shift) & 0xFF);
        const int w = static_cast<int>((want >> shift) & 0xFF);
        EXPECT_NEAR(g, w, tolerance) << std::hex << "got 0x" << got << ", want 0x" << want;
    }
}

TEST(BitmapReadTest, JpegColourDecodesToOpaqueBgr) {
    const Bytes file = MakeJpeg(16, 8, 3, Solid(16, 8, {200, 100, 50}), 95);
    std::vector<Pixel32> pixels;
    int32_t depth = 0;
    ASSERT_TRUE(Import(file, pixels, &depth));
    EXPECT_EQ(depth, 24);
    ASSERT_EQ(pixels.size(), 16u * 8u);
    // JPEG is lossy, so 200, 100, 50 (0xC8, 0x64, 0x32) is only met within 3. First and last pixel
    // together show that the picture is filled to its end.
    ExpectNear(pixels[0], 0xFFC86432, 3);
    ExpectNear(pixels[16 * 8 - 1], 0xFFC86432, 3);
}

// One-component JPEGs are refused, although grey PNGs are widened to RGB.
TEST(BitmapReadTest, GreyJpegFailsToLoad) {
    const Bytes file = MakeJpeg(8, 8, 1, Solid(8, 8, {128}), 90);
    CBitmap bitmap;
    EXPECT_FALSE(Read(file, bitmap));
    EXPECT_TRUE(bitmap.IsEmpty());
}

// Cut short, the file decodes what it holds; libjpeg finishes the rest as at
// an end-of-image marker, and the picture keeps its size.
TEST(BitmapReadTest, TruncatedJpegDecodesItsAvailableRows) {
    const int32_t w = 64;
    const int32_t h = 64;
    // A solid first band of blocks, then noise, so that the scan data (not
    // the tables) makes up most of the file and the cut falls inside it.
    Bytes samples = Solid(w, h, {30, 160, 220});
    uint32_t seed = 12345;
    // The first 16 rows stay solid, which covers a full row of blocks even when colour is stored
    // at half resolution, so noise cannot reach pixel (0, 0). The seed is fixed and unsigned
    // arithmetic wraps, so every run builds the same samples; bits 16 to 23 are used because the
    // low bits of such a generator repeat quickly.
    for (size_t i = static_cast<size_t>(w) * 16 * 3; i < samples.size(); ++i) {
        seed = seed * 214013 + 2531011;
        samples[i] = static_cast<uint8_t>(seed >> 16);
    }
    Bytes file = MakeJpeg(w, h, 3, samples, 90);
    ASSERT_GT(file.size(), 2000u);
    // With the size checked above, at least 1200 bytes remain.
    file.resize(file.size() * 6 / 10);
    CBitmap bitmap;
    // Unlike a cut BMP or PNG, a cut JPEG counts as read, so only the part known to be present is
    // compared below.
    ASSERT_TRUE(Read(file, bitmap));
    EXPECT_EQ(bitmap.GetWidth(), w);
    EXPECT_EQ(bitmap.GetHeight(), h);
    CMemorySurface surface;
    ASSERT_TRUE(surface.CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), 1));
    ExpectNear(surface.GetPixel(0, 0), 0xFF1EA0DC, 4);
}

TEST(BitmapReadTest, DataOfNoKnownFormatFails) {
    // Nothing at all, a first letter of the BMP mark without its second, and data long enough for
    // a signature check that matches none.
    const Bytes cases[] = {{}, {'B'}, {'x', 'y', 'z', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (const Bytes& file : cases) {
        CBitmap bitmap;
        EXPECT_FALSE(Read(file, bitmap));
        EXPECT_TRUE(bitmap.IsEmpty());
    }
}

}  // namespace
