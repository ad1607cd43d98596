/*
 * Sizes and draws a list dialog in software and tells which part of it lies under a point. Layout
 * must succeed first: it makes the fonts, copies the rows and fixes every rectangle, and Paint and
 * HitTest then work from those same members, so what is drawn and what is clicked agree. Scroll
 * position, selection and row count come in with each call as a ListDialogState, which has to
 * describe the rows given to Layout. Text is CP932 and is measured and drawn character by
 * character through GlyphFont::Render, with the same fallback widths in both.
 */
#include "platform/sdl/list_dialog_painter.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace platform::sdl {
namespace {

// The dialog's own face and size: the desktop's Japanese UI face at ten
// points on a 96-dpi screen.
constexpr const char* kUiFace = "MS UI Gothic";
// Ten points at 96 dpi are 10 * 96 / 72 = 13.3 pixels.
constexpr int32_t kUiHeight = 13;

constexpr int32_t kMargin = 12;
constexpr int32_t kCellPadding = 6;
constexpr int32_t kRowPadding = 4;
constexpr int32_t kHeaderPadding = 8;
constexpr int32_t kScrollBarWidth = 17;
constexpr int32_t kMinThumb = 16;
constexpr int32_t kMaxRowsPerPage = 10;
constexpr int32_t kMinRowsPerPage = 3;
// Caps the requested width of the row font as well as its height.
constexpr int32_t kMaxRowFontHeight = 96;
// The filling column is at least this wide; any further filling column gets half of it.
constexpr int32_t kMinFillWidth = 200;
constexpr int32_t kButtonHeight = 26;
constexpr int32_t kButtonMinWidth = 88;
constexpr int32_t kButtonGap = 8;
// Only so many rows are measured for the width; the rest are cut at their
// cell like any text too long for it.
constexpr size_t kMeasuredRows = 256;

// All are opaque 0xAARRGGBB. kSelectedIdle marks the selected row while a button has the keyboard.
constexpr uint32_t kFace = 0xFFF0F0F0, kWhite = 0xFFFFFFFF, kText = 0xFF000000, kListBorder = 0xFF828790,
                   kHeaderLine = 0xFFE5E5E5, kSelected = 0xFF0078D7, kSelectedIdle = 0xFFCCE8FF,
                   kTrack = 0xFFF0F0F0, kThumb = 0xFFC2C3C9, kButtonFace = 0xFFE1E1E1,
                   kButtonPressed = 0xFFCCE4F7, kButtonBorder = 0xFFADADAD, kFocusFrame = 0xFF0078D7;

// Blends each channel by coverage in 64ths, adding 32 to round: black over white at 16 gives (255
// * 48 + 32) / 64 = 191. Coverage must not exceed 64, or the unsigned 64 - coverage wraps around.
// The result is opaque whatever alpha came in.
uint32_t Mix(uint32_t dst, uint32_t src, uint32_t coverage) {
    auto channel = [&](int shift) {
        const uint32_t d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
        return ((s * coverage + d * (64 - coverage) + 32) / 64) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The code of the character at `i` as the glyph outlines take it, and its
// length in bytes.
uint32_t CodeAt(std::string_view text, size_t i, size_t& length) {
    // A length of 2 must mean that the second byte is inside the text, since it is read below
    // without a check; callers step by this length.
    length = Cp932CharLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length == 1) return lead;
    return (uint32_t{lead} << 8) | static_cast<unsigned char>(text[i + 1]);
}

int32_t CellHeight(GlyphFont& font) {
    const GlyphFontMetrics m = font.Metrics();
    // At least 1, so that the row height made from it can be divided by.
    return std::max(m.ascent + m.descent, 1);
}

}  // namespace

ListDialogPainter::ListDialogPainter(GlyphOutlines& outlines) : outlines_(outlines) {}
ListDialogPainter::~ListDialogPainter() = default;

bool ListDialogPainter::Layout(const ListDialogRequest& request, int32_t screenWidth, int32_t screenHeight) {
    uiFont_ = outlines_.CreateFont({Utf8ToCp932(kUiFace), kUiHeight, 0, kWeightNormal});
    if (!uiFont_) return false;
    uiHeight_ = CellHeight(*uiFont_);
    // The rows' size comes from game data: a list stays a list on screen.
    GlyphFontRequest rowRequest = request.font;
    rowRequest.height = std::min(rowRequest.height, kMaxRowFontHeight);
    rowRequest.width = std::clamp(rowRequest.width, 0, kMaxRowFontHeight);
    // Drops the font of an earlier layout, so that a request without a usable face or height falls
    // back to the UI font.
    rowFont_.reset();
    if (!rowRequest.face.empty() && rowRequest.height > 0) rowFont_ = outlines_.CreateFont(rowRequest);
    GlyphFont& rows = rowFont_ ? *rowFont_ : *uiFont_;
    rowFontHeight_ = CellHeight(rows);
    // Cleared before resizing, because resize alone would keep the fonts of the previous rows.
    faceFonts_.clear();
    faceFonts_.resize(request.rows.size());
    // The list of faces may be shorter or longer than the rows; rows past its end use the common
    // font.
    for (size_t r = 0; r < request.rowFaces.size() && r < request.rows.size(); ++r) {
        if (request.rowFaces[r].empty()) continue;
        GlyphFontRequest face = rowRequest;
        face.face = request.rowFaces[r];
        if (face.height <= 0) face.height = kUiHeight;
        faceFonts_[r] = outlines_.CreateFont(face);
        // All rows share the height of the tallest font, which lets HitTest find a row by plain
        // division.
        if (faceFonts_[r]) rowFontHeight_ = std::max(rowFontHeight_, CellHeight(*faceFonts_[r]));
    }
    rows_ = request.rows;
    rowHeight_ = rowFontHeight_ + kRowPadding;

    // Columns: the fixed ones as asked, the filling one as wide as its
    // longest text (within the screen).
    columns_.clear();
    header_ = false;
    for (const ListColumn& c : request.columns) {
        // A negative width is taken as 0.
        columns_.push_back({c.title, 0, std::max(c.width, 0)});
        // One titled column is enough to show the header.
        header_ |= !c.title.empty();
    }
    // With no columns given, a single untitled filling column shows each row's first cell.
    if (columns_.empty()) columns_.push_back({"", 0, kFillColumn});
    // The width a column needs for its title and the measured rows, with padding on both sides.
    // Rows with too few cells are passed over.
    auto widest = [&](size_t c) {
        int32_t w = header_ ? TextWidth(*uiFont_, columns_[c].title) : 0;
        for (size_t r = 0; r < rows_.size() && r < kMeasuredRows; ++r) {
            if (c < rows_[r].size()) w = std::max(w, TextWidth(*FontOf(r), rows_[r][c]));
        }
        return w + 2 * kCellPadding;
    };
    // A fixed column was sized for the original desktop's narrower font:
    // it grows where our faces would cut its text (a date, say).
    int32_t fixedWidth = 0;
    // An index equal to the column count means that no filling column has been found yet.
    size_t fill = columns_.size();
    for (size_t c = 0; c < columns_.size(); ++c) {
        // The first filling column waits until the total of the others is known.
        if (columns_[c].w == kFillColumn && fill == columns_.size()) {
            fill = c;
            continue;
        }
        if (columns_[c].w == kFillColumn) columns_[c].w = kMinFillWidth / 2;
        // Never narrower than asked, and grown to at most a quarter of the screen: asked for 80
        // with text needing 120 on a 1280-pixel screen, where the cap is 320, the column gets 120.
        columns_[c].w = std::max(columns_[c].w, std::min(widest(c), screenWidth / 4));
        fixedWidth += columns_[c].w;
    }
    if (fill < columns_.size()) {
        // What is left of three quarters of the screen after the other columns, scroll bar, border
        // and margins: 960 - 200 - 17 - 2 - 24 = 717 for a width of 1280 and 200 pixels of fixed
        // columns. The lower bound keeps the clamp below valid on a small screen.
        const int32_t room =
            std::max(screenWidth * 3 / 4 - fixedWidth - kScrollBarWidth - 2 - 2 * kMargin, kMinFillWidth);
        columns_[fill].w = std::clamp(widest(fill), kMinFillWidth, room);
    }
    rowsW_ = 0;
    for (Column& c : columns_) rowsW_ += c.w;

    const int32_t headerHeight = header_ ? uiHeight_ + kHeaderPadding : 0;
    // Everything in the height that is not rows: the outer margins, the buttons with the margin
    // above them, the list's border and the header. Without a header it is 24 + 26 + 12 + 2 = 64.
    const int32_t chrome = 2 * kMargin + kButtonHeight + kMargin + 2 + headerHeight;
    // On a screen 768 high with rows of 68, (576 - 64) / 68 gives 7 rows. The minimum of 3 holds
    // even where they exceed three quarters of the screen.
    rowsPerPage_ = std::clamp((screenHeight * 3 / 4 - chrome) / rowHeight_, kMinRowsPerPage, kMaxRowsPerPage);

    listX_ = kMargin;
    listY_ = kMargin;
    // The 2 is the border, one pixel on each side; the positions below start one pixel in for the
    // same reason.
    listW_ = rowsW_ + kScrollBarWidth + 2;
    listH_ = headerHeight + rowsPerPage_ * rowHeight_ + 2;
    rowsY_ = listY_ + 1 + headerHeight;
    barX_ = listX_ + 1 + rowsW_;
    int32_t x = listX_ + 1;
    for (Column& c : columns_) {
        c.x = x;
        x += c.w;
    }

    ok_ = {"OK", 0, 0, 0, kButtonHeight};
    cancel_ = {Utf8ToCp932("キャンセル"), 0, 0, 0, kButtonHeight};
    ok_.w = std::max(kButtonMinWidth, TextWidth(*uiFont_, ok_.label) + 24);
    cancel_.w = std::max(kButtonMinWidth, TextWidth(*uiFont_, cancel_.label) + 24);
    // The wider of the list and the button pair decides; the list stays at the left margin and the
    // buttons are set from the right edge.
    width_ = std::max(listW_ + 2 * kMargin, ok_.w + kButtonGap + cancel_.w + 2 * kMargin);
    height_ = listY_ + listH_ + kMargin + kButtonHeight + kMargin;
    cancel_.x = width_ - kMargin - cancel_.w;
    ok_.x = cancel_.x - kButtonGap - ok_.w;
    ok_.y = cancel_.y = height_ - kMargin - kButtonHeight;
    return true;
}

// The row's own font, then the common row font, then the UI font; after a successful Layout the
// result is not null.
GlyphFont* ListDialogPainter::FontOf(size_t row) {
    if (row < faceFonts_.size() && faceFonts_[row]) return faceFonts_[row].get();
    return rowFont_ ? rowFont_.get() : uiFont_.get();
}

int32_t ListDialogPainter::TextWidth(GlyphFont& font, std::string_view cp932) {
    const int32_t cell = CellHeight(font);
    int32_t w = 0;
    GlyphCoverage glyph;
    for (size_t i = 0; i < cp932.size();) {
        size_t length = 1;
        const uint32_t code = CodeAt(cp932, i, length);
        // The result is ignored because a blank glyph returns false and still has an advance.
        font.Render(code, glyph);
        // A space, or a character the face lacks, still takes its cell.
        w += glyph.advance > 0 ? glyph.advance : length == 1 ? cell / 2 : cell;
        i += length;
    }
    return w;
}

void ListDialogPainter::DrawText(std::vector<uint32_t>& pixels, GlyphFont& font, std::string_view cp932, int32_t x,
                                 int32_t top, int32_t cellHeight, uint32_t colour, const Clip& clip) {
    const GlyphFontMetrics m = font.Metrics();
    const int32_t own = std::max(m.ascent + m.descent, 1);
    // Centres a font shorter than the cell: a 13-pixel font with ascent 11 in a 17-pixel row has
    // its baseline at top + 2 + 11.
    const int32_t baseline = top + (cellHeight - own) / 2 + m.ascent;
    // Cut to the dialog as well as to the caller's box, which keeps the pixel index below within
    // the buffer.
    const Clip c{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_),
                 std::min(clip.bottom, height_)};
    GlyphCoverage glyph;
    for (size_t i = 0; i < cp932.size() && x < c.right;) {
        size_t length = 1;
        const uint32_t code = CodeAt(cp932, i, length);
        i += length;
        const bool drawn = font.Render(code, glyph);
        // The same rule as in TextWidth, so that centred labels and measured columns match what is
        // drawn.
        const int32_t advance = glyph.advance > 0 ? glyph.advance : length == 1 ? own / 2 : own;
        if (drawn) {
            for (int32_t row = 0; row < glyph.blackBoxHeight; ++row) {
                // originY is the height of the bitmap's top row above the baseline, and y grows
                // downwards.
                const int32_t py = baseline - glyph.originY + row;
                if (py < c.top || py >= c.bottom) continue;
                for (int32_t col = 0; col < glyph.blackBoxWidth; ++col) {
                    const int32_t px = x + glyph.originX + col;
                    if (px < c.left || px >= c.right) continue;
                    const uint8_t level = glyph.levels[static_cast<size_t>(row) * glyph.pitch + col];
                    if (level == 0) continue;
                    uint32_t& p = pixels[static_cast<size_t>(py) * width_ + px];
                    // Capped at 64, the most that Mix can take.
                    p = Mix(p, colour, std::min<uint32_t>(level, 64));
                }
            }
        }
        x += advance;
    }
}

