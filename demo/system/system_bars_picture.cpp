// Draws the sample game's pictures of the system bars and their buttons
// into SystemBars.png, a second image of the system sprite sheet: the
// backgrounds of the nine bars, the menu titles, the list scroll bar, the
// slider's knob and arrows, the pins and every labelled bar button in its
// normal, off and focused look. The labels are set in three glyph fonts that
// vemra-gfont renders from the installed Japanese face.
//
// The cells and the order of their rows are one table (kCells); the same
// program prints the sheet's source lines for them, so that the picture and
// demo/system/System.sprite.txt cannot disagree:
//
//   vemra-demo-system-bars LATIN.fnt LABELS.fnt TITLES.fnt OUTPUT.png
//   vemra-demo-system-bars --sprite IMAGE PATTERN ROW
//       the patterns and animation rows, numbered from those of the sheet
//       that come before them (System.sprite.txt's last block)
//   vemra-demo-system-bars --rows ROW
//       each row's number and name, for demo/config/

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

// --- Colours ------------------------------------------------------------------

// The bars are seen through a little more than the menus' windows.
constexpr Pixel32 kBarPanel = 0xD8182848;
constexpr Pixel32 kNightPanel = 0xD8402650;     // the night's: plum
constexpr Pixel32 kNightRim = 0xFFE8A8D0;

constexpr Look kSelected{0xFF2F6AD0, 0xFFD8E4FF, kWhite};  // a radio's chosen value

// --- Shapes ---------------------------------------------------------------------

// A triangle pointing up (dir -1) or down (dir 1), left (dir -2) or right
// (dir 2), centred in the box.
void Triangle(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t size, int dir,
              Pixel32 colour) {
    const int32_t cx = left + w / 2, cy = top + h / 2;
    for (int32_t i = 0; i < size; ++i) {
        const int32_t half = i * 5 / 6;
        for (int32_t j = -half; j <= half; ++j) {
            const int32_t along = dir < 0 ? -size / 2 + i : size / 2 - i;
            if (dir == -1 || dir == 1) s.SetPixel(cx + j, cy + along, colour);
            if (dir == -2 || dir == 2) s.SetPixel(cx + along, cy + j, colour);
        }
    }
}

// --- The cells ------------------------------------------------------------------

enum class Draw {
    Panel,        // a bar's ground
    Button,       // a labelled button
    Check,        // a labelled check box (checked in the normal look)
    Pin,          // the pin of a bar
    Arrow,        // the scroll and save-bar arrows (label "up" or "down")
    Knob,         // a slider's knob
    SliderArrow,  // a slider's key arrows (label "left" or "right")
    Track,        // the scroll bar's track
    ThumbTop,
    ThumbMiddle,
    ThumbBottom,
    Title,        // a menu's title banner
};

enum class Which { Normal, Off, Focused, Selected, Night };

struct Cell {
    const char* name;
    Draw draw;
    const char* label;
    Which look;
    int32_t w, h;
    // Where the pattern's origin lies in the cell: the part is placed at
    // (-originX, -originY).
    int32_t originX = 0, originY = 0;
    // Drawn over the screen (blended), or copied into the thumb's picture.
    bool copied = false;
};

// The bars' grounds and what stands on them; every place agrees with the
// button rows of demo/config/tables.txt.
constexpr int32_t kBarHeight = 44;
constexpr int32_t kTabHeight = 40;
constexpr int32_t kButtonW = 70, kButtonH = 28;
// The control bar's commands, named as players know them.
constexpr int32_t kSmallButtonW = 46;
constexpr int32_t kListTop = 64;  // the first save slot's y: the list area's top

