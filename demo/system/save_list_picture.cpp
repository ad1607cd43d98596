// Draws the save list's pictures into SystemSaveList.png, an image of the
// system sprite sheet of its own: the slot's frame (plain and protected),
// the small thumbnail's frame, the no-data pictures of the slot and of its
// balloon, the "AUTO" mark, the new-save mark in the save bar's and the
// menu's look, and two sets of digits (the manual saves' and the
// auto-saves'). The labels are set in two glyph fonts that vemra-gfont
// renders from the installed Japanese face.
//
// The cells and the order of their rows are one table (kCells); the same
// program prints the sheet's source lines for them, so that the picture and
// demo/system/System.sprite.txt cannot disagree:
//
//   vemra-demo-save-list LARGE.fnt SMALL.fnt OUTPUT.png
//   vemra-demo-save-list --sprite IMAGE PATTERN ROW
//       the patterns and animation rows, numbered from those of the sheet
//       that come before them (System.sprite.txt's last block)

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

// --- Colours: those of the system bars and the confirmation window -----------

constexpr Pixel32 kBand = 0xF0284A86;
constexpr Pixel32 kRed = 0xFFE07060;
constexpr Pixel32 kDim = 0xFF9AA8C0;

struct Fonts {
    GlyphFont large, small;
};

// --- The cells --------------------------------------------------------------------

enum class Draw { Slot, ProtectedSlot, ThumbnailFrame, NoData, NoDataLarge, Auto, NewBar, NewMenu, Digit, AutoDigit };

// One pattern: its size, where its origin lies inside it (the engine draws
// a cell at the point the list names), and the row it belongs to.
struct Cell {
    const char* name;
    Draw draw;
    int32_t w, h;
    int32_t originX, originY;
    int32_t row;      // index into kRows
    int32_t digit;    // the digit of a digit cell
};

// The slot's size and its band: the slots of demo/config/tables.txt (rows
// 15 to 24) stand 48 pixels apart, and the left EdgeBandSize (48) pixels show
// in the save bar.
constexpr int32_t kSlotW = 616, kSlotH = 46, kBandW = 48;
constexpr int32_t kThumbW = 56, kThumbH = 42;       // GameDefinition.ThumbnailSize small
constexpr int32_t kLargeW = 200, kLargeH = 150;     // and large

// The animation rows in the order of GameDefinition.SaveMenuLayout 0 to 8.
const char* const kRows[] = {"save slot", "save slot protected", "save thumbnail frame", "save no data",
                             "save no data large", "save auto", "save new", "save digits", "save auto digits"};

std::vector<Cell> Cells() {
    std::vector<Cell> c = {
        {"save slot", Draw::Slot, kSlotW, kSlotH, 0, 0, 0, 0},
        {"save slot protected", Draw::ProtectedSlot, kSlotW, kSlotH, 0, 0, 1, 0},
        {"save thumbnail frame", Draw::ThumbnailFrame, kThumbW + 4, kThumbH + 4, 2, 2, 2, 0},
        {"save no data", Draw::NoData, kThumbW, kThumbH, 0, 0, 3, 0},
        {"save no data large", Draw::NoDataLarge, kLargeW, kLargeH, 0, 0, 4, 0},
        // Drawn at the band's x + 15, y + 19.
        {"save auto", Draw::Auto, 30, 11, 6, 7, 5, 0},
        // Drawn at the band's middle; it stands at the band's top, above
        // the number.
        {"save new bar", Draw::NewBar, 34, 15, 17, 22, 6, 0},
        {"save new menu", Draw::NewMenu, 34, 15, 17, 22, 6, 0},
    };
    // The manual digits stand at y + 25, the auto digits at y + 33 (their
    // middles); one digit at x + 15, two at x + 10 and x + 19.
    for (int32_t d = 0; d < 10; ++d) c.push_back({"save digit", Draw::Digit, 9, 16, -5, 9, 7, d});
    for (int32_t d = 0; d < 10; ++d) c.push_back({"save auto digit", Draw::AutoDigit, 9, 12, -5, 7, 8, d});
    return c;
}