void ListDialogPainter::FillRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint32_t colour) const {
    // The part outside the dialog is skipped, and a width or height of zero or less draws nothing.
    for (int32_t yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int32_t xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            pixels[static_cast<size_t>(yy) * width_ + xx] = colour;
        }
    }
}

// The one-pixel frame lies inside the given rectangle.
void ListDialogPainter::FrameRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h,
                                  uint32_t colour) const {
    FillRect(pixels, x, y, w, 1, colour);
    FillRect(pixels, x, y + h - 1, w, 1, colour);
    FillRect(pixels, x, y, 1, h, colour);
    FillRect(pixels, x + w - 1, y, 1, h, colour);
}

void ListDialogPainter::DottedRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h) const {
    auto dot = [&](int32_t px, int32_t py) {
        // Dots fall where x + y is even in dialog coordinates, so the pattern runs on unbroken
        // around the corners.
        if (px >= 0 && px < width_ && py >= 0 && py < height_ && ((px + py) & 1) == 0) {
            pixels[static_cast<size_t>(py) * width_ + px] = kText;
        }
    };
    for (int32_t i = 0; i < w; ++i) dot(x + i, y), dot(x + i, y + h - 1);
    for (int32_t i = 0; i < h; ++i) dot(x, y + i), dot(x + w - 1, y + i);
}

