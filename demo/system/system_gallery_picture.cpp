// Draws the sample game's gallery pictures: SystemGallery.png, an image of
// the system sprite sheet of its own (the tab strip and the five mode tabs
// in their normal, off and focused looks, the picture and scene cells' locked
// placeholders and frames, the music and event cells, the character viewer's
// arrows, the play list's badge and its digits), and GalleryLabels.png with
// the sprite sets' sources that cut it: the music titles in their normal and
// playing looks, the event titles, the characters' icons and the character
// viewer's labels. The labels are set in two glyph fonts that vemra-gfont
// renders from the installed Japanese face.
//
// The cells and the order of their rows are one table (kCells); the same
// program prints the sheet's source lines for them, so that the picture and
// demo/system/System.sprite.txt cannot disagree:
//
//   vemra-demo-system-gallery LARGE.fnt SMALL.fnt OUTPUT_FOLDER
//   vemra-demo-system-gallery --sprite IMAGE PATTERN ROW
//       the patterns and animation rows, numbered from those of the sheet
//       that come before them (System.sprite.txt's last block)

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

constexpr Pixel32 kScene = 0xFFE0A0C8;

struct Fonts {
    GlyphFont large{GlyphFont::OverClear::OwnColour}, small{GlyphFont::OverClear::OwnColour};
};

// --- The sheet's cells ------------------------------------------------------------

enum class Draw { TabStrip, Tab, Placeholder, Frame, MusicCell, EventCell, Arrow, Badge, Digit };

struct Cell {
    const char* name;
    Draw draw;
    const char* label;
    Which look;
    int32_t w, h;
    // Where the pattern's origin lies inside the cell.
    int32_t ox = 0, oy = 0;
};

// The picture and scene cells' size; their frames stand 4 pixels around it.
constexpr int32_t kThumbW = 160, kThumbH = 120, kFrame = 4;
constexpr int32_t kTabW = 96, kTabH = 36;

// clang-format off
const Cell kCells[] = {
    {"gallery tabs", Draw::TabStrip, "", Which::Normal, 520, 96},
    {"tab pictures", Draw::Tab, "ＣＧ", Which::Normal, kTabW, kTabH},
    {"tab pictures off", Draw::Tab, "ＣＧ", Which::Off, kTabW, kTabH},
    {"tab pictures focused", Draw::Tab, "ＣＧ", Which::Focused, kTabW, kTabH},
    {"tab music", Draw::Tab, "音楽", Which::Normal, kTabW, kTabH},
    {"tab music off", Draw::Tab, "音楽", Which::Off, kTabW, kTabH},
    {"tab music focused", Draw::Tab, "音楽", Which::Focused, kTabW, kTabH},
    {"tab scenes", Draw::Tab, "シーン", Which::Normal, kTabW, kTabH},
    {"tab scenes off", Draw::Tab, "シーン", Which::Off, kTabW, kTabH},
    {"tab scenes focused", Draw::Tab, "シーン", Which::Focused, kTabW, kTabH},
    {"tab events", Draw::Tab, "イベント", Which::Normal, kTabW, kTabH},
    {"tab events off", Draw::Tab, "イベント", Which::Off, kTabW, kTabH},
    {"tab events focused", Draw::Tab, "イベント", Which::Focused, kTabW, kTabH},
    {"tab characters", Draw::Tab, "キャラ", Which::Normal, kTabW, kTabH},
    {"tab characters off", Draw::Tab, "キャラ", Which::Off, kTabW, kTabH},
    {"tab characters focused", Draw::Tab, "キャラ", Which::Focused, kTabW, kTabH},
    {"picture locked", Draw::Placeholder, "？", Which::Normal, kThumbW, kThumbH},
    {"picture frame", Draw::Frame, "", Which::Normal, kThumbW + 2 * kFrame, kThumbH + 2 * kFrame, kFrame, kFrame},
    {"scene locked", Draw::Placeholder, "？", Which::Off, kThumbW, kThumbH},
    {"scene frame", Draw::Frame, "", Which::Off, kThumbW + 2 * kFrame, kThumbH + 2 * kFrame, kFrame, kFrame},
    {"music cell", Draw::MusicCell, "", Which::Normal, 320, 52},
    {"event cell", Draw::EventCell, "", Which::Normal, 360, 72},
    {"arrow left", Draw::Arrow, "", Which::Normal, 32, 32},
    {"arrow right", Draw::Arrow, "", Which::Off, 32, 32},  // the off look points right
    {"play list badge", Draw::Badge, "", Which::Normal, 30, 30, 15, 15},
    {"digit 0", Draw::Digit, "0", Which::Normal, 12, 18, 6, 9},
    {"digit 1", Draw::Digit, "1", Which::Normal, 12, 18, 6, 9},
    {"digit 2", Draw::Digit, "2", Which::Normal, 12, 18, 6, 9},
    {"digit 3", Draw::Digit, "3", Which::Normal, 12, 18, 6, 9},
    {"digit 4", Draw::Digit, "4", Which::Normal, 12, 18, 6, 9},
    {"digit 5", Draw::Digit, "5", Which::Normal, 12, 18, 6, 9},
    {"digit 6", Draw::Digit, "6", Which::Normal, 12, 18, 6, 9},
    {"digit 7", Draw::Digit, "7", Which::Normal, 12, 18, 6, 9},
    {"digit 8", Draw::Digit, "8", Which::Normal, 12, 18, 6, 9},
    {"digit 9", Draw::Digit, "9", Which::Normal, 12, 18, 6, 9},
};
// clang-format on

