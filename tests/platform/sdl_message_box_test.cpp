/*
 * Draws message boxes into plain pixel buffers, with no window, and judges them by layout size,
 * button areas and counts of dark pixels. A painter is opened first so that it has a font, then
 * given a text with Layout, and only then asked to Paint or to report its size. One test also
 * saves its box as a PNG in the build folder, so that a person can look at it.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/message_box_painter.h"
#include "platform/text_encoding.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::sdl::MessageBoxPainter;

// Writes the pixels as 8-bit RGB and returns false when the file cannot be opened, written or
// closed.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t w, int32_t h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero. It
    // has to be set before the writing calls below, and this branch releases what they were using.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(w) * 3);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte
            // is dropped. 0xFF102030 becomes the bytes 10 20 30.
            row[x * 3] = (p >> 16) & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = p & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk at closing, so a failed fclose counts as a failed
    // write.
    return std::fclose(f) == 0;
}

// Dark pixels inside a rectangle of the box: where text was drawn.
int DarkPixels(const std::vector<uint32_t>& pixels, int32_t w, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            // Only the lowest byte, blue, is looked at: black text has 0 there and counts, while
            // white and strong blue have 0xFF and do not.
            if ((pixels[static_cast<size_t>(y) * w + x] & 0xFF) < 0x60) ++n;
        }
    }
    return n;
}

TEST(MessageBoxPainter, FindsAJapaneseFont) {
    MessageBoxPainter painter;
    ASSERT_TRUE(painter.Open()) << "fonts-ipafont-gothic should be installed";
    EXPECT_NE(painter.FontFamily().find("IPA"), std::string::npos) << painter.FontFamily();
    for (char32_t c : {U'あ', U'ン', U'終', U'。', U'？', U'A'}) {
        EXPECT_TRUE(painter.HasGlyph(c)) << static_cast<uint32_t>(c);
    }
}

TEST(MessageBoxPainter, DrawsJapaneseTextAndItsButtons) {
    MessageBoxPainter painter;
    ASSERT_TRUE(painter.Open());
    // The engine's texts arrive in code page 932; this is the exit question
    // "ゲームを終了しますか？" and a second line.
    const std::string cp932 =
        "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48\n"
        "\x95\xDB\x91\xB6\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x90\x69\x8D\x73\x82\xCD\x8E\xB8"
        "\x82\xED\x82\xEA\x82\xDC\x82\xB7\x81\x42";  // 保存されていない進行は失われます。
    const std::string utf8 = platform::Cp932ToUtf8(cp932);
    // Checks the conversion by itself first, so that a wrong text is not mistaken for a drawing
    // fault.
    ASSERT_NE(utf8.find("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"), std::string::npos);  // ゲーム
    painter.Layout(utf8, MessageBoxButtons::YesNo, MessageBoxIcon::Question, 480);
    ASSERT_EQ(painter.ButtonCount(), 2);
    EXPECT_EQ(painter.ButtonResult(0), platform::MessageBoxResult::Yes);
    EXPECT_EQ(painter.ButtonResult(1), platform::MessageBoxResult::No);
    std::vector<uint32_t> pixels;
    painter.Paint(0, -1, pixels);
    const int32_t w = painter.Width(), h = painter.Height();
    // Width and height are read after Layout, which sets them from the text, buttons and icon; the
    // buffer holds exactly one value a pixel.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
    const std::string path = std::string(VEMRA_BINARY_DIR) + "/message_box_ja.png";
    EXPECT_TRUE(WritePng(path, pixels, w, h)) << path;

    // Two lines of text beside the icon, and labels on both buttons.
    EXPECT_GT(DarkPixels(pixels, w, 66, 20, w - 20, 44), 100);
    EXPECT_GT(DarkPixels(pixels, w, 66, 44, w - 20, 68), 100);
    for (int32_t i = 0; i < 2; ++i) {
        // The bounds start inside out, x0 at the right edge and x1 at 0. If no pixel belongs to
        // the button they stay that way and the ASSERT below fails.
        int32_t x0 = w, x1 = 0, y0 = h, y1 = 0;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (painter.ButtonAt(x, y) != i) continue;
                // The right and lower bounds lie one past the last pixel, as DarkPixels expects.
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
        }
        ASSERT_LT(x0, x1) << "button " << i;
        // Going in 3 pixels on each side keeps the button's edge out of the count, so that the
        // label has to supply the dark pixels.
        EXPECT_GT(DarkPixels(pixels, w, x0 + 3, y0 + 3, x1 - 3, y1 - 3), 20) << "button " << i;
    }
}

TEST(MessageBoxPainter, GlyphsOfDifferentKanaDiffer) {
    // A font without Japanese draws the same missing-glyph box for every
    // character; two different kana must give two different pictures.
    MessageBoxPainter painter;
    ASSERT_TRUE(painter.Open());
    std::vector<uint32_t> a, b;
    painter.Layout("\xE3\x81\x82", MessageBoxButtons::Ok, MessageBoxIcon::None, 400);  // あ
    painter.Paint(0, -1, a);
    painter.Layout("\xE3\x81\x84", MessageBoxButtons::Ok, MessageBoxIcon::None, 400);  // い
    painter.Paint(0, -1, b);
    // Vectors of different sizes are unequal anyway, so equal sizes are needed for the next check
    // to compare the drawings.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

TEST(MessageBoxPainter, LongLinesWrapWithinTheWidth) {
    MessageBoxPainter painter;
    ASSERT_TRUE(painter.Open());
    std::string text;
    for (int i = 0; i < 60; ++i) text += "\xE3\x81\x82";  // あ × 60
    painter.Layout(text, MessageBoxButtons::Ok, MessageBoxIcon::None, 300);
    // The 300 limits the text, and the box may add a margin of 20 on each side, 340 in all.
    EXPECT_LE(painter.Width(), 300 + 2 * 20);
    // More than 96 pixels, four lines of 24, shows that the sixty characters were wrapped and not
    // cut off.
    EXPECT_GT(painter.Height(), 4 * 24);
    // The bytes FF and FE never occur in valid UTF-8. Such a text must still give a picture of the
    // full size; what is drawn for them is left open.
    painter.Layout("bad \xFF\xFE bytes", MessageBoxButtons::Ok, MessageBoxIcon::Error, 300);
    std::vector<uint32_t> pixels;
    painter.Paint(0, -1, pixels);
    EXPECT_EQ(pixels.size(), static_cast<size_t>(painter.Width()) * painter.Height());
}

}  // namespace