int32_t ListDialogPainter::ThumbHeight(const ListDialogState& state) const {
    const int32_t track = rowsPerPage_ * rowHeight_;
    if (state.RowCount() <= state.RowsPerPage()) return track;
    // The visible share of the track: 10 rows of 50 on a track of 170 give 34. With 200 rows the
    // share would be 8, and the minimum of 16 applies.
    const int64_t h = int64_t{track} * state.RowsPerPage() / state.RowCount();
    return static_cast<int32_t>(std::clamp<int64_t>(h, kMinThumb, track));
}

int32_t ListDialogPainter::ThumbY(const ListDialogState& state) const {
    const int32_t room = rowsPerPage_ * rowHeight_ - ThumbHeight(state);
    // Nothing to scroll leaves the thumb at the top and avoids dividing by a MaxTop of zero.
    if (state.MaxTop() == 0 || room <= 0) return rowsY_;
    // With 136 pixels of room and a MaxTop of 40, a Top of 10 puts the thumb 34 pixels down.
    return rowsY_ + static_cast<int32_t>(int64_t{room} * state.Top() / state.MaxTop());
}

int32_t ListDialogPainter::TopForThumb(int32_t y, const ListDialogState& state) const {
    const int32_t room = rowsPerPage_ * rowHeight_ - ThumbHeight(state);
    if (room <= 0) return 0;
    const int64_t offset = std::clamp(y - rowsY_, 0, room);
    // The reverse of ThumbY, rounded to the nearest row: with 136 pixels of room and a MaxTop of
    // 40, an offset of 34 gives 10 and 36 gives 11. Positions beyond the track are clamped to its
    // ends.
    return static_cast<int32_t>((offset * state.MaxTop() + room / 2) / room);
}

