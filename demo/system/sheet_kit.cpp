/*
 * Draws small shapes into surfaces, packs cells onto one picture sheet and prints the source lines
 * that cut the sheet up again. WriteCellSheet runs the picture path: DrawCells asks Shelve for the
 * places, has the caller draw each cell and copies it in, then SavePng writes the result.
 * PrintCellRows runs the text path and calls Shelve itself. Nothing is kept between the two, so
 * they agree only while both get the same sizes in the same order.
 */
#include "sheet_kit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "graphics/surface_kind.h"

namespace sheet_kit {

namespace {
constexpr int32_t kGap = 2;
}  // namespace

const Look& LookOf(Which which) {
    switch (which) {
        case Which::Normal: return kNormal;
        case Which::Off: return kOff;
        case Which::Focused: return kFocused;
    }
    return kNormal;
}

bool InRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    // Moves the pixel to the nearest corner centre; along the straight sides that centre is the
    // pixel itself, so the distance is 0. With w = h = 20 and r = 5, (0, 0) measures against (5,
    // 5), and 50 > 25 leaves it out, while (0, 5) gives 25 and stays in.
    const int32_t cx = x < r ? r : x >= w - r ? w - r - 1 : x;
    const int32_t cy = y < r ? r : y >= h - r ? h - r - 1 : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InArrow(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return false;
    // Row 0 is the single tip pixel and row 15 reaches x = 9. The tail starts at row 12, inside
    // the triangle, so the two join; it slants from x 3..5 there to 7..9 at row 20.
    if (y < 16 && x <= y * 5 / 8) return true;
    const int32_t tail = 3 + (y - 12) / 2;
    return y >= 12 && y < 21 && x >= tail && x <= tail + 2;
}

void Fill(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, Pixel32 colour) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) s.SetPixel(left + x, top + y, colour);
    }
}

void Box(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t r, Pixel32 fill, Pixel32 border,
         int32_t line) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!InRoundRect(x, y, w, h, r)) continue;
            bool edge = false;
            // A pixel is border if a step of up to `line` pixels left, right, up or down leaves
            // the shape. InRoundRect refuses coordinates outside the box, so the straight sides
            // count as well.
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

void Groove(CMemorySurface& s, int32_t x, int32_t y, int32_t w, int32_t maximum, int32_t every) {
    Box(s, x - 2, y - 2, w + 4, 5, 2, kInset, kPanelLine);
    // Multiplying before dividing keeps the ticks even: w = 120, maximum = 32 and every = 8 give
    // 0, 30, 60, 90 and 120. `every` must be above 0 or the loop never advances, and maximum must
    // not be 0.
    for (int32_t v = 0; v <= maximum; v += every) Fill(s, x + v * w / maximum, y + 5, 1, 4, kPanelLine);
}

void CheckMark(CMemorySurface& s, int32_t left, int32_t top) {
    // The short stroke runs down to (8, 13), where the long one starts and climbs to (16, 5).
    for (int32_t i = 0; i < 5; ++i) Fill(s, left + 4 + i, top + 9 + i, 2, 2, kGold);
    for (int32_t i = 0; i < 9; ++i) Fill(s, left + 8 + i, top + 13 - i, 2, 2, kGold);
}

void FocusRing(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h) {
    // kGold with its top byte lowered to 0x30. As it is not 0, Box writes the inside too.
    Box(s, left, top, w, h, 6, 0x30FFD060, kGold, 2);
}

void Centred(CMemorySurface& s, const GlyphFont& f, int32_t left, int32_t top, int32_t w, int32_t h,
             std::string_view text, Pixel32 colour) {
    f.Draw(s, left + (w - f.Measure(text)) / 2, top + (h - f.Height()) / 2, text, colour);
}

std::vector<Placed> Shelve(const std::vector<CellSize>& sizes, int32_t& sheetHeight) {
    const size_t n = sizes.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    // Sorts indices, not sizes, so that results can be stored in the caller's order. Equal heights
    // keep their input order, which makes the layout depend on the sizes alone.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    std::vector<Placed> at(n);
    int32_t x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        // x already includes the gap after the previous cell: two cells of 512 do not share a
        // shelf, since 514 + 512 passes 1024. Cells must be no wider than kSheetWidth, as a wider
        // one is still placed at x = 0.
        if (x + sizes[i].w > kSheetWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        at[i] = {x, y};
        x += sizes[i].w + kGap;
        shelf = std::max(shelf, sizes[i].h);
    }
    // No gap follows the last shelf, and an empty list gives height 0.
    sheetHeight = y + shelf;
    return at;
}

