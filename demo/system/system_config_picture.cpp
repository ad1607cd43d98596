// Draws the sample game's configuration menu into SystemConfig.png, an image
// of the system sprite sheet of its own: the four pages (display, text,
// sound, controls) with their captions and slider grooves, and the items'
// cells: radio dots, check boxes, the small buttons, the font arrows, the
// voice switches and the locked placeholder. The labels are set in two glyph
// fonts that vemra-gfont renders from the installed Japanese face.
//
// The cells, the items and the labels are tables here (kCells, kItems,
// kLabels); the same program prints the sheet's source lines and the rows of
// demo/config/tables.txt for them, so that the picture, the sheet and the
// tables cannot disagree:
//
//   vemra-demo-system-config TITLES.fnt LABELS.fnt OUTPUT.png
//   vemra-demo-system-config --sprite IMAGE PATTERN ROW
//       the patterns and animation rows, numbered from those of the sheet
//       that come before them (System.sprite.txt's last block)
//   vemra-demo-system-config --tables ROW
//       the configuration rows of SystemButtonTable (ids 88 to 260 and the
//       generated groups) and of ConfigLabelTable, naming the rows from ROW
//       on, and the frame rows for game.txt

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

// --- Colours: those of the system bars and the confirmation window ---------------

constexpr Pixel32 kDim = 0xFFB8C4DC;

struct Fonts {
    GlyphFont titles, labels;
};

// --- The cells --------------------------------------------------------------------

enum class Draw { Page, Dot, Check, Ring, Button, Arrow, Locked, NamedCheck, NamedDot };

struct Cell {
    const char* name;
    Draw draw;
    const char* label;
    Which look;
    int32_t w, h;
};

// A page: 720 by 496 (the list area's height), drawn 16 pixels right of the
// menu's left edge; the scroll bar keeps the screen's right edge.
constexpr int32_t kPageW = 720, kPageH = 496, kPageLeft = 16;
constexpr int32_t kPages = 4;

// clang-format off
const Cell kCells[] = {
    {"config page display", Draw::Page, "表示", Which::Normal, kPageW, kPageH},
    {"config page text", Draw::Page, "文章", Which::Normal, kPageW, kPageH},
    {"config page sound", Draw::Page, "音声", Which::Normal, kPageW, kPageH},
    {"config page controls", Draw::Page, "操作", Which::Normal, kPageW, kPageH},
    {"config radio", Draw::Dot, "", Which::Normal, 24, 24},
    {"config radio off", Draw::Dot, "", Which::Off, 24, 24},
    {"config check", Draw::Check, "", Which::Normal, 24, 24},
    {"config check off", Draw::Check, "", Which::Off, 24, 24},
    {"config ring", Draw::Ring, "", Which::Focused, 24, 24},
    {"config change", Draw::Button, "変更", Which::Normal, 64, 28},
    {"config change focused", Draw::Button, "変更", Which::Focused, 64, 28},
    {"config list", Draw::Button, "一覧", Which::Normal, 64, 28},
    {"config list focused", Draw::Button, "一覧", Which::Focused, 64, 28},
    {"config restore", Draw::Button, "戻す", Which::Normal, 56, 28},
    {"config restore focused", Draw::Button, "戻す", Which::Focused, 56, 28},
    {"config switch", Draw::Button, "切替", Which::Normal, 64, 28},
    {"config switch focused", Draw::Button, "切替", Which::Focused, 64, 28},
    {"config previous", Draw::Arrow, "left", Which::Normal, 28, 28},
    {"config previous focused", Draw::Arrow, "left", Which::Focused, 28, 28},
    {"config next", Draw::Arrow, "right", Which::Normal, 28, 28},
    {"config next focused", Draw::Arrow, "right", Which::Focused, 28, 28},
    {"config locked", Draw::Locked, "？？？", Which::Off, 112, 24},
    {"config heroine", Draw::NamedCheck, "ヒロイン", Which::Normal, 112, 24},
    {"config heroine off", Draw::NamedCheck, "ヒロイン", Which::Off, 112, 24},
    {"config friend", Draw::NamedCheck, "友人", Which::Normal, 112, 24},
    {"config friend off", Draw::NamedCheck, "友人", Which::Off, 112, 24},
    {"config wide ring", Draw::Ring, "", Which::Focused, 112, 24},
    {"config heroine voice", Draw::NamedDot, "ヒロイン", Which::Normal, 112, 24},
    {"config heroine voice off", Draw::NamedDot, "ヒロイン", Which::Off, 112, 24},
};
// clang-format on