// --- The gallery's own sprite sets ---------------------------------------------------

enum class LabelKind { Title, PlayingTitle, Icon, Selector };

// One sprite set of GalleryLabels.png: row i shows labels[i]. Titles and
// icons stand centred on their point, the selectors' labels from their
// top-left corner.
struct LabelSet {
    const char* file;
    LabelKind kind;
    std::vector<const char*> labels;
};

// clang-format off
const LabelSet kSets[] = {
    {"GalleryMusic", LabelKind::Title, {"テーマ", "テーマ（夜）"}},
    {"GalleryMusicOn", LabelKind::PlayingTitle, {"♪ テーマ", "♪ テーマ（夜）"}},
    {"GalleryEvent", LabelKind::Title, {"海辺の午後"}},
    {"GalleryIcon", LabelKind::Icon, {"主", "ヒ", "友"}},
    {"GalleryCostume", LabelKind::Selector, {"衣装　制服", "衣装　私服"}},
    {"GalleryChara", LabelKind::Selector, {"人物　ヒロイン", "人物　友人"}},
    {"GalleryPlace", LabelKind::Selector, {"位置　中央", "位置　左", "位置　右"}},
    {"GalleryPose", LabelKind::Selector, {"ポーズ　立ち姿"}},
    {"GallerySet", LabelKind::Selector, {"セット　表情"}},
    {"GalleryBack", LabelKind::Selector, {"背景　昼の野原", "背景　夕暮れ"}},
    {"GalleryFace", LabelKind::Selector, {"表情　通常", "表情　笑顔"}},
};
// clang-format on

constexpr int32_t kSelectorW = 176, kSelectorH = 32, kIconSize = 44;

// A title's width is measured in the font, so the labels' layout needs it.
struct Label {
    const LabelSet* set;
    const char* text;
    int32_t w, h;
};

std::vector<Label> Labels(const Fonts* fonts) {
    std::vector<Label> out;
    for (const LabelSet& set : kSets) {
        for (const char* text : set.labels) {
            int32_t w = kSelectorW, h = kSelectorH;
            if (set.kind == LabelKind::Icon) {
                w = h = kIconSize;
            } else if (set.kind != LabelKind::Selector) {
                w = (fonts ? fonts->large.Measure(text) : 0) + 8;
                h = 28;
            }
            out.push_back({&set, text, w, h});
        }
    }
    return out;
}

