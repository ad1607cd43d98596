// Draws the sample game's confirmation window and message box into
// SystemConfirm.png, an image of the system sprite sheet of its own: the
// window once per question (save, load, move, delete, restore defaults,
// back step, next choice, backlog jump, title, exit), its yes and no buttons
// in their normal and focused looks, the "do not ask again" check box
// checked, unchecked and the ring of its focus, and the empty box behind a
// message box's text. The labels are set in two glyph fonts that vemra-gfont
// renders from the installed Japanese face.
//
// The cells and the order of their rows are one table (kCells); the same
// program prints the sheet's source lines for them, so that the picture and
// demo/system/System.sprite.txt cannot disagree:
//
//   vemra-demo-system-confirm QUESTIONS.fnt BUTTONS.fnt OUTPUT.png
//   vemra-demo-system-confirm --sprite IMAGE PATTERN ROW
//       the patterns and animation rows, numbered from those of the sheet
//       that come before them (System.sprite.txt's last block)
//   vemra-demo-system-confirm --rows ROW
//       each row's number and name, for demo/config/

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

// --- Colours: those of the system bars ---------------------------------------

constexpr Pixel32 kPanel = 0xE8182848;
constexpr Pixel32 kPanelRim = 0xFF8CA8E0;
constexpr Pixel32 kPanelLine = 0x70A0B8F0;
constexpr Pixel32 kGold = 0xFFFFD060;
constexpr Pixel32 kWhite = 0xFFFFFFFF;

struct Look {
    Pixel32 fill, border, label;
};
constexpr Look kNormal{0xFF284A86, 0xFF9DB6E8, kWhite};
constexpr Look kOff{0xFF1E2C44, 0xFF56688A, 0xFF9AA8C0};
constexpr Look kFocused{0xFF3C6CC0, kGold, 0xFFFFF4D0};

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

struct Fonts {
    GlyphFont questions, buttons;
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

// --- The cells --------------------------------------------------------------------

enum class Draw { Window, Button, Check, CheckRing, MessageBox };
enum class Which { Normal, Off, Focused };

struct Cell {
    const char* name;
    Draw draw;
    const char* label;
    Which look;
    int32_t w, h;
};

// The window's size and where its buttons stand on it; the same places are
// the button rows 85 to 87 of demo/config/tables.txt.
constexpr int32_t kWindowW = 440, kWindowH = 196;
constexpr int32_t kAnswerW = 120, kAnswerH = 40;
constexpr int32_t kCheckW = 224, kCheckH = 30;
constexpr int32_t kQuestionTop = 24, kQuestionH = 40;

// clang-format off
const Cell kCells[] = {
    {"confirm save", Draw::Window, "セーブしますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm load", Draw::Window, "ロードしますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm move", Draw::Window, "データを入れ替えますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm delete", Draw::Window, "データを削除しますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm defaults", Draw::Window, "設定を初期値に戻しますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm back step", Draw::Window, "前の選択肢に戻りますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm next choice", Draw::Window, "次の選択肢まで進みますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm backlog jump", Draw::Window, "この場面に戻りますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm title", Draw::Window, "タイトルに戻りますか？", Which::Normal, kWindowW, kWindowH},
    {"confirm exit", Draw::Window, "ゲームを終了しますか？", Which::Normal, kWindowW, kWindowH},
    {"yes", Draw::Button, "はい", Which::Normal, kAnswerW, kAnswerH},
    {"yes focused", Draw::Button, "はい", Which::Focused, kAnswerW, kAnswerH},
    {"no", Draw::Button, "いいえ", Which::Normal, kAnswerW, kAnswerH},
    {"no focused", Draw::Button, "いいえ", Which::Focused, kAnswerW, kAnswerH},
    // The check box edits the question's "ask again" setting: its normal row
    // shows while that setting is 0 (not asking), its off row while it asks.
    {"do not ask", Draw::Check, "次回から確認しない", Which::Normal, kCheckW, kCheckH},
    {"do not ask off", Draw::Check, "次回から確認しない", Which::Off, kCheckW, kCheckH},
    {"do not ask focused", Draw::CheckRing, "", Which::Focused, kCheckW, kCheckH},
    {"message box", Draw::MessageBox, "", Which::Normal, 640, 120},
};
// clang-format on

struct Placed {
    int32_t x = 0, y = 0;
};
constexpr int32_t kSheetWidth = 1024;
constexpr int32_t kGap = 2;

// Shelves, tallest cells first, two pixels apart.
std::vector<Placed> Layout(int32_t& sheetHeight) {
    const size_t n = std::size(kCells);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) { return kCells[a].h > kCells[b].h; });
    std::vector<Placed> at(n);
    int32_t x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Cell& c = kCells[i];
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

const Look& LookOf(Which which) {
    switch (which) {
        case Which::Normal: return kNormal;
        case Which::Off: return kOff;
        case Which::Focused: return kFocused;
    }
    return kNormal;
}