// --- The items on the pages -------------------------------------------------------

// A slider shows the sheet's knob and key arrows (rows of the bars' block).
constexpr int32_t kKnobRow = 53, kSliderLeftRow = 54, kSliderRightRow = 55;

enum class Kind { Radio, Toggle, Slider, Button };

// One item: its button id, page, where it stands on the page (x of its
// left end or of the slider's track, y of its middle line), the caption
// printed at the page's left on its line and the option printed right of a
// dot or box; its cells by name; a slider's track width and maximum.
struct Item {
    int32_t id;
    int32_t page;
    Kind kind;
    int32_t x, y;
    const char* caption;
    const char* option;
    const char* normal;
    const char* off;
    const char* focused;
    const char* help;
    int32_t width = 0, maximum = 0;
};

constexpr int32_t kCaptionX = 24;
constexpr int32_t kColumn = 200;

// clang-format off
const Item kItems[] = {
    // Display.
    {88, 0, Kind::Radio, kColumn, 84, "画面モード", "全画面", "config radio", "config radio off", "config ring", "全画面で表示します"},
    {89, 0, Kind::Radio, 330, 84, nullptr, "最大化", "config radio", "config radio off", "config ring", "画面いっぱいのウインドウで表示します"},
    {90, 0, Kind::Radio, 460, 84, nullptr, "ウインドウ", "config radio", "config radio off", "config ring", "ウインドウで表示します"},
    {131, 0, Kind::Slider, kColumn, 134, "背景の濃さ", nullptr, nullptr, nullptr, nullptr, "メニューの背景の濃さ", 280, 32},
    {133, 0, Kind::Slider, kColumn, 184, "画面効果の速さ", nullptr, nullptr, nullptr, nullptr, "画面の切り替わりの速さ", 280, 32},
    {136, 0, Kind::Slider, kColumn, 234, "メニューの速さ", nullptr, nullptr, nullptr, nullptr, "メニューが開く速さ", 280, 32},
    {275, 0, Kind::Toggle, kColumn, 284, "マスコット", "表示する", "config check", "config check off", "config ring", "マスコットを表示します"},
    {276, 0, Kind::Button, kColumn, 284, nullptr, nullptr, "config locked", nullptr, nullptr, nullptr},
    // Text.
    {167, 1, Kind::Slider, kColumn, 84, "文字の速さ", nullptr, nullptr, nullptr, nullptr, "文字が表示される速さ", 280, 32},
    {179, 1, Kind::Slider, kColumn, 128, "オートの速さ", nullptr, nullptr, nullptr, nullptr, "オートモードで次へ進む速さ", 280, 32},
    {178, 1, Kind::Button, kColumn, 172, "見本", nullptr, "config switch", nullptr, "config switch focused", "見本の表示を切り替えます"},
    {189, 1, Kind::Button, kColumn, 272, "書体", nullptr, "config previous", nullptr, "config previous focused", "前の書体"},
    {190, 1, Kind::Button, 576, 272, nullptr, nullptr, "config next", nullptr, "config next focused", "次の書体"},
    {188, 1, Kind::Button, 620, 272, nullptr, nullptr, "config list", nullptr, "config list focused", "書体を一覧から選びます"},
    {261, 1, Kind::Slider, 230, 356, nullptr, nullptr, nullptr, nullptr, nullptr, "赤", 120, 16},
    {262, 1, Kind::Slider, 370, 356, nullptr, nullptr, nullptr, nullptr, nullptr, "緑", 120, 16},
    {263, 1, Kind::Slider, 510, 356, nullptr, nullptr, nullptr, nullptr, nullptr, "青", 120, 16},
    {264, 1, Kind::Button, 648, 356, nullptr, nullptr, "config restore", nullptr, "config restore focused", "元の色に戻します"},
    {265, 1, Kind::Slider, 230, 400, nullptr, nullptr, nullptr, nullptr, nullptr, "赤", 120, 16},
    {266, 1, Kind::Slider, 370, 400, nullptr, nullptr, nullptr, nullptr, nullptr, "緑", 120, 16},
    {267, 1, Kind::Slider, 510, 400, nullptr, nullptr, nullptr, nullptr, nullptr, "青", 120, 16},
    {268, 1, Kind::Button, 648, 400, nullptr, nullptr, "config restore", nullptr, "config restore focused", "元の色に戻します"},
    // Sound.
    {211, 2, Kind::Slider, 240, 80, "全体の音量", nullptr, nullptr, nullptr, nullptr, "全体の音量", 280, 32},
    {212, 2, Kind::Slider, 240, 124, "ＢＧＭ", nullptr, nullptr, nullptr, nullptr, "ＢＧＭの音量", 280, 32},
    {213, 2, Kind::Slider, 240, 168, "効果音", nullptr, nullptr, nullptr, nullptr, "効果音の音量", 280, 32},
    {214, 2, Kind::Slider, 240, 212, "音声", nullptr, nullptr, nullptr, nullptr, "音声の音量", 280, 32},
    {215, 2, Kind::Slider, 240, 256, "ループ音声", nullptr, nullptr, nullptr, nullptr, "ループ音声の音量", 280, 32},
    {216, 2, Kind::Slider, 240, 300, "システム効果音", nullptr, nullptr, nullptr, nullptr, "システム効果音の音量", 280, 32},
    {217, 2, Kind::Slider, 240, 344, "システム音声", nullptr, nullptr, nullptr, nullptr, "システム音声の音量", 280, 32},
    {269, 2, Kind::Toggle, 240, 396, "ボイス", nullptr, "config heroine", "config heroine off", "config wide ring", "ヒロインの声"},
    {270, 2, Kind::Toggle, 380, 396, nullptr, nullptr, "config friend", "config friend off", "config wide ring", "友人の声"},
    {271, 2, Kind::Button, 240, 396, nullptr, nullptr, "config locked", nullptr, nullptr, nullptr},
    {272, 2, Kind::Button, 380, 396, nullptr, nullptr, "config locked", nullptr, nullptr, nullptr},
    {273, 2, Kind::Radio, 240, 440, "システムボイス", nullptr, "config heroine voice", "config heroine voice off", "config wide ring", "システムの声"},
    {274, 2, Kind::Button, 240, 440, nullptr, nullptr, "config locked", nullptr, nullptr, nullptr},
};
// clang-format on

