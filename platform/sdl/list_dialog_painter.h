#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/glyph_outlines.h"
#include "platform/list_dialog.h"
#include "platform/list_dialog_state.h"

namespace platform::sdl {

// Lays out and draws a list dialog (a bordered list with its column header
// and scroll bar, OK and Cancel below it) into 0xAARRGGBB pixels through the
// glyph outlines, so that the rows can be drawn in any installed face, each
// row in its own where the request asks for it.
class ListDialogPainter {
public:
    // Where the keyboard is: the list or one of the buttons.
    enum class Focus { List, Ok, Cancel };
    enum class Part { None, Row, BelowRows, Header, TrackAbove, TrackBelow, Thumb, Ok, Cancel };
    struct Hit {
        Part part = Part::None;
        int32_t row = -1;  // Row
    };

    explicit ListDialogPainter(GlyphOutlines& outlines);
    ~ListDialogPainter();
    ListDialogPainter(const ListDialogPainter&) = delete;
    ListDialogPainter& operator=(const ListDialogPainter&) = delete;

    // Makes the fonts and sizes the dialog to its rows, within a screen of
    // the given size. False when not even the dialog's own font can be made.
    bool Layout(const ListDialogRequest& request, int32_t screenWidth, int32_t screenHeight);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t RowsPerPage() const { return rowsPerPage_; }
    int32_t RowHeight() const { return rowHeight_; }
    // The column's left edge and width in the dialog.
    int32_t ColumnX(size_t column) const { return columns_[column].x; }
    int32_t ColumnWidth(size_t column) const { return columns_[column].w; }
    // The top of the first visible row in the dialog.
    int32_t RowsTop() const { return rowsY_; }

    Hit HitTest(int32_t x, int32_t y, const ListDialogState& state) const;
    // The scroll bar's thumb, and the top row that a thumb dragged to `y`
    // (its upper edge) shows.
    int32_t ThumbY(const ListDialogState& state) const;
    int32_t TopForThumb(int32_t y, const ListDialogState& state) const;

    // `pressed` is the button held down by the pointer (Ok, Cancel) or List
    // for none.
    void Paint(const ListDialogState& state, Focus focus, Focus pressed, std::vector<uint32_t>& pixels);

private:
    struct Column {
        std::string title;
        int32_t x = 0, w = 0;
    };
    struct Button {
        std::string label;
        int32_t x = 0, y = 0, w = 0, h = 0;
    };
    struct Clip {
        int32_t left, top, right, bottom;
    };

    GlyphFont* FontOf(size_t row);
    int32_t TextWidth(GlyphFont& font, std::string_view cp932);
    void DrawText(std::vector<uint32_t>& pixels, GlyphFont& font, std::string_view cp932, int32_t x, int32_t top,
                  int32_t cellHeight, uint32_t colour, const Clip& clip);
    void FillRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) const;
    void FrameRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) const;
    void DottedRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h) const;
    int32_t ThumbHeight(const ListDialogState& state) const;
    void PaintButton(std::vector<uint32_t>& pixels, const Button& b, bool framed, bool pressed);

    GlyphOutlines& outlines_;
    std::unique_ptr<GlyphFont> uiFont_;
    std::unique_ptr<GlyphFont> rowFont_;  // null: the rows use uiFont_
    std::vector<std::unique_ptr<GlyphFont>> faceFonts_;  // per row; null: the rows' font
    int32_t uiHeight_ = 0, rowFontHeight_ = 0;

    std::vector<std::vector<std::string>> rows_;
    std::vector<Column> columns_;
    Button ok_, cancel_;
    bool header_ = false;
    int32_t width_ = 0, height_ = 0;
    int32_t rowsPerPage_ = 1, rowHeight_ = 1;
    // The list's box, its rows and its scroll bar, in the dialog.
    int32_t listX_ = 0, listY_ = 0, listW_ = 0, listH_ = 0;
    int32_t rowsY_ = 0, rowsW_ = 0;
    int32_t barX_ = 0;
};

}  // namespace platform::sdl
