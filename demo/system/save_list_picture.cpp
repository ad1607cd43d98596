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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/file.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "platform/text_encoding.h"
#include "text/fnt_file.h"

namespace {

// --- Colours: those of the system bars and the confirmation window -----------

constexpr Pixel32 kPanel = 0xE8182848;
constexpr Pixel32 kPanelRim = 0xFF8CA8E0;
constexpr Pixel32 kPanelLine = 0x70A0B8F0;
constexpr Pixel32 kBand = 0xF0284A86;
constexpr Pixel32 kGold = 0xFFFFD060;
constexpr Pixel32 kRed = 0xFFE07060;
constexpr Pixel32 kWhite = 0xFFFFFFFF;
constexpr Pixel32 kDim = 0xFF9AA8C0;

// --- Glyph fonts ------------------------------------------------------------------

class GlyphFont {
public:
    bool Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes_.empty()) return false;
        CFile file;
        file.OpenView({bytes_.data(), bytes_.size()});
        FntHeader header;
        if (!ReadFnt(file, header, glyphs_)) return false;
        height_ = header.value;
        return true;
    }

    int32_t Height() const { return height_; }

    int32_t Measure(std::string_view utf8) const {
        int32_t w = 0;
        Each(utf8, [&](const FntGlyph& g) { w += g.width; });
        return w;
    }

    void Draw(CMemorySurface& s, int32_t x, int32_t y, std::string_view utf8, Pixel32 colour) const {
        int32_t pen = x;
        Each(utf8, [&](const FntGlyph& g) {
            for (int32_t r = 0; r < g.height && g.offset != 0; ++r) {
                for (int32_t c = 0; c < g.width; ++c) {
                    const size_t at = static_cast<size_t>(g.offset) + 2 * static_cast<size_t>(r * g.width + c) + 1;
                    if (at < bytes_.size()) Blend(s, pen + c, y + g.top + r, colour, bytes_[at]);
                }
            }
            pen += g.width;
        });
    }

    // The colour over what is there at a coverage of 0 to 255, keeping the
    // picture's own transparency where it shows through.
    static void Blend(CMemorySurface& s, int32_t x, int32_t y, Pixel32 colour, uint32_t coverage) {
        if (coverage == 0 || x < 0 || y < 0 || x >= s.GetWidth() || y >= s.GetHeight()) return;
        const Pixel32 d = s.GetPixel(x, y);
        const auto mix = [&](int shift) {
            const uint32_t a = (d >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
            return (a * (255 - coverage) + b * coverage) / 255;
        };
        const uint32_t alpha = std::max((d >> 24) & 0xFF, coverage * ((colour >> 24) & 0xFF) / 255);
        s.SetPixel(x, y, alpha << 24 | mix(16) << 16 | mix(8) << 8 | mix(0));
    }

private:
    template <class Visit>
    void Each(std::string_view utf8, Visit visit) const {
        const std::string text = platform::Utf8ToCp932(utf8);
        for (size_t i = 0; i < text.size();) {
            size_t length = 0;
            const int32_t index = GFontGlyphIndex(std::string_view(text).substr(i), length);
            if (length == 0) break;
            if (index >= 0 && static_cast<size_t>(index) < glyphs_.size()) visit(glyphs_[static_cast<size_t>(index)]);
            i += length;
        }
    }

    std::vector<uint8_t> bytes_;
    std::vector<FntGlyph> glyphs_;
    int32_t height_ = 0;
};


// --- Shapes -----------------------------------------------------------------------

bool InRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const int32_t cx = x < r ? r : x >= w - r ? w - r - 1 : x;
    const int32_t cy = y < r ? r : y >= h - r ? h - r - 1 : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void Fill(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, Pixel32 colour) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) s.SetPixel(left + x, top + y, colour);
    }
}

// A rounded box with a border of `line` pixels; a fill of 0 leaves the
// inside clear.
void Box(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t r, Pixel32 fill, Pixel32 border,
         int32_t line = 1) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!InRoundRect(x, y, w, h, r)) continue;
            bool edge = false;
            for (int32_t d = 1; d <= line && !edge; ++d) {
                edge = !InRoundRect(x - d, y, w, h, r) || !InRoundRect(x + d, y, w, h, r) ||
                       !InRoundRect(x, y - d, w, h, r) || !InRoundRect(x, y + d, w, h, r);
            }
            if (edge) {
                s.SetPixel(left + x, top + y, border);
            } else if (fill != 0) {
                s.SetPixel(left + x, top + y, fill);
            }
        }
    }
}