// The keys (ids 222 on) and their captions on the controls page: pad
// functions A to D by key, by pad button, then the hot keys; label 2 + k
// shows the assignment of item k.
const char* const kKeyCaptions[] = {"Ａボタン", "Ｂボタン", "Ｃボタン", "Ｄボタン", "パッドＡ", "パッドＢ", "パッドＣ", "パッドＤ",
                                    "パニック", "高速", "画面保存", "画面モード", "セーブ", "ロード", "設定"};
constexpr int32_t kFirstKeyId = 222, kKeys = 15, kLeftKeys = 8;

struct KeyPlace {
    int32_t captionX, labelX, buttonX, y;
};
KeyPlace KeyAt(int32_t k) {
    if (k < kLeftKeys) return {kCaptionX, 190, 260, 80 + 44 * k};
    return {370, 540, 620, 80 + 44 * (k - kLeftKeys)};
}

// A label: the point its text is centred on (the sample's text starts
// there), page-relative like the items.
struct Label {
    int32_t row, page, x, y;
};
// Label 0 (the sample) types inside the box of the text page.
constexpr int32_t kSampleBoxX = 200, kSampleBoxY = 194, kSampleBoxW = 500, kSampleBoxH = 48;
std::vector<Label> Labels() {
    std::vector<Label> out;
    out.push_back({0, 1, kSampleBoxX + 14, kSampleBoxY + 14});
    out.push_back({1, 1, 400, 272});
    for (int32_t k = 0; k < kKeys; ++k) out.push_back({2 + k, 3, KeyAt(k).labelX, KeyAt(k).y});
    out.push_back({17, 1, 110, 356});
    out.push_back({18, 1, 110, 400});
    return out;
}

int32_t RowOf(const char* name, int32_t firstRow) {
    if (!name) return -1;
    for (size_t i = 0; i < std::size(kCells); ++i) {
        if (std::string_view(kCells[i].name) == name) return firstRow + static_cast<int32_t>(i);
    }
    std::fprintf(stderr, "vemra-demo-system-config: no cell %s\n", name);
    std::exit(1);
}

// --- Drawing ----------------------------------------------------------------------

void Caption(CMemorySurface& s, const Fonts& f, int32_t x, int32_t y, std::string_view text, Pixel32 colour) {
    f.labels.Draw(s, x, y - f.labels.Height() / 2, text, colour);
}