// clang-format off
const Cell kCells[] = {
    {"control bar", Draw::Panel, "control", Which::Normal, 512, kBarHeight},
    {"auto bar", Draw::Panel, "auto", Which::Normal, 400, kBarHeight},
    {"skip bar", Draw::Panel, "skip", Which::Normal, 400, kBarHeight},
    {"save bar", Draw::Panel, "save", Which::Normal, 56, 600},
    {"quick config bar", Draw::Panel, "quick", Which::Normal, 232, 300},
    {"system bar", Draw::Panel, "system", Which::Normal, 224, kBarHeight},
    {"sound bar", Draw::Panel, "sound", Which::Normal, 480, kBarHeight},
    {"save and load tabs", Draw::Panel, "tabs", Which::Normal, 520, kTabHeight},
    {"config tabs", Draw::Panel, "tabs", Which::Normal, 520, kTabHeight},
    {"title save", Draw::Title, "セーブ", Which::Normal, 800, 48},
    {"title load", Draw::Title, "ロード", Which::Normal, 800, 48},
    {"title config", Draw::Title, "設定", Which::Normal, 800, 48},
    {"title pictures", Draw::Title, "ＣＧ", Which::Normal, 800, 48},
    {"title music", Draw::Title, "ＢＧＭ", Which::Normal, 800, 48},
    {"title scenes", Draw::Title, "シーン", Which::Normal, 800, 48},
    {"title events", Draw::Title, "イベント", Which::Normal, 800, 48},
    {"title characters", Draw::Title, "キャラクター", Which::Normal, 800, 48},
    {"scroll track", Draw::Track, "", Which::Normal, 48, 560 - kListTop, 0, -kListTop},
    {"thumb top", Draw::ThumbTop, "", Which::Normal, 48, 8, 0, 0, true},
    {"thumb middle", Draw::ThumbMiddle, "", Which::Normal, 48, 8, 0, 0, true},
    {"thumb bottom", Draw::ThumbBottom, "", Which::Normal, 48, 8, 0, 0, true},
    {"arrow up", Draw::Arrow, "up", Which::Normal, 32, 24},
    {"arrow up focused", Draw::Arrow, "up", Which::Focused, 32, 24},
    {"arrow down", Draw::Arrow, "down", Which::Normal, 32, 24},
    {"arrow down focused", Draw::Arrow, "down", Which::Focused, 32, 24},
    {"slider knob", Draw::Knob, "", Which::Normal, 12, 24, 6, 12},
    {"slider left", Draw::SliderArrow, "left", Which::Focused, 12, 16, 6, 8},
    {"slider right", Draw::SliderArrow, "right", Which::Focused, 12, 16, 6, 8},
    {"pin", Draw::Pin, "", Which::Normal, 28, 28},
    {"pin off", Draw::Pin, "", Which::Off, 28, 28},
    {"pin focused", Draw::Pin, "", Which::Focused, 28, 28},
    // The control bar's commands, then the other bars' own.
    {"hide", Draw::Button, "HIDE", Which::Normal, kSmallButtonW, kButtonH},
    {"hide focused", Draw::Button, "HIDE", Which::Focused, kSmallButtonW, kButtonH},
    {"voice", Draw::Button, "VOICE", Which::Normal, kSmallButtonW, kButtonH},
    {"voice focused", Draw::Button, "VOICE", Which::Focused, kSmallButtonW, kButtonH},
    {"back", Draw::Button, "BACK", Which::Normal, kSmallButtonW, kButtonH},
    {"back focused", Draw::Button, "BACK", Which::Focused, kSmallButtonW, kButtonH},
    {"backlog", Draw::Button, "LOG", Which::Normal, kSmallButtonW, kButtonH},
    {"backlog focused", Draw::Button, "LOG", Which::Focused, kSmallButtonW, kButtonH},
    {"auto", Draw::Button, "AUTO", Which::Normal, kSmallButtonW, kButtonH},
    {"auto focused", Draw::Button, "AUTO", Which::Focused, kSmallButtonW, kButtonH},
    {"skip", Draw::Button, "SKIP", Which::Normal, kSmallButtonW, kButtonH},
    {"skip focused", Draw::Button, "SKIP", Which::Focused, kSmallButtonW, kButtonH},
    {"next", Draw::Button, "NEXT", Which::Normal, kSmallButtonW, kButtonH},
    {"next focused", Draw::Button, "NEXT", Which::Focused, kSmallButtonW, kButtonH},
    {"save", Draw::Button, "SAVE", Which::Normal, kSmallButtonW, kButtonH},
    {"save focused", Draw::Button, "SAVE", Which::Focused, kSmallButtonW, kButtonH},
    {"load", Draw::Button, "LOAD", Which::Normal, kSmallButtonW, kButtonH},
    {"load focused", Draw::Button, "LOAD", Which::Focused, kSmallButtonW, kButtonH},
    {"config", Draw::Button, "CONFIG", Which::Normal, kSmallButtonW, kButtonH},
    {"config focused", Draw::Button, "CONFIG", Which::Focused, kSmallButtonW, kButtonH},
    {"stop", Draw::Button, "停止", Which::Normal, kButtonW, kButtonH},
    {"stop focused", Draw::Button, "停止", Which::Focused, kButtonW, kButtonH},
    {"full screen", Draw::Button, "全画面", Which::Selected, 56, 24},
    {"full screen off", Draw::Button, "全画面", Which::Off, 56, 24},
    {"full screen focused", Draw::Button, "全画面", Which::Focused, 56, 24},
    {"full window", Draw::Button, "最大化", Which::Selected, 56, 24},
    {"full window off", Draw::Button, "最大化", Which::Off, 56, 24},
    {"full window focused", Draw::Button, "最大化", Which::Focused, 56, 24},
    {"window", Draw::Button, "窓", Which::Selected, 56, 24},
    {"window off", Draw::Button, "窓", Which::Off, 56, 24},
    {"window focused", Draw::Button, "窓", Which::Focused, 56, 24},
    {"skip all", Draw::Button, "すべて", Which::Selected, 74, 24},
    {"skip all off", Draw::Button, "すべて", Which::Off, 74, 24},
    {"skip all focused", Draw::Button, "すべて", Which::Focused, 74, 24},
    {"skip read", Draw::Button, "既読のみ", Which::Selected, 72, 24},
    {"skip read off", Draw::Button, "既読のみ", Which::Off, 72, 24},
    {"skip read focused", Draw::Button, "既読のみ", Which::Focused, 72, 24},
    {"hide this bar", Draw::Check, "バーを隠す", Which::Normal, 120, 28},
    {"hide this bar off", Draw::Check, "バーを隠す", Which::Off, 120, 28},
    {"hide this bar focused", Draw::Check, "バーを隠す", Which::Focused, 120, 28},
    {"title", Draw::Button, "タイトル", Which::Normal, kButtonW, kButtonH},
    {"title focused", Draw::Button, "タイトル", Which::Focused, kButtonW, kButtonH},
    {"exit", Draw::Button, "終了", Which::Normal, kButtonW, kButtonH},
    {"exit focused", Draw::Button, "終了", Which::Focused, kButtonW, kButtonH},
    {"close", Draw::Button, "戻る", Which::Normal, kButtonW, kButtonH},
    {"close focused", Draw::Button, "戻る", Which::Focused, kButtonW, kButtonH},
    {"view", Draw::Button, "見る", Which::Normal, kButtonW, kButtonH},
    {"view focused", Draw::Button, "見る", Which::Focused, kButtonW, kButtonH},
    {"previous", Draw::Button, "前へ", Which::Normal, kButtonW, kButtonH},
    {"previous focused", Draw::Button, "前へ", Which::Focused, kButtonW, kButtonH},
    {"play", Draw::Button, "再生", Which::Normal, kButtonW, kButtonH},
    {"play focused", Draw::Button, "再生", Which::Focused, kButtonW, kButtonH},
    {"next item", Draw::Button, "次へ", Which::Normal, kButtonW, kButtonH},
    {"next item focused", Draw::Button, "次へ", Which::Focused, kButtonW, kButtonH},
    {"page 1", Draw::Button, "１", Which::Normal, 40, kButtonH},
    {"page 1 focused", Draw::Button, "１", Which::Focused, 40, kButtonH},
    {"page 2", Draw::Button, "２", Which::Normal, 40, kButtonH},
    {"page 2 focused", Draw::Button, "２", Which::Focused, 40, kButtonH},
    {"page 3", Draw::Button, "３", Which::Normal, 40, kButtonH},
    {"page 3 focused", Draw::Button, "３", Which::Focused, 40, kButtonH},
    {"page 4", Draw::Button, "４", Which::Normal, 40, kButtonH},
    {"page 4 focused", Draw::Button, "４", Which::Focused, 40, kButtonH},
    {"page 5", Draw::Button, "５", Which::Normal, 40, kButtonH},
    {"page 5 focused", Draw::Button, "５", Which::Focused, 40, kButtonH},
    {"move", Draw::Button, "移動", Which::Selected, kButtonW, kButtonH},
    {"move off", Draw::Button, "移動", Which::Off, kButtonW, kButtonH},
    {"move focused", Draw::Button, "移動", Which::Focused, kButtonW, kButtonH},
    {"delete", Draw::Button, "削除", Which::Selected, kButtonW, kButtonH},
    {"delete off", Draw::Button, "削除", Which::Off, kButtonW, kButtonH},
    {"delete focused", Draw::Button, "削除", Which::Focused, kButtonW, kButtonH},
    {"comment", Draw::Button, "コメント", Which::Selected, kButtonW, kButtonH},
    {"comment off", Draw::Button, "コメント", Which::Off, kButtonW, kButtonH},
    {"comment focused", Draw::Button, "コメント", Which::Focused, kButtonW, kButtonH},
    {"display", Draw::Button, "表示", Which::Normal, kButtonW, kButtonH},
    {"display focused", Draw::Button, "表示", Which::Focused, kButtonW, kButtonH},
    {"text", Draw::Button, "文章", Which::Normal, kButtonW, kButtonH},
    {"text focused", Draw::Button, "文章", Which::Focused, kButtonW, kButtonH},
    {"sound", Draw::Button, "音声", Which::Normal, kButtonW, kButtonH},
    {"sound focused", Draw::Button, "音声", Which::Focused, kButtonW, kButtonH},
    {"operation", Draw::Button, "操作", Which::Normal, kButtonW, kButtonH},
    {"operation focused", Draw::Button, "操作", Which::Focused, kButtonW, kButtonH},
    {"defaults", Draw::Button, "初期値に戻す", Which::Normal, 120, kButtonH},
    {"defaults focused", Draw::Button, "初期値に戻す", Which::Focused, 120, kButtonH},
    // The bars of play in the colours of the night (the record Night.dat).
    {"control bar night", Draw::Panel, "control", Which::Night, 512, kBarHeight},
    {"auto bar night", Draw::Panel, "auto", Which::Night, 400, kBarHeight},
    {"skip bar night", Draw::Panel, "skip", Which::Night, 400, kBarHeight},
    {"save bar night", Draw::Panel, "save", Which::Night, 56, 600},
    {"quick config bar night", Draw::Panel, "quick", Which::Night, 232, 300},
};
// clang-format on