void Centred(CMemorySurface& s, const GlyphFont& f, int32_t left, int32_t top, int32_t w, int32_t h,
             std::string_view text, Pixel32 colour) {
    f.Draw(s, left + (w - f.Measure(text)) / 2, top + (h - f.Height()) / 2, text, colour);
}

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

struct Placed {
    int32_t x = 0, y = 0;
};
constexpr int32_t kSheetWidth = 1024;
constexpr int32_t kGap = 2;

std::vector<Placed> Layout(const std::vector<Cell>& cells, int32_t& sheetHeight) {
    const size_t n = cells.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cells[a].h > cells[b].h; });
    std::vector<Placed> at(n);
    int32_t x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Cell& c = cells[i];
        if (x + c.w > kSheetWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        at[i] = {x, y};
        x += c.w + kGap;
        shelf = std::max(shelf, c.h);
    }
    sheetHeight = y + shelf;
    return at;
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
    if (!fonts.large.Load(largeFont) || !fonts.small.Load(smallFont)) {
        std::fprintf(stderr, "vemra-demo-save-list: cannot read the glyph fonts\n");
        return 1;
    }
    const std::vector<Cell> cells = Cells();
    int32_t height = 0;
    const std::vector<Placed> at = Layout(cells, height);
    CMemorySurface sheet;
    if (!sheet.Create(kSheetWidth, height, SurfaceKind::Texture)) return 1;
    sheet.Clear(Pixel32{0x00000000u});
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        CMemorySurface piece;
        if (!piece.Create(c.w, c.h, SurfaceKind::Texture)) return 1;
        piece.Clear(Pixel32{0x00000000u});
        DrawCell(piece, fonts, c);
        for (int32_t y = 0; y < c.h; ++y) {
            for (int32_t x = 0; x < c.w; ++x) sheet.SetPixel(at[i].x + x, at[i].y + y, piece.GetPixel(x, y));
        }
    }
    // The engine's paths are Windows-style.
    std::string path = output;
    for (char& ch : path) {
        if (ch == '/') ch = '\\';
    }
    if (!sheet.SavePNG(path, true)) {
        std::fprintf(stderr, "vemra-demo-save-list: cannot write %s\n", output);
        return 1;
    }
    return 0;
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    const std::vector<Cell> cells = Cells();
    int32_t height = 0;
    const std::vector<Placed> at = Layout(cells, height);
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
        const int32_t l = -c.originX, t = -c.originY;
        std::printf("pattern                     # %d: %s", firstPattern + static_cast<int32_t>(i), c.name);
        if (c.draw == Draw::Digit || c.draw == Draw::AutoDigit) std::printf(" %d", c.digit);
        std::printf("\n  size %d %d\n  hit %d %d %d %d\n", c.w, c.h, l, t, l + c.w, t + c.h);
        std::printf("  part %d dst %d %d %d %d src %d %d %d %d mode blend\n", image, l, t, l + c.w, t + c.h, at[i].x,
                    at[i].y, at[i].x + c.w, at[i].y + c.h);
    }
    std::printf("\n");
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const std::string name = std::string("\"") + kRows[r] + "\"";
        std::printf("animation %-24s# %d\n", name.c_str(), firstRow + static_cast<int32_t>(r));
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].row == static_cast<int32_t>(r)) std::printf("  frame 0 %d\n", firstPattern + static_cast<int32_t>(i));
        }
    }
    return 0;
}

bool Number(const char* text, int32_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (argc == 5 && std::string_view(argv[1]) == "--sprite" && Number(argv[2], a) && Number(argv[3], b) &&
        Number(argv[4], c)) {
        return PrintSprite(a, b, c);
    }
    if (argc == 4 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-save-list LARGE.fnt SMALL.fnt OUTPUT.png\n"
        "       vemra-demo-save-list --sprite IMAGE PATTERN ROW\n",
        stderr);
    return 2;
}