// A panel with a light rim, a gold mark at the left of its title line and a
// faint line under it.
void Panel(CMemorySurface& s, const Cell& c) {
    Box(s, 0, 0, c.w, c.h, 10, kPanel, kPanelRim);
    Box(s, 1, 1, c.w - 2, c.h - 2, 9, 0, kPanelLine);
}

void DrawWindow(CMemorySurface& s, const Fonts& f, const Cell& c) {
    Panel(s, c);
    Fill(s, 24, kQuestionTop + 8, 4, kQuestionH - 16, kGold);
    Centred(s, f.questions, 0, kQuestionTop, c.w, kQuestionH, c.label, kWhite);
    Fill(s, 24, kQuestionTop + kQuestionH + 6, c.w - 48, 1, kPanelLine);
}

void DrawButton(CMemorySurface& s, const Fonts& f, const Cell& c) {
    const Look& look = LookOf(c.look);
    Box(s, 0, 0, c.w, c.h, 6, look.fill, look.border, c.look == Which::Focused ? 2 : 1);
    for (int32_t y = 2; y < c.h / 2; ++y) {
        for (int32_t x = 2; x < c.w - 2; ++x) {
            if (InRoundRect(x, y, c.w, c.h, 6) && s.GetPixel(x, y) == look.fill) GlyphFont::Blend(s, x, y, kWhite, 24);
        }
    }
    Centred(s, f.buttons, 0, 0, c.w, c.h, c.label, look.label);
}

void DrawCheck(CMemorySurface& s, const Fonts& f, const Cell& c) {
    const bool checked = c.look == Which::Normal;
    const Look& look = checked ? kNormal : kOff;
    const int32_t box = c.h - 10, top = 5;
    Box(s, 4, top, box, box, 3, 0xFF0C1424, look.border);
    if (checked) {
        for (int32_t i = 0; i < 5; ++i) Fill(s, 8 + i, top + 9 + i, 2, 2, kGold);
        for (int32_t i = 0; i < 9; ++i) Fill(s, 12 + i, top + 13 - i, 2, 2, kGold);
    }
    f.buttons.Draw(s, box + 14, (c.h - f.buttons.Height()) / 2, c.label, checked ? kWhite : look.label);
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c) {
    switch (c.draw) {
        case Draw::Window: DrawWindow(s, f, c); break;
        case Draw::Button: DrawButton(s, f, c); break;
        case Draw::Check: DrawCheck(s, f, c); break;
        case Draw::CheckRing:
            // Only a ring and a breath of gold: the box's own look shows
            // through it.
            Box(s, 0, 0, c.w, c.h, 6, 0x30FFD060, kGold, 2);
            break;
        case Draw::MessageBox: Panel(s, c); break;
    }
}

int DrawSheet(const char* questionFont, const char* buttonFont, const char* output) {
    Fonts fonts;
    if (!fonts.questions.Load(questionFont) || !fonts.buttons.Load(buttonFont)) {
        std::fprintf(stderr, "vemra-demo-system-confirm: cannot read the glyph fonts\n");
        return 1;
    }
    int32_t height = 0;
    const std::vector<Placed> at = Layout(height);
    CMemorySurface sheet;
    if (!sheet.Create(kSheetWidth, height, SurfaceKind::Texture)) return 1;
    sheet.Clear(Pixel32{0x00000000u});
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const Cell& c = kCells[i];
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
        std::fprintf(stderr, "vemra-demo-system-confirm: cannot write %s\n", output);
        return 1;
    }
    return 0;
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    int32_t height = 0;
    const std::vector<Placed> at = Layout(height);
    std::printf("image \"SystemConfirm.png\"  # %d: drawn by system_confirm_picture.cpp\n\n", image);
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const Cell& c = kCells[i];
        std::printf("pattern                     # %d: %s\n", firstPattern + static_cast<int32_t>(i), c.name);
        std::printf("  size %d %d\n", c.w, c.h);
        std::printf("  hit 0 0 %d %d\n", c.w, c.h);
        std::printf("  part %d dst 0 0 %d %d src %d %d %d %d mode blend\n", image, c.w, c.h, at[i].x, at[i].y,
                    at[i].x + c.w, at[i].y + c.h);
    }
    std::printf("\n");
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const std::string name = std::string("\"") + kCells[i].name + "\"";
        std::printf("animation %-24s# %d\n  frame 0 %d\n", name.c_str(), firstRow + static_cast<int32_t>(i),
                    firstPattern + static_cast<int32_t>(i));
    }
    return 0;
}

int PrintRows(int32_t firstRow) {
    for (size_t i = 0; i < std::size(kCells); ++i) {
        std::printf("%d %s\n", firstRow + static_cast<int32_t>(i), kCells[i].name);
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
    if (argc == 3 && std::string_view(argv[1]) == "--rows" && Number(argv[2], a)) return PrintRows(a);
    if (argc == 4 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-system-confirm QUESTIONS.fnt BUTTONS.fnt OUTPUT.png\n"
        "       vemra-demo-system-confirm --sprite IMAGE PATTERN ROW\n"
        "       vemra-demo-system-confirm --rows ROW\n",
        stderr);
    return 2;
}