void DrawPage(CMemorySurface& s, const Fonts& f, int32_t page, const Cell& c) {
    // The pages stack into one tall frame: only the first has a top rim and
    // the last a bottom one.
    Fill(s, 0, 0, c.w, c.h, kPanel);
    Fill(s, 0, 0, 1, c.h, kPanelRim);
    Fill(s, c.w - 1, 0, 1, c.h, kPanelRim);
    if (page == 0) Fill(s, 0, 0, c.w, 1, kPanelRim);
    if (page == kPages - 1) Fill(s, 0, c.h - 1, c.w, 1, kPanelRim);
    Fill(s, 20, 14, 4, 22, kGold);
    f.titles.Draw(s, 32, 25 - f.titles.Height() / 2, c.label, kWhite);
    Fill(s, 20, 44, c.w - 40, 1, kPanelLine);
    for (const Item& item : kItems) {
        if (item.page != page) continue;
        if (item.caption) Caption(s, f, kCaptionX, item.y, item.caption, kWhite);
        if (item.option) Caption(s, f, item.x + 30, item.y, item.option, kDim);
        if (item.kind == Kind::Slider) {
            // A tick at every quarter of the slider's range.
            Groove(s, item.x, item.y, item.width, item.maximum, std::max(1, item.maximum / 4));
        }
    }
    if (page == 1) {
        Box(s, kSampleBoxX, kSampleBoxY, kSampleBoxW, kSampleBoxH, 4, kInset, kPanelLine);
        Caption(s, f, kCaptionX, kSampleBoxY + kSampleBoxH / 2, "見本の文章", kDim);
        Caption(s, f, kCaptionX, 316, "文字の色", kWhite);
        const char* channels[] = {"赤", "緑", "青"};
        for (int i = 0; i < 3; ++i) Caption(s, f, 230 + 140 * i + 52, 326, channels[i], kDim);
        // The font's name stands between the arrows.
        Box(s, 236, 258, 332, 28, 4, kInset, kPanelLine);
    }
    if (page == 3) {
        for (int32_t k = 0; k < kKeys; ++k) {
            const KeyPlace p = KeyAt(k);
            Caption(s, f, p.captionX, p.y, kKeyCaptions[k], kWhite);
            Box(s, p.labelX - 62, p.y - 14, 124, 28, 4, kInset, kPanelLine);
        }
    }
}

void DrawDotMark(CMemorySurface& s, int32_t left, int32_t top, bool on) {
    const Look& look = on ? kNormal : kOff;
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            const int32_t d = (x - 11) * (x - 11) + (y - 11) * (y - 11);
            if (d <= 100) s.SetPixel(left + x, top + y, d >= 72 ? look.border : kInset);
            if (on && d <= 25) s.SetPixel(left + x, top + y, kGold);
        }
    }
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c, int32_t index) {
    const bool on = c.look == Which::Normal;
    switch (c.draw) {
        case Draw::Page: DrawPage(s, f, index, c); break;
        case Draw::Dot: DrawDotMark(s, 0, 0, on); break;
        case Draw::Check:
            Box(s, 2, 2, 20, 20, 3, kInset, LookOf(c.look).border);
            if (on) CheckMark(s, 2, 2);
            break;
        case Draw::Ring: FocusRing(s, 0, 0, c.w, c.h); break;
        case Draw::Button: {
            const Look& look = LookOf(c.look);
            Box(s, 0, 0, c.w, c.h, 5, look.fill, look.border, c.look == Which::Focused ? 2 : 1);
            Centred(s, f.labels, 0, 0, c.w, c.h, c.label, look.label);
            break;
        }
        case Draw::Arrow: {
            const Look& look = LookOf(c.look);
            Box(s, 0, 0, c.w, c.h, 5, look.fill, look.border, c.look == Which::Focused ? 2 : 1);
            const int32_t cx = c.w / 2, cy = c.h / 2;
            const int32_t dir = std::string_view(c.label) == "left" ? -1 : 1;
            for (int32_t i = 0; i < 9; ++i) {
                for (int32_t j = -(i * 5 / 6); j <= i * 5 / 6; ++j) s.SetPixel(cx + dir * (4 - i), cy + j, kGold);
            }
            break;
        }
        case Draw::Locked:
            Box(s, 0, 0, c.w, c.h, 5, kOff.fill, kOff.border);
            Centred(s, f.labels, 0, 0, c.w, c.h, c.label, kOff.label);
            break;
        case Draw::NamedCheck:
        case Draw::NamedDot: {
            if (c.draw == Draw::NamedCheck) {
                Box(s, 2, 2, 20, 20, 3, kInset, LookOf(c.look).border);
                if (on) CheckMark(s, 2, 2);
            } else {
                DrawDotMark(s, 0, 0, on);
            }
            f.labels.Draw(s, 30, (c.h - f.labels.Height()) / 2, c.label, on ? kWhite : kOff.label);
            break;
        }
    }
}

