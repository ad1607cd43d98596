// What the sample game's picture programs share: the system's colours, the
// shapes they draw with, the shelf layout of a sheet of cells and the lines
// of the sprite source that cut it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_font.h"
#include "graphics/memory_surface.h"

namespace sheet_kit {

// --- Colours: those of the system bars, which every menu wears ----------------

constexpr Pixel32 kPanel = 0xE8182848;      // a window's ground, dark navy, seen through a little
constexpr Pixel32 kPanelRim = 0xFF8CA8E0;   // the light edge towards the screen
constexpr Pixel32 kPanelLine = 0x70A0B8F0;  // faint lines on a panel
constexpr Pixel32 kInset = 0xFF0C1424;      // sunk into a panel: grooves, check boxes, fields
constexpr Pixel32 kGold = 0xFFFFD060;       // the focus and the names
constexpr Pixel32 kWhite = 0xFFFFFFFF;
constexpr Pixel32 kOutline = 0xFF202020;    // the dark edge of the plain shapes

struct Look {
    Pixel32 fill, border, label;
};
constexpr Look kNormal{0xFF284A86, 0xFF9DB6E8, kWhite};
constexpr Look kOff{0xFF1E2C44, 0xFF56688A, 0xFF9AA8C0};
constexpr Look kFocused{0xFF3C6CC0, kGold, 0xFFFFF4D0};

enum class Which { Normal, Off, Focused };

const Look& LookOf(Which which);

// --- Shapes ---------------------------------------------------------------------

bool InRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);

// The cursor arrow with its tip at (0, 0): a triangle and a short tail.
bool InArrow(int32_t x, int32_t y);

void Fill(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, Pixel32 colour);

// A rounded box with a border of `line` pixels; a fill of 0 leaves the
// inside clear.
void Box(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t r, Pixel32 fill, Pixel32 border,
         int32_t line = 1);

// A slider's groove: from x over the width w, with a tick at every step of
// `every` values out of `maximum`.
void Groove(CMemorySurface& s, int32_t x, int32_t y, int32_t w, int32_t maximum, int32_t every);

// The gold tick of a checked box of 20 pixels whose top-left is (left, top).
void CheckMark(CMemorySurface& s, int32_t left, int32_t top);

// The ring of a control's focus laid over it: only a ring and a breath of
// gold, so that the control's own look shows through.
void FocusRing(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h);

void Centred(CMemorySurface& s, const GlyphFont& f, int32_t left, int32_t top, int32_t w, int32_t h,
             std::string_view text, Pixel32 colour);

// Fills the shape of a w x h cell at (left, top), with a dark outline where
// a pixel of the shape touches the outside of the shape or of the cell.
template <class Inside>
void Shape(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, Pixel32 fill, Inside inside) {
    const auto in = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < w && y < h && inside(x, y); };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            s.SetPixel(left + x, top + y, edge ? kOutline : fill);
        }
    }
}

// --- A sheet of cells -------------------------------------------------------------

constexpr int32_t kSheetWidth = 1024;

struct CellSize {
    int32_t w, h;
};

struct Placed {
    int32_t x = 0, y = 0;
};

template <class Cells>
std::vector<CellSize> SizesOf(const Cells& cells) {
    std::vector<CellSize> sizes;
    for (const auto& c : cells) sizes.push_back({c.w, c.h});
    return sizes;
}

// Shelves, tallest cells first, two pixels apart.
std::vector<Placed> Shelve(const std::vector<CellSize>& sizes, int32_t& sheetHeight);

// The sheet, each cell drawn alone on clear ground and copied to its place,
// so that a shape reaching past its cell leaves its neighbours untouched.
bool DrawCells(CMemorySurface& sheet, const std::vector<CellSize>& sizes,
               const std::function<void(CMemorySurface& piece, size_t index)>& draw);

// The engine's paths are Windows-style: an absolute host path becomes one
// with a leading backslash.
std::string EnginePath(std::string hostPath);

bool SavePng(CMemorySurface& s, const std::string& hostPath);

// --- The sheet's source -------------------------------------------------------------

// A pattern of one part: the cell's picture at `at`, with its top-left at
// (left, top) from the pattern's origin.
void PrintPattern(int32_t number, std::string_view name, int32_t image, CellSize size, int32_t left, int32_t top,
                  Placed at, bool blended = true);

// An animation row's head, its quoted name padded to `width`; its frames follow.
void PrintAnimation(std::string_view name, int32_t row, int width);
void PrintFrame(int32_t pattern);

// A cell as its pattern and its animation row of one frame name it: its
// top-left at (left, top) from the pattern's origin.
struct PatternCell {
    std::string name;
    CellSize size;
    int32_t left = 0, top = 0;
    bool blended = true;
};

// The patterns of the cells, numbered from firstPattern, cut from where
// Shelve places them in image `image`, then one animation row each,
// numbered from firstRow.
void PrintCellRows(int32_t image, int32_t firstPattern, int32_t firstRow, const std::vector<PatternCell>& cells,
                   int nameWidth);

// Each row's number and name, for demo/config/.
template <class Cells>
int PrintRowNames(int32_t firstRow, const Cells& cells) {
    int32_t row = firstRow;
    for (const auto& c : cells) std::printf("%d %s\n", row++, c.name);
    return 0;
}

// --- A picture program's command line and its work ------------------------------

// A command line's number: the patterns' and rows' counts stay small.
bool Number(const char* text, int32_t& out);

// "--sprite IMAGE PATTERN ROW".
bool SpriteArguments(int argc, char** argv, int32_t& image, int32_t& firstPattern, int32_t& firstRow);

// An option with one row number, as "--rows ROW".
bool RowArgument(int argc, char** argv, std::string_view option, int32_t& firstRow);

// Every font read, or the program says so on behalf of `program`.
bool LoadFonts(const char* program, std::initializer_list<std::pair<GlyphFont*, const char*>> fonts);

// The sheet of cells drawn and written to `output`; the program's exit code.
int WriteCellSheet(const char* program, const char* output, const std::vector<CellSize>& sizes,
                   const std::function<void(CMemorySurface& piece, size_t index)>& draw);

}  // namespace sheet_kit