ListDialogPainter::Hit ListDialogPainter::HitTest(int32_t x, int32_t y, const ListDialogState& state) const {
    auto inside = [&](const Button& b) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; };
    if (inside(ok_)) return {Part::Ok};
    if (inside(cancel_)) return {Part::Cancel};
    const int32_t rowsBottom = rowsY_ + rowsPerPage_ * rowHeight_;
    if (x >= barX_ && x < barX_ + kScrollBarWidth && y >= rowsY_ && y < rowsBottom) {
        // A list that fits on one page has no thumb, so its bar does not react.
        if (state.RowCount() <= state.RowsPerPage()) return {};
        const int32_t thumb = ThumbY(state);
        if (y < thumb) return {Part::TrackAbove};
        if (y >= thumb + ThumbHeight(state)) return {Part::TrackBelow};
        return {Part::Thumb};
    }
    if (x < listX_ + 1 || x >= barX_) return {};
    if (header_ && y >= listY_ + 1 && y < rowsY_) return {Part::Header};
    if (y < rowsY_ || y >= rowsBottom) return {};
    // With rowsY_ 13 and rows of 17, y = 50 is (50 - 13) / 17 = 2 rows below the top one.
    const int32_t row = state.Top() + (y - rowsY_) / rowHeight_;
    if (row >= state.RowCount()) return {Part::BelowRows};
    return {Part::Row, row};
}