// --- Drawing --------------------------------------------------------------------

struct Fonts {
    // The Latin labels of the control bar are set smaller than the others.
    GlyphFont latin, labels, titles;
};

bool IsLatin(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

const Look& LookOf(Which which) {
    switch (which) {
        case Which::Normal: return kNormal;
        case Which::Off: return kOff;
        case Which::Focused: return kFocused;
        case Which::Selected: return kSelected;
        case Which::Night: break;
    }
    return kNormal;
}

// The ground of a bar, its rim on the side that faces the screen, and what
// stands printed on it at the places of tables.txt.
void DrawPanel(CMemorySurface& s, const Fonts& f, const Cell& c, int32_t left, int32_t top) {
    const bool night = c.look == Which::Night;
    const Pixel32 ground = night ? kNightPanel : kBarPanel;
    const Pixel32 rim = night ? kNightRim : kPanelRim;
    Fill(s, left, top, c.w, c.h, ground);
    const std::string_view which = c.label;
    if (which == "save") {
        Fill(s, left, top, 1, c.h, rim);
        Fill(s, left + 1, top, 1, c.h, kPanelLine);
        // The name, standing letter below letter where the slots leave room.
        const char* letters[] = {"Ｓ", "Ａ", "Ｖ", "Ｅ"};
        for (int i = 0; i < 4; ++i) Centred(s, f.labels, left, top + 268 + i * 18, c.w, 16, letters[i], kGold);
        return;
    }
    if (which == "quick") {
        // Drawn opaque over the scene, as the bar is.
        Fill(s, left, top, c.w, c.h, ground | 0xFF000000);
        Fill(s, left, top, c.w, 1, rim);
        Fill(s, left + c.w - 1, top, 1, c.h, rim);
        f.labels.Draw(s, left + 10, top + 10, "クイック設定", kGold);
        // While the bar has not opened yet a few pixels of its right edge
        // show at the screen's edge: a grip to reach for.
        for (int32_t i = 0; i < 3; ++i) Triangle(s, left + c.w - 9, top + 130 + 14 * i, 8, 12, 6, 2, kGold);
        Fill(s, left + 10, top + 28, c.w - 20, 1, kPanelLine);
        f.labels.Draw(s, left + 10, top + 41, "画面", kWhite);
        f.labels.Draw(s, left + 10, top + 73, "スキップ", kWhite);
        const struct {
            const char* label;
            int32_t y, maximum, every;
        } sliders[] = {{"文字速度", 116, 32, 8}, {"窓の濃さ", 152, 32, 8}, {"音声待ち", 188, 20, 5}, {"音量", 224, 32, 8}};
        for (const auto& row : sliders) {
            f.labels.Draw(s, left + 10, top + row.y - 7, row.label, kWhite);
            Groove(s, left + 92, top + row.y, 120, row.maximum, row.every);
        }
        return;
    }
    // The strips along the bottom edge and the tabs under the list.
    Fill(s, left, top, c.w, 1, rim);
    Fill(s, left, top + 1, c.w, 1, kPanelLine);
    if (which == "auto" || which == "skip") {
        f.labels.Draw(s, left + 124, top + 15, "速さ", kWhite);
        Groove(s, left + 170, top + 22, 160, which == "auto" ? 32 : 8, which == "auto" ? 8 : 1);
        f.labels.Draw(s, left + 342, top + 15, which == "auto" ? "オート" : "スキップ", kGold);
    }
}

void DrawButton(CMemorySurface& s, const Fonts& f, const Cell& c, int32_t left, int32_t top) {
    const Look& look = LookOf(c.look);
    Box(s, left, top, c.w, c.h, 5, look.fill, look.border);
    // A lighter upper half gives the face a little depth.
    for (int32_t y = 1; y < c.h / 2; ++y) {
        for (int32_t x = 1; x < c.w - 1; ++x) {
            if (InRoundRect(x, y, c.w, c.h, 5) && s.GetPixel(left + x, top + y) == look.fill) {
                GlyphFont::Blend(s, left + x, top + y, kWhite, 24);
            }
        }
    }
    Centred(s, IsLatin(c.label) ? f.latin : f.labels, left, top, c.w, c.h, c.label, look.label);
}

void DrawCheck(CMemorySurface& s, const Fonts& f, const Cell& c, int32_t left, int32_t top) {
    const Look& look = LookOf(c.look == Which::Off ? Which::Off : c.look == Which::Focused ? Which::Focused : Which::Normal);
    Box(s, left, top, c.w, c.h, 5, look.fill, look.border);
    Box(s, left + 6, top + 7, 14, 14, 2, kInset, look.border);
    if (c.look != Which::Off) {
        for (int32_t i = 0; i < 4; ++i) Fill(s, left + 9 + i, top + 13 + i, 2, 2, kGold);
        for (int32_t i = 0; i < 7; ++i) Fill(s, left + 12 + i, top + 16 - i, 2, 2, kGold);
    }
    f.labels.Draw(s, left + 26, top + (c.h - f.labels.Height()) / 2, c.label, look.label);
}

void DrawPin(CMemorySurface& s, const Cell& c, int32_t left, int32_t top) {
    const Look& look = LookOf(c.look);
    Box(s, left, top, c.w, c.h, 5, look.fill, look.border);
    const Pixel32 head = c.look == Which::Off ? 0xFF8090A8 : kGold;
    // A pushpin: a round head, a collar, and the needle below.
    for (int32_t y = -6; y <= 6; ++y) {
        for (int32_t x = -6; x <= 6; ++x) {
            if (x * x + y * y <= 30) s.SetPixel(left + 14 + x, top + 10 + y, head);
        }
    }
    Fill(s, left + 9, top + 15, 11, 2, head);
    Fill(s, left + 13, top + 17, 2, 7, 0xFFD0D8E8);
    if (c.look == Which::Off) Fill(s, left + 6, top + 22, 16, 1, look.border);
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c, int32_t left, int32_t top) {
    switch (c.draw) {
        case Draw::Panel: DrawPanel(s, f, c, left, top); break;
        case Draw::Button: DrawButton(s, f, c, left, top); break;
        case Draw::Check: DrawCheck(s, f, c, left, top); break;
        case Draw::Pin: DrawPin(s, c, left, top); break;
        case Draw::Arrow: {
            const Look& look = LookOf(c.look);
            Box(s, left, top, c.w, c.h, 5, look.fill, look.border);
            Triangle(s, left, top, c.w, c.h, 9, std::string_view(c.label) == "up" ? -1 : 1,
                     c.look == Which::Focused ? kGold : kWhite);
            break;
        }
        case Draw::Knob:
            Box(s, left, top, c.w, c.h, 3, 0xFFE8EEFA, 0xFF304070);
            Fill(s, left + 5, top + 6, 2, 12, 0xFF8CA8E0);
            break;
        case Draw::SliderArrow:
            Triangle(s, left, top, c.w, c.h, 10, std::string_view(c.label) == "left" ? -2 : 2, kGold);
            break;
        case Draw::Track:
            Fill(s, left, top, c.w, c.h, 0xA0101C34);
            Fill(s, left, top, 1, c.h, kPanelRim);
            Box(s, left + 20, top + 4, 8, c.h - 8, 3, kInset, kPanelLine);
            break;
        case Draw::ThumbTop:
            // The upper half of a rounded cap; the piece cuts off the rest.
            Box(s, left + 12, top, 24, 16, 6, 0xFF5C88D8, 0xFFD8E4FF);
            break;
        case Draw::ThumbMiddle:
            Fill(s, left + 12, top, 1, c.h, 0xFFD8E4FF);
            Fill(s, left + 13, top, 22, c.h, 0xFF5C88D8);
            Fill(s, left + 35, top, 1, c.h, 0xFFD8E4FF);
            Fill(s, left + 20, top + 3, 8, 1, 0xFF8CB0F0);
            break;
        case Draw::ThumbBottom:
            // The lower half of the cap.
            Box(s, left + 12, top - 8, 24, 16, 6, 0xFF5C88D8, 0xFFD8E4FF);
            break;
        case Draw::Title:
            Fill(s, left, top, c.w, c.h, kBarPanel);
            Fill(s, left, top + c.h - 2, c.w, 1, kPanelLine);
            Fill(s, left, top + c.h - 1, c.w, 1, kPanelRim);
            Fill(s, left + 16, top + 12, 4, 24, kGold);
            f.titles.Draw(s, left + 30, top + (c.h - f.titles.Height()) / 2, c.label, kWhite);
            break;
    }
}

int DrawSheet(const char* latinFont, const char* labelFont, const char* titleFont, const char* output) {
    Fonts fonts;
    if (!LoadFonts("vemra-demo-system-bars", {{&fonts.latin, latinFont}, {&fonts.labels, labelFont}, {&fonts.titles, titleFont}})) return 1;
    return WriteCellSheet("vemra-demo-system-bars", output, SizesOf(kCells),
                          [&](CMemorySurface& piece, size_t i) { DrawCell(piece, fonts, kCells[i], 0, 0); });
}

// --- The sheet's source ---------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    std::printf("image \"SystemBars.png\"     # %d: the bars, drawn by system_bars_picture.cpp\n\n", image);
    std::vector<PatternCell> cells;
    for (const Cell& c : kCells) cells.push_back(PatternCell{c.name, {c.w, c.h}, -c.originX, -c.originY, !c.copied});
    PrintCellRows(image, firstPattern, firstRow, cells, 24);
    return 0;
}


}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (SpriteArguments(argc, argv, a, b, c)) return PrintSprite(a, b, c);
    if (RowArgument(argc, argv, "--rows", a)) return PrintRowNames(a, kCells);
    if (argc == 5 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3], argv[4]);
    std::fputs(
        "Usage: vemra-demo-system-bars LATIN.fnt LABELS.fnt TITLES.fnt OUTPUT.png\n"
        "       vemra-demo-system-bars --sprite IMAGE PATTERN ROW\n"
        "       vemra-demo-system-bars --rows ROW\n",
        stderr);
    return 2;
}