bool DrawCells(CMemorySurface& sheet, const std::vector<CellSize>& sizes,
               const std::function<void(CMemorySurface& piece, size_t index)>& draw) {
    int32_t height = 0;
    const std::vector<Placed> at = Shelve(sizes, height);
    if (!sheet.Create(kSheetWidth, height, SurfaceKind::Texture)) return false;
    sheet.Clear(Pixel32{0x00000000u});
    for (size_t i = 0; i < sizes.size(); ++i) {
        CMemorySurface piece;
        if (!piece.Create(sizes[i].w, sizes[i].h, SurfaceKind::Texture)) return false;
        piece.Clear(Pixel32{0x00000000u});
        // Called in input order, not shelf order; the index matches both sizes and at.
        draw(piece, i);
        for (int32_t y = 0; y < sizes[i].h; ++y) {
            for (int32_t x = 0; x < sizes[i].w; ++x) sheet.SetPixel(at[i].x + x, at[i].y + y, piece.GetPixel(x, y));
        }
    }
    return true;
}

std::string EnginePath(std::string hostPath) {
    for (char& ch : hostPath) {
        if (ch == '/') ch = '\\';
    }
    return hostPath;
}

bool SavePng(CMemorySurface& s, const std::string& hostPath) { return s.SavePNG(EnginePath(hostPath), true); }

void PrintPattern(int32_t number, std::string_view name, int32_t image, CellSize size, int32_t left, int32_t top,
                  Placed at, bool blended) {
    // A string_view need not end in a zero byte, which %s relies on.
    const std::string text(name);
    std::printf("pattern                     # %d: %s\n", number, text.c_str());
    std::printf("  size %d %d\n", size.w, size.h);
    // Right and bottom are one past the last pixel: a 12 x 24 cell at (-6, -12) prints -6 -12 6
    // 12.
    std::printf("  hit %d %d %d %d\n", left, top, left + size.w, top + size.h);
    std::printf("  part %d dst %d %d %d %d src %d %d %d %d%s\n", image, left, top, left + size.w, top + size.h, at.x,
                at.y, at.x + size.w, at.y + size.h, blended ? " mode blend" : "");
}

void PrintAnimation(std::string_view name, int32_t row, int width) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // The quotes count towards the width, and a longer name is printed whole.
    std::printf("animation %-*s# %d\n", width, quoted.c_str(), row);
}

void PrintFrame(int32_t pattern) { std::printf("  frame 0 %d\n", pattern); }

bool Number(const char* text, int32_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Refuses empty text and trailing characters such as "12a"; a value too large for long is
    // clamped by strtol and fails the range test. `out` changes only on success.
    if (*text == '\0' || *end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int32_t>(v);
    return true;
}

void PrintCellRows(int32_t image, int32_t firstPattern, int32_t firstRow, const std::vector<PatternCell>& cells,
                   int nameWidth) {
    std::vector<CellSize> sizes;
    for (const PatternCell& c : cells) sizes.push_back(c.size);
    int32_t height = 0;
    // Repeats the layout DrawCells makes, to find each source rectangle; the height is not needed
    // here.
    const std::vector<Placed> at = Shelve(sizes, height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const PatternCell& c = cells[i];
        PrintPattern(firstPattern + static_cast<int32_t>(i), c.name, image, c.size, c.left, c.top, at[i], c.blended);
    }
    std::printf("\n");
    for (size_t i = 0; i < cells.size(); ++i) {
        // Row and pattern advance together: with firstPattern 10 and firstRow 40, the third cell
        // is row 42 showing pattern 12.
        PrintAnimation(cells[i].name, firstRow + static_cast<int32_t>(i), nameWidth);
        PrintFrame(firstPattern + static_cast<int32_t>(i));
    }
}

bool SpriteArguments(int argc, char** argv, int32_t& image, int32_t& firstPattern, int32_t& firstRow) {
    // The count is tested first, so argv is not read past its end. A later bad number leaves the
    // earlier outputs already set.
    return argc == 5 && std::string_view(argv[1]) == "--sprite" && Number(argv[2], image) &&
           Number(argv[3], firstPattern) && Number(argv[4], firstRow);
}

bool RowArgument(int argc, char** argv, std::string_view option, int32_t& firstRow) {
    return argc == 3 && std::string_view(argv[1]) == option && Number(argv[2], firstRow);
}

bool LoadFonts(const char* program, std::initializer_list<std::pair<GlyphFont*, const char*>> fonts) {
    for (const auto& [font, path] : fonts) {
        // Stops at the first font that fails; those before it stay loaded.
        if (font->Load(path)) continue;
        std::fprintf(stderr, "%s: cannot read the glyph fonts\n", program);
        return false;
    }
    return true;
}

int WriteCellSheet(const char* program, const char* output, const std::vector<CellSize>& sizes,
                   const std::function<void(CMemorySurface& piece, size_t index)>& draw) {
    CMemorySurface sheet;
    // Saving comes only after every cell is drawn, so a failed drawing writes no file.
    if (!DrawCells(sheet, sizes, draw)) return 1;
    if (!SavePng(sheet, output)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, output);
        return 1;
    }
    return 0;
}

}  // namespace sheet_kit
