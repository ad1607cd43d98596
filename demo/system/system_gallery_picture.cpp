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
constexpr Pixel32 kScene = 0xFFE0A0C8;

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
        // Over nothing, the glyph's own colour at its coverage.
        if ((d >> 24) == 0) {
            s.SetPixel(x, y, (coverage * ((colour >> 24) & 0xFF) / 255) << 24 | (colour & 0x00FFFFFF));
            return;
        }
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
    GlyphFont large, small;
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

// --- The sheet's cells ------------------------------------------------------------

enum class Draw { TabStrip, Tab, Placeholder, Frame, MusicCell, EventCell, Arrow, Badge, Digit };
enum class Which { Normal, Off, Focused };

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

struct Placed {
    int32_t x = 0, y = 0;
};
constexpr int32_t kSheetWidth = 1024;
constexpr int32_t kGap = 2;

struct Box2 {
    int32_t w, h;
};

// Shelves, tallest first, two pixels apart.
std::vector<Placed> Shelve(const std::vector<Box2>& boxes, int32_t& sheetHeight) {
    const size_t n = boxes.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].h > boxes[b].h; });
    std::vector<Placed> at(n);
    int32_t x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        if (x + boxes[i].w > kSheetWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        at[i] = {x, y};
        x += boxes[i].w + kGap;
        shelf = std::max(shelf, boxes[i].h);
    }
    sheetHeight = y + shelf;
    return at;
}

std::vector<Box2> CellBoxes() {
    std::vector<Box2> boxes;
    for (const Cell& c : kCells) boxes.push_back({c.w, c.h});
    return boxes;
}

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

const Look& LookOf(Which which) {
    switch (which) {
        case Which::Normal: return kNormal;
        case Which::Off: return kOff;
        case Which::Focused: return kFocused;
    }
    return kNormal;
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

void Copy(CMemorySurface& to, CMemorySurface& from, Placed at) {
    for (int32_t y = 0; y < from.GetHeight(); ++y) {
        for (int32_t x = 0; x < from.GetWidth(); ++x) to.SetPixel(at.x + x, at.y + y, from.GetPixel(x, y));
    }
}

// The engine's paths are Windows-style.
std::string EnginePath(std::string path) {
    for (char& ch : path) {
        if (ch == '/') ch = '\\';
    }
    return path;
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
    if (!fonts.large.Load(largeFont) || !fonts.small.Load(smallFont)) {
        std::fprintf(stderr, "vemra-demo-system-gallery: cannot read the glyph fonts\n");
        return 1;
    }
    int32_t height = 0;
    const std::vector<Placed> at = Shelve(CellBoxes(), height);
    CMemorySurface sheet;
    if (!sheet.Create(kSheetWidth, height, SurfaceKind::Texture)) return 1;
    sheet.Clear(Pixel32{0x00000000u});
    for (size_t i = 0; i < std::size(kCells); ++i) {
        const Cell& c = kCells[i];
        CMemorySurface piece;
        if (!piece.Create(c.w, c.h, SurfaceKind::Texture)) return 1;
        piece.Clear(Pixel32{0x00000000u});
        DrawCell(piece, fonts, c);
        Copy(sheet, piece, at[i]);
    }
    const std::vector<Label> labels = Labels(&fonts);
    std::vector<Box2> boxes;
    for (const Label& l : labels) boxes.push_back({l.w, l.h});
    int32_t labelsHeight = 0;
    const std::vector<Placed> labelAt = Shelve(boxes, labelsHeight);
    CMemorySurface labelSheet;
    if (!labelSheet.Create(kSheetWidth, labelsHeight, SurfaceKind::Texture)) return 1;
    labelSheet.Clear(Pixel32{0x00000000u});
    for (size_t i = 0; i < labels.size(); ++i) {
        CMemorySurface piece;
        if (!piece.Create(labels[i].w, labels[i].h, SurfaceKind::Texture)) return 1;
        piece.Clear(Pixel32{0x00000000u});
        DrawLabel(piece, fonts, labels[i]);
        Copy(labelSheet, piece, labelAt[i]);
    }
    const std::string out = folder;
    if (!sheet.SavePNG(EnginePath(out + "/SystemGallery.png"), true) ||
        !labelSheet.SavePNG(EnginePath(out + "/GalleryLabels.png"), true) || !WriteSets(out, labels, labelAt)) {
        std::fprintf(stderr, "vemra-demo-system-gallery: cannot write into %s\n", folder);
        return 1;
    }
    return 0;
}

// --- The sheet's source -------------------------------------------------------------

int PrintSprite(int32_t image, int32_t firstPattern, int32_t firstRow) {
    int32_t height = 0;
    const std::vector<Placed> at = Shelve(CellBoxes(), height);
    const int32_t n = static_cast<int32_t>(std::size(kCells));
    std::printf("# --- The gallery: its tabs, cells, arrows, badge and digits, cut from\n");
    std::printf("# SystemGallery.png (image %d), which system_gallery_picture.cpp draws.\n", image);
    std::printf("# Patterns %d to %d, animation rows %d to %d; GalleryBarLayout, GalleryCellRows,\n", firstPattern,
                firstPattern + n - 1, firstRow, firstRow + n - 1);
    std::printf("# CharaArrowRows, PlayListBadgeRow, PlayListDigitRows and the tab rows 80 to 84\n");
    std::printf("# of tables.txt name these rows. (vemra-demo-system-gallery --sprite %d %d %d)\n", image,
                firstPattern, firstRow);
    std::printf("image \"SystemGallery.png\"  # %d: drawn by system_gallery_picture.cpp\n\n", image);
    for (int32_t i = 0; i < n; ++i) {
        const Cell& c = kCells[i];
        const Placed p = at[static_cast<size_t>(i)];
        std::printf("pattern                     # %d: %s\n", firstPattern + i, c.name);
        std::printf("  size %d %d\n", c.w, c.h);
        std::printf("  hit %d %d %d %d\n", -c.ox, -c.oy, c.w - c.ox, c.h - c.oy);
        std::printf("  part %d dst %d %d %d %d src %d %d %d %d mode blend\n", image, -c.ox, -c.oy, c.w - c.ox,
                    c.h - c.oy, p.x, p.y, p.x + c.w, p.y + c.h);
    }
    std::printf("\n");
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = std::string("\"") + kCells[i].name + "\"";
        std::printf("animation %-26s# %d\n  frame 0 %d\n", name.c_str(), firstRow + i, firstPattern + i);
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
    if (argc == 4 && argv[1][0] != '-') return DrawAll(argv[1], argv[2], argv[3]);
    std::fputs(
        "Usage: vemra-demo-system-gallery LARGE.fnt SMALL.fnt OUTPUT_FOLDER\n"
        "       vemra-demo-system-gallery --sprite IMAGE PATTERN ROW\n",
        stderr);
    return 2;
}