// A triangle pointing left (or right) inside the cell, with a light rim.
void DrawArrow(CMemorySurface& s, const Cell& c, bool right) {
    const int32_t m = c.h / 2;
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            const int32_t ax = right ? x : c.w - 1 - x;
            const int32_t reach = 4 + (c.w - 8) * (m - std::abs(y - m)) / m;
            if (ax < 4 || ax > reach || y < 3 || y > c.h - 4) continue;
            const bool edge = ax == 4 || ax >= reach - 1 || std::abs(y - m) >= m - 4;
            s.SetPixel(x, y, edge ? kPanelRim : kNormal.fill);
        }
    }
}

void DrawCell(CMemorySurface& s, const Fonts& f, const Cell& c) {
    const Look& look = LookOf(c.look);
    switch (c.draw) {
        case Draw::TabStrip:
            // The tabs stand below the title's band (the music's banner
            // passes through it), over a line; the rest is clear.
            Fill(s, 0, c.h - 3, c.w, 2, kPanelLine);
            break;
        case Draw::Tab:
            Box(s, 0, 0, c.w, c.h, 6, look.fill, look.border, c.look == Which::Focused ? 2 : 1);
            Centred(s, f.small, 0, 0, c.w, c.h, c.label, look.label);
            break;
        case Draw::Placeholder:
            Box(s, 0, 0, c.w, c.h, 4, 0xFF141C2C, c.look == Which::Normal ? kPanelRim : kScene);
            for (int32_t y = 8; y < c.h - 8; y += 8) Fill(s, 8, y, c.w - 16, 1, 0x30A0B8F0);
            Centred(s, f.large, 0, 0, c.w, c.h, c.label, 0xFF6878A0);
            break;
        case Draw::Frame:
            Box(s, 0, 0, c.w, c.h, 6, 0xFF182848, c.look == Which::Normal ? kGold : kScene, 2);
            break;
        case Draw::MusicCell:
            Box(s, 0, 0, c.w, c.h, 8, kPanel, kPanelRim);
            Box(s, 1, 1, c.w - 2, c.h - 2, 7, 0, kPanelLine);
            Fill(s, 14, 14, 4, c.h - 28, kGold);
            break;
        case Draw::EventCell:
            Box(s, 0, 0, c.w, c.h, 8, kPanel, kPanelRim);
            Box(s, 1, 1, c.w - 2, c.h - 2, 7, 0, kPanelLine);
            Box(s, 16, 9, 48, 48, 24, 0, kPanelLine);
            break;
        case Draw::Arrow: DrawArrow(s, c, c.look == Which::Off); break;
        case Draw::Badge:
            Box(s, 0, 0, c.w, c.h, c.w / 2, 0xFFC04830, kGold, 2);
            break;
        case Draw::Digit: Centred(s, f.small, 0, 0, c.w, c.h, c.label, kWhite); break;
    }
}

void DrawLabel(CMemorySurface& s, const Fonts& f, const Label& l) {
    switch (l.set->kind) {
        case LabelKind::Title: Centred(s, f.large, 0, 0, l.w, l.h, l.text, kWhite); break;
        case LabelKind::PlayingTitle: Centred(s, f.large, 0, 0, l.w, l.h, l.text, kGold); break;
        case LabelKind::Icon:
            Box(s, 0, 0, l.w, l.h, l.w / 2, 0xFF3C6CC0, kWhite, 2);
            Centred(s, f.large, 0, 0, l.w, l.h, l.text, kWhite);
            break;
        case LabelKind::Selector:
            Box(s, 0, 0, l.w, l.h, 6, kPanel, kPanelRim);
            f.small.Draw(s, 10, (l.h - f.small.Height()) / 2, l.text, kWhite);
            break;
    }
}

