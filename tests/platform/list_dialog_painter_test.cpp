#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fake/fake_glyph_outlines.h"
#include "platform/list_dialog_state.h"
#include "platform/sdl/list_dialog_painter.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"

namespace {

using platform::ListDialogRequest;
using platform::ListDialogState;
using platform::sdl::ListDialogPainter;
using Part = ListDialogPainter::Part;
using Focus = ListDialogPainter::Focus;

bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t w, int32_t h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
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
            row[x * 3] = (p >> 16) & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = p & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

int CountPixels(const std::vector<uint32_t>& pixels, int32_t w, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                bool (*match)(uint32_t)) {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) n += match(pixels[static_cast<size_t>(y) * w + x]) ? 1 : 0;
    }
    return n;
}
bool Dark(uint32_t p) { return (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60; }
bool SelectionBlue(uint32_t p) { return (p & 0xFFFFFF) == 0x0078D7; }

ListDialogRequest ImportList(int32_t rows) {
    ListDialogRequest request;
    request.caption = platform::Utf8ToCp932("設定ファイル選択");
    request.columns = {{platform::Utf8ToCp932("タイトル"), platform::kFillColumn},
                       {platform::Utf8ToCp932("更新日"), 140}};
    for (int32_t i = 0; i < rows; ++i) {
        request.rows.push_back({platform::Utf8ToCp932("別のゲーム ") + std::to_string(i + 1), "2024/01/02 03:04:05"});
    }
    return request;
}

// The layout answers where the pointer is: a visible row by its number, the
// space below the last row, the scroll bar's parts and the two buttons.
TEST(ListDialogPainter, HitsRowsScrollBarAndButtons) {
    ListDialogPainter painter(platform::SystemGlyphOutlines());
    ListDialogRequest request = ImportList(25);
    ASSERT_TRUE(painter.Layout(request, 1280, 1024)) << "fonts-ipafont-gothic should be installed";
    EXPECT_EQ(painter.RowsPerPage(), 10);
    // At least as wide as asked; wider where our face would cut the date.
    EXPECT_GE(painter.ColumnWidth(1), 140);
    EXPECT_GE(painter.ColumnWidth(0), 200);
    EXPECT_EQ(painter.ColumnX(1), painter.ColumnX(0) + painter.ColumnWidth(0));

    ListDialogState state(request, painter.RowsPerPage());
    state.SetTop(5);
    const int32_t x = painter.ColumnX(0) + 4, h = painter.RowHeight(), top = painter.RowsTop();
    auto at = [&](int32_t px, int32_t py) { return painter.HitTest(px, py, state); };
    EXPECT_EQ(at(x, top).part, Part::Row);
    EXPECT_EQ(at(x, top).row, 5);
    EXPECT_EQ(at(painter.ColumnX(1) + 10, top + 3 * h + h / 2).row, 8);
    EXPECT_EQ(at(x, top - 2).part, Part::Header);

    // The thumb stands where the top row says, and dragging it there gives
    // that top row back.
    const int32_t barX = painter.ColumnX(1) + painter.ColumnWidth(1) + 5;
    const int32_t thumb = painter.ThumbY(state);
    EXPECT_EQ(at(barX, thumb + 2).part, Part::Thumb);
    EXPECT_EQ(at(barX, top + 1).part, Part::TrackAbove);
    EXPECT_EQ(at(barX, top + 10 * h - 1).part, Part::TrackBelow);
    EXPECT_EQ(painter.TopForThumb(thumb, state), 5);
    EXPECT_EQ(painter.TopForThumb(-1000, state), 0);
    EXPECT_EQ(painter.TopForThumb(100000, state), state.MaxTop());

    // Three rows leave room below them.
    ListDialogRequest few = ImportList(3);
    ASSERT_TRUE(painter.Layout(few, 1280, 1024));
    ListDialogState fewState(few, painter.RowsPerPage());
    EXPECT_EQ(painter.HitTest(x, painter.RowsTop() + 4 * painter.RowHeight(), fewState).part, Part::BelowRows);
    EXPECT_EQ(painter.HitTest(barX, painter.RowsTop() + 2, fewState).part, Part::None);
    int oks = 0, cancels = 0;
    for (int32_t y = 0; y < painter.Height(); ++y) {
        for (int32_t px = 0; px < painter.Width(); ++px) {
            const Part part = painter.HitTest(px, y, fewState).part;
            oks += part == Part::Ok;
            cancels += part == Part::Cancel;
        }
    }
    EXPECT_GT(oks, 88 * 20);
    EXPECT_GT(cancels, 88 * 20);

    // A fixed column whose texts fit keeps the width asked for.
    ListDialogRequest narrow = few;
    narrow.columns[1].width = 60;
    for (auto& row : narrow.rows) row[1] = "1";
    ASSERT_TRUE(painter.Layout(narrow, 1280, 1024));
    EXPECT_EQ(painter.ColumnWidth(1), 60);

    // A small screen gets fewer rows a page, never fewer than three.
    ASSERT_TRUE(painter.Layout(request, 320, 200));
    EXPECT_EQ(painter.RowsPerPage(), 3);
}

// Rows in faces of their own ask the glyph outlines for each face at the
// rows' height and width; a face that cannot be made falls back to the
// rows' font.
TEST(ListDialogPainter, EachRowAsksForItsOwnFace) {
    platform::FakeGlyphOutlines outlines;
    ListDialogPainter painter(outlines);
    ListDialogRequest request;
    request.columns = {{"", platform::kFillColumn}};
    request.rows = {{"A"}, {"B"}, {"C"}};
    request.rowFaces = {"A", "B", ""};
    request.font = {"List", 24, 12, platform::kWeightNormal};
    ASSERT_TRUE(painter.Layout(request, 1280, 1024));
    std::vector<std::string> faces;
    for (const platform::GlyphFontRequest& r : outlines.requests) {
        faces.push_back(r.face);
        if (r.face == "List" || r.face == "A" || r.face == "B") {
            EXPECT_EQ(r.height, 24) << r.face;
            EXPECT_EQ(r.width, 12) << r.face;
        }
    }
    EXPECT_EQ(faces, (std::vector<std::string>{platform::Utf8ToCp932("MS UI Gothic"), "List", "A", "B"}));
    // The fake's cell is 16 high: 24 was asked, 16 came.
    EXPECT_EQ(painter.RowHeight(), 16 + 4);

    // A size from damaged data is kept within reason.
    outlines.requests.clear();
    request.font.height = 1 << 30;
    request.font.width = -5;
    ASSERT_TRUE(painter.Layout(request, 1280, 1024));
    ASSERT_GE(outlines.requests.size(), 2u);
    EXPECT_EQ(outlines.requests[1].height, 96);
    EXPECT_EQ(outlines.requests[1].width, 0);

    outlines.refuse = true;
    EXPECT_FALSE(painter.Layout(request, 1280, 1024));
}

// The font chooser's rows with the installed faces, each in its own face,
// the current one selected; the picture stays in the build folder.
TEST(ListDialogPainter, DrawsJapaneseRowsAndTheSelection) {
    ListDialogPainter painter(platform::SystemGlyphOutlines());
    ListDialogRequest request;
    request.caption = platform::Utf8ToCp932("フォント選択");
    request.columns = {{"", platform::kFillColumn}};
    const std::vector<std::string> faces = {platform::Utf8ToCp932("IPAゴシック"),
                                            platform::Utf8ToCp932("IPA Pゴシック")};
    for (const std::string& f : faces) request.rows.push_back({f});
    request.rowFaces = faces;
    request.font = {faces[0], 24, 12, platform::kWeightNormal};
    request.preselected = 1;
    ASSERT_TRUE(painter.Layout(request, 1280, 1024));
    ListDialogState state(request, painter.RowsPerPage());
    std::vector<uint32_t> pixels;
    painter.Paint(state, Focus::List, Focus::List, pixels);
    const int32_t w = painter.Width();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * painter.Height());
    const std::string path = std::string(VEMRA_BINARY_DIR) + "/list_dialog_fonts.png";
    EXPECT_TRUE(WritePng(path, pixels, w, painter.Height())) << path;

    const int32_t x0 = painter.ColumnX(0), x1 = x0 + painter.ColumnWidth(0);
    const int32_t row0 = painter.RowsTop(), row1 = row0 + painter.RowHeight();
    // Row 0 black on white, row 1 white on the selection's blue.
    EXPECT_GT(CountPixels(pixels, w, x0, row0, x1, row1, Dark), 150);
    EXPECT_EQ(CountPixels(pixels, w, x0, row0, x1, row1, SelectionBlue), 0);
    EXPECT_GT(CountPixels(pixels, w, x0, row1, x1, row1 + painter.RowHeight(), SelectionBlue),
              painter.ColumnWidth(0) * painter.RowHeight() / 2);

    // Both names begin with "IPA": in the fixed face and the proportional
    // one those letters come out differently.
    auto column = [&](int32_t top) {
        std::vector<uint32_t> strip;
        for (int32_t y = top; y < top + painter.RowHeight(); ++y) {
            for (int32_t x = x0; x < x0 + 40; ++x) strip.push_back(Dark(pixels[static_cast<size_t>(y) * w + x]));
        }
        return strip;
    };
    state.Select(-1);
    painter.Paint(state, Focus::Ok, Focus::List, pixels);
    EXPECT_NE(column(row0), column(row1));
}

}  // namespace