// The slot: a panel with the save bar's blue band at its left, where the
// number stands, and a faint line where the band ends.
void DrawSlot(CMemorySurface& s, bool protectedSlot) {
    Box(s, 0, 0, kSlotW, kSlotH, 6, kPanel, protectedSlot ? kRed : kPanelRim);
    Box(s, 1, 1, kSlotW - 2, kSlotH - 2, 5, 0, kPanelLine);
    for (int32_t y = 2; y < kSlotH - 2; ++y) {
        for (int32_t x = 2; x < kBandW - 2; ++x) {
            if (InRoundRect(x, y, kSlotW, kSlotH, 6)) s.SetPixel(x, y, kBand);
        }
    }
    Fill(s, kBandW - 1, 4, 1, kSlotH - 8, kPanelRim);
    if (!protectedSlot) return;
    // A small padlock at the right end.
    const int32_t lx = kSlotW - 22, ly = 12;
    Box(s, lx + 2, ly, 10, 12, 4, 0, kRed, 2);
    Fill(s, lx, ly + 8, 14, 12, kRed);
    Fill(s, lx + 6, ly + 12, 2, 4, 0xFF301010);
}

void DrawNoData(CMemorySurface& s, const GlyphFont& f, int32_t w, int32_t h) {
    Fill(s, 0, 0, w, h, 0xFF101828);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if ((x + y) % 12 < 2) s.SetPixel(x, y, 0xFF1C2840);
        }
    }
    Box(s, 0, 0, w, h, 2, 0, kPanelLine);
    Centred(s, f, 0, 0, w, h, "NO DATA", kDim);
}

void DrawNew(CMemorySurface& s, const GlyphFont& f, const Cell& c, bool menu) {
    Box(s, 0, 0, c.w, c.h, 6, menu ? 0xFFE05040 : 0xFFC04838, kGold);
    Centred(s, f, 0, 0, c.w, c.h, "NEW", kWhite);
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c) {
    const std::string digit(1, static_cast<char>('0' + c.digit));
    switch (c.draw) {
        case Draw::Slot: DrawSlot(s, false); break;
        case Draw::ProtectedSlot: DrawSlot(s, true); break;
        case Draw::ThumbnailFrame: Box(s, 0, 0, c.w, c.h, 2, 0, kPanelRim, 2); break;
        case Draw::NoData: DrawNoData(s, f.small, c.w, c.h); break;
        case Draw::NoDataLarge: DrawNoData(s, f.large, c.w, c.h); break;
        case Draw::Auto: Centred(s, f.small, 0, 0, c.w, c.h, "AUTO", kGold); break;
        case Draw::NewBar: DrawNew(s, f.small, c, false); break;
        case Draw::NewMenu: DrawNew(s, f.small, c, true); break;
        case Draw::Digit: Centred(s, f.large, 0, 0, c.w, c.h, digit, kWhite); break;
        case Draw::AutoDigit: Centred(s, f.small, 0, 0, c.w, c.h, digit, kWhite); break;
    }
}

int DrawSheet(const char* largeFont, const char* smallFont, const char* output) {
    Fonts fonts;
    if (!LoadFonts("vemra-demo-save-list", {{&fonts.large, largeFont}, {&fonts.small, smallFont}})) return 1;
    const std::vector<Cell> cells = Cells();
    return WriteCellSheet("vemra-demo-save-list", output, SizesOf(cells),
                          [&](CMemorySurface& piece, size_t i) { DrawCell(piece, fonts, cells[i]); });
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    const std::vector<Cell> cells = Cells();
    int32_t height = 0;
    const std::vector<Placed> at = Shelve(SizesOf(cells), height);
    std::printf("# --- The save list (one block; vemra-demo-save-list --sprite %d %d %d prints it) ---\n", image,
                firstPattern, firstRow);
    std::printf(
        "# Image %d is SystemSaveList.png, drawn by save_list_picture.cpp: the slot's\n"
        "# frames, the thumbnail frame, the no-data pictures, the AUTO mark, the\n"
        "# new-save mark and the digits. demo/config/game.txt (SaveMenuLayout 0 to 8)\n"
        "# names these rows.\n",
        image);
    std::printf("image \"SystemSaveList.png\"  # %d: drawn by save_list_picture.cpp\n\n", image);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        std::string name = c.name;
        if (c.draw == Draw::Digit || c.draw == Draw::AutoDigit) name += " " + std::to_string(c.digit);
        PrintPattern(firstPattern + static_cast<int32_t>(i), name, image, {c.w, c.h}, -c.originX, -c.originY, at[i]);
    }
    std::printf("\n");
    for (size_t r = 0; r < std::size(kRows); ++r) {
        PrintAnimation(kRows[r], firstRow + static_cast<int32_t>(r), 24);
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].row == static_cast<int32_t>(r)) PrintFrame(firstPattern + static_cast<int32_t>(i));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (SpriteArguments(argc, argv, a, b, c)) return PrintSprite(a, b, c);
    if (argc == 4 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-save-list LARGE.fnt SMALL.fnt OUTPUT.png\n"
        "       vemra-demo-save-list --sprite IMAGE PATTERN ROW\n",
        stderr);
    return 2;
}