void ListDialogPainter::PaintButton(std::vector<uint32_t>& pixels, const Button& b, bool framed, bool pressed) {
    // The whole button is filled with the frame colour and the face is laid over it, leaving an
    // edge of one pixel, or two when framed.
    FillRect(pixels, b.x, b.y, b.w, b.h, framed ? kFocusFrame : kButtonBorder);
    const int32_t inset = framed ? 2 : 1;
    FillRect(pixels, b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset, pressed ? kButtonPressed : kButtonFace);
    const int32_t textW = TextWidth(*uiFont_, b.label);
    DrawText(pixels, *uiFont_, b.label, b.x + (b.w - textW) / 2, b.y, b.h, kText, {b.x, b.y, b.x + b.w, b.y + b.h});
}

void ListDialogPainter::Paint(const ListDialogState& state, Focus focus, Focus pressed, std::vector<uint32_t>& pixels) {
    // Sets the buffer to exactly width_ * height_ pixels, which the drawing helpers index without
    // checking its size.
    pixels.assign(static_cast<size_t>(width_) * height_, kFace);
    if (!uiFont_) return;
    FrameRect(pixels, listX_, listY_, listW_, listH_, kListBorder);
    FillRect(pixels, listX_ + 1, listY_ + 1, listW_ - 2, listH_ - 2, kWhite);

    if (header_) {
        const int32_t h = rowsY_ - (listY_ + 1);
        for (const Column& c : columns_) {
            // The separator takes the column's last pixel, and the title is clipped just short of
            // it.
            FillRect(pixels, c.x + c.w - 1, listY_ + 1, 1, h, kHeaderLine);
            DrawText(pixels, *uiFont_, c.title, c.x + kCellPadding, listY_ + 1, h, kText,
                     {c.x, listY_ + 1, c.x + c.w - 1, rowsY_});
        }
        FillRect(pixels, listX_ + 1, rowsY_ - 1, rowsW_, 1, kHeaderLine);
    }

    const bool listFocused = focus == Focus::List;
    for (int32_t i = 0; i < rowsPerPage_; ++i) {
        const int32_t row = state.Top() + i;
        if (row >= state.RowCount()) break;
        const int32_t y = rowsY_ + i * rowHeight_;
        const bool selected = row == state.Selected();
        if (selected) FillRect(pixels, listX_ + 1, y, rowsW_, rowHeight_, listFocused ? kSelected : kSelectedIdle);
        // White text goes only with the strong selection colour; on the idle one it stays black.
        const uint32_t colour = selected && listFocused ? kWhite : kText;
        GlyphFont& font = *FontOf(static_cast<size_t>(row));
        // Indexed by the state's row number without a check, so the state must not count more rows
        // than Layout was given.
        const std::vector<std::string>& cells = rows_[static_cast<size_t>(row)];
        for (size_t c = 0; c < columns_.size() && c < cells.size(); ++c) {
            const Column& column = columns_[c];
            // The clip ends 3 pixels before the column does, so a cut text does not touch the next
            // cell.
            DrawText(pixels, font, cells[c], column.x + kCellPadding, y, rowHeight_, colour,
                     {column.x, y, column.x + column.w - kCellPadding / 2, y + rowHeight_});
        }
        // The selected row already stands out by its colour, so the dotted frame is for a focused
        // row that is not selected.
        if (listFocused && row == state.Focused() && !selected) DottedRect(pixels, listX_ + 1, y, rowsW_, rowHeight_);
    }
    // An empty list shows the keyboard focus where its first row would be.
    if (listFocused && state.RowCount() == 0) DottedRect(pixels, listX_ + 1, rowsY_, rowsW_, rowHeight_);

    const int32_t track = rowsPerPage_ * rowHeight_;
    FillRect(pixels, barX_, rowsY_, kScrollBarWidth, track, kTrack);
    if (state.RowCount() > state.RowsPerPage()) {
        // Drawn two pixels in from each side, though HitTest takes the bar's full width.
        FillRect(pixels, barX_ + 2, ThumbY(state), kScrollBarWidth - 4, ThumbHeight(state), kThumb);
    }

    // OK is the default button: it is framed unless Cancel has the keyboard.
    PaintButton(pixels, ok_, focus != Focus::Cancel, pressed == Focus::Ok);
    PaintButton(pixels, cancel_, focus == Focus::Cancel, pressed == Focus::Cancel);
    if (focus == Focus::Ok) DottedRect(pixels, ok_.x + 4, ok_.y + 4, ok_.w - 8, ok_.h - 8);
    if (focus == Focus::Cancel) DottedRect(pixels, cancel_.x + 4, cancel_.y + 4, cancel_.w - 8, cancel_.h - 8);
}

}  // namespace platform::sdl