int DrawSheet(const char* titleFont, const char* labelFont, const char* output) {
    Fonts fonts;
    if (!LoadFonts("vemra-demo-system-config", {{&fonts.titles, titleFont}, {&fonts.labels, labelFont}})) return 1;
    return WriteCellSheet("vemra-demo-system-config", output, SizesOf(kCells),
                          [&](CMemorySurface& piece, size_t i) { DrawCell(piece, fonts, kCells[i], static_cast<int32_t>(i)); });
}

// --- The sheet's source and the tables' rows ----------------------------------------

// Pages stand at the menu's left edge plus kPageLeft; every other cell
// hangs from its middle line, as its item's y names it.
int32_t CellLeft(const Cell& c) { return c.draw == Draw::Page ? kPageLeft : 0; }
int32_t CellTop(const Cell& c) { return c.draw == Draw::Page ? 0 : -(c.h / 2); }

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    std::printf("image \"SystemConfig.png\"   # %d: drawn by system_config_picture.cpp\n\n", image);
    std::vector<PatternCell> cells;
    for (const Cell& c : kCells) cells.push_back(PatternCell{c.name, {c.w, c.h}, CellLeft(c), CellTop(c)});
    PrintCellRows(image, firstPattern, firstRow, cells, 28);
    return 0;
}

// The last id the configuration rows reach: the sample game's groups end
// with the two mascot buttons at 275 and 276.
constexpr int32_t kFirstConfigId = 88, kLastConfigId = 276;

int PrintTables(int32_t firstRow) {
    std::map<int32_t, std::string> rows;
    auto cell = [&](const char* name) { return RowOf(name, firstRow); };
    for (const Item& item : kItems) {
        std::string r = "row x = " + std::to_string(kPageLeft + item.x) + " y = " + std::to_string(item.y);
        if (item.kind == Kind::Slider) {
            r += " width = " + std::to_string(item.width) + " cellNormal = " + std::to_string(kKnobRow) +
                 " cellOff = " + std::to_string(kSliderLeftRow) + " cellFocused = " + std::to_string(kSliderRightRow);
        } else {
            r += " cellNormal = " + std::to_string(cell(item.normal));
            if (item.off) r += " cellOff = " + std::to_string(cell(item.off));
            if (item.focused) r += " cellFocused = " + std::to_string(cell(item.focused));
        }
        if (item.help) r += std::string(" helpText = \"") + item.help + "\"";
        rows[item.id] = r;
    }
    for (int32_t k = 0; k < kKeys; ++k) {
        const KeyPlace p = KeyAt(k);
        rows[kFirstKeyId + k] = "row x = " + std::to_string(kPageLeft + p.buttonX) + " y = " + std::to_string(p.y) +
                                " cellNormal = " + std::to_string(cell("config change")) +
                                " cellFocused = " + std::to_string(cell("config change focused")) + " helpText = \"" +
                                kKeyCaptions[k] + "に割り当てるキーを変更します\"";
    }
    std::printf("# --- SystemButtonTable, ids %d to %d ---\n", kFirstConfigId, kLastConfigId);
    for (int32_t id = kFirstConfigId; id <= kLastConfigId; ++id) {
        const auto found = rows.find(id);
        std::printf("%s  # %d\n", found == rows.end() ? "row" : found->second.c_str(), id);
    }
    std::printf("# --- ConfigLabelTable ---\n");
    std::vector<Label> labels = Labels();
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.row < b.row; });
    for (const Label& l : labels) std::printf("row x = %d y = %d  # %d\n", kPageLeft + l.x, l.y, l.row);
    std::printf("# --- game.txt ---\nConfigFrameRows = %d %d %d %d\n", firstRow, firstRow + 1, firstRow + 2,
                firstRow + 3);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (SpriteArguments(argc, argv, a, b, c)) return PrintSprite(a, b, c);
    if (RowArgument(argc, argv, "--tables", a)) return PrintTables(a);
    if (argc == 4 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-system-config TITLES.fnt LABELS.fnt OUTPUT.png\n"
        "       vemra-demo-system-config --sprite IMAGE PATTERN ROW\n"
        "       vemra-demo-system-config --tables ROW\n",
        stderr);
    return 2;
}