bool WriteSets(const std::string& folder, const std::vector<Label>& labels, const std::vector<Placed>& at) {
    size_t next = 0;
    for (const LabelSet& set : kSets) {
        std::ofstream out(folder + "/" + set.file + ".sprite.txt");
        out << "# Made by system_gallery_picture.cpp: one row per label.\nimage \"GalleryLabels.png\"\n\n";
        for (size_t i = 0; i < set.labels.size(); ++i, ++next) {
            const Label& l = labels[next];
            const bool centred = set.kind != LabelKind::Selector;
            const int32_t ox = centred ? l.w / 2 : 0, oy = centred ? l.h / 2 : 0;
            out << "pattern  # " << i << "\n  size " << l.w << ' ' << l.h << "\n  hit " << -ox << ' ' << -oy << ' '
                << l.w - ox << ' ' << l.h - oy << "\n  part 0 dst " << -ox << ' ' << -oy << ' ' << l.w - ox << ' '
                << l.h - oy << " src " << at[next].x << ' ' << at[next].y << ' ' << at[next].x + l.w << ' '
                << at[next].y + l.h << " mode blend\n";
        }
        out << '\n';
        for (size_t i = 0; i < set.labels.size(); ++i) {
            out << "animation \"" << set.file << ' ' << i << "\"  # " << i << "\n  frame 0 " << i << '\n';
        }
        if (!out) return false;
    }
    return true;
}

int DrawAll(const char* largeFont, const char* smallFont, const char* folder) {
    Fonts fonts;
    if (!LoadFonts("vemra-demo-system-gallery", {{&fonts.large, largeFont}, {&fonts.small, smallFont}})) return 1;
    CMemorySurface sheet;
    if (!DrawCells(sheet, SizesOf(kCells), [&](CMemorySurface& piece, size_t i) { DrawCell(piece, fonts, kCells[i]); })) {
        return 1;
    }
    const std::vector<Label> labels = Labels(&fonts);
    const std::vector<CellSize> labelSizes = SizesOf(labels);
    CMemorySurface labelSheet;
    if (!DrawCells(labelSheet, labelSizes, [&](CMemorySurface& piece, size_t i) { DrawLabel(piece, fonts, labels[i]); })) {
        return 1;
    }
    int32_t labelsHeight = 0;
    const std::vector<Placed> labelAt = Shelve(labelSizes, labelsHeight);
    const std::string out = folder;
    if (!SavePng(sheet, out + "/SystemGallery.png") || !SavePng(labelSheet, out + "/GalleryLabels.png") ||
        !WriteSets(out, labels, labelAt)) {
        std::fprintf(stderr, "vemra-demo-system-gallery: cannot write into %s\n", folder);
        return 1;
    }
    return 0;
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    const int32_t n = static_cast<int32_t>(std::size(kCells));
    std::printf("# --- The gallery: its tabs, cells, arrows, badge and digits, cut from\n");
    std::printf("# SystemGallery.png (image %d), which system_gallery_picture.cpp draws.\n", image);
    std::printf("# Patterns %d to %d, animation rows %d to %d; GalleryBarLayout, GalleryCellRows,\n", firstPattern,
                firstPattern + n - 1, firstRow, firstRow + n - 1);
    std::printf("# CharaArrowRows, PlayListBadgeRow, PlayListDigitRows and the tab rows 80 to 84\n");
    std::printf("# of tables.txt name these rows. (vemra-demo-system-gallery --sprite %d %d %d)\n", image,
                firstPattern, firstRow);
    std::printf("image \"SystemGallery.png\"  # %d: drawn by system_gallery_picture.cpp\n\n", image);
    std::vector<PatternCell> cells;
    for (const Cell& c : kCells) cells.push_back({c.name, {c.w, c.h}, -c.ox, -c.oy});
    PrintCellRows(image, firstPattern, firstRow, cells, 26);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t a = 0, b = 0, c = 0;
    if (SpriteArguments(argc, argv, a, b, c)) return PrintSprite(a, b, c);
    if (argc == 4 && argv[1][0] != '-') return DrawAll(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-system-gallery LARGE.fnt SMALL.fnt OUTPUT_FOLDER\n"
        "       vemra-demo-system-gallery --sprite IMAGE PATTERN ROW\n",
        stderr);
    return 2;
}
