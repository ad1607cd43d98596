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

#include <cstdio>
#include <vector>

#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

struct Fonts {
    GlyphFont questions, buttons;
};

// --- The cells --------------------------------------------------------------------

enum class Draw { Window, Button, Check, CheckRing, MessageBox };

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
    Box(s, 4, top, box, box, 3, kInset, look.border);
    if (checked) CheckMark(s, 4, top);
    f.buttons.Draw(s, box + 14, (c.h - f.buttons.Height()) / 2, c.label, checked ? kWhite : look.label);
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c) {
    switch (c.draw) {
        case Draw::Window: DrawWindow(s, f, c); break;
        case Draw::Button: DrawButton(s, f, c); break;
        case Draw::Check: DrawCheck(s, f, c); break;
        case Draw::CheckRing: FocusRing(s, 0, 0, c.w, c.h); break;
        case Draw::MessageBox: Panel(s, c); break;
    }
}

int DrawSheet(const char* questionFont, const char* buttonFont, const char* output) {
    Fonts fonts;
    if (!LoadFonts("vemra-demo-system-confirm", {{&fonts.questions, questionFont}, {&fonts.buttons, buttonFont}})) return 1;
    return WriteCellSheet("vemra-demo-system-confirm", output, SizesOf(kCells),
                          [&](CMemorySurface& piece, size_t i) { DrawCell(piece, fonts, kCells[i]); });
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    std::printf("image \"SystemConfirm.png\"  # %d: drawn by system_confirm_picture.cpp\n\n", image);
    std::vector<PatternCell> cells;
    for (const Cell& c : kCells) cells.push_back(PatternCell{c.name, {c.w, c.h}});
    PrintCellRows(image, firstPattern, firstRow, cells, 24);
    return 0;
}


}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (SpriteArguments(argc, argv, a, b, c)) return PrintSprite(a, b, c);
    if (RowArgument(argc, argv, "--rows", a)) return PrintRowNames(a, kCells);
    if (argc == 4 && argv[1][0] != '-') return DrawSheet(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-system-confirm QUESTIONS.fnt BUTTONS.fnt OUTPUT.png\n"
        "       vemra-demo-system-confirm --sprite IMAGE PATTERN ROW\n"
        "       vemra-demo-system-confirm --rows ROW\n",
        stderr);
    return 2;
}
