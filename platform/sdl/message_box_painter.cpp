/*
 * Turns a message into the pixel image of a dialog box: fontconfig names a font file, FreeType
 * renders its glyphs, and their coverage is blended into the caller's buffer. Open must succeed
 * before Layout, which measures text with the loaded face. Layout fixes the box size, the lines
 * and the button rectangles; Paint and ButtonAt then read the same geometry, so drawing and hit
 * testing agree. A new Layout call replaces the earlier one entirely. Measuring and drawing share
 * the face's single glyph slot, so even const methods change FreeType state.
 */
#include "platform/sdl/message_box_painter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Glyph size set on the face in Open; text is also centred vertically by this height, not by
// measured glyph bounds.
constexpr int32_t kPixelSize = 16;
constexpr int32_t kLineHeight = 24;
constexpr int32_t kMargin = 20;
constexpr int32_t kIconSize = 32;
constexpr int32_t kButtonHeight = 28;
constexpr int32_t kButtonMinWidth = 88;
constexpr int32_t kButtonGap = 10;
// 28 + 24 = 52 pixels, which leaves 12 above and 12 below a button.
constexpr int32_t kStripHeight = kButtonHeight + 24;

constexpr uint32_t kBackground = 0xFFFFFFFF, kStrip = 0xFFF0F0F0, kText = 0xFF000000, kFace = 0xFFE1E1E1,
                   kFacePressed = 0xFFCCE4F7, kBorder = 0xFFADADAD, kFocus = 0xFF0078D7;

// Bytes that are not UTF-8 become U+FFFD; the text came through the code
// page conversion, so this is only a guard.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the number of bytes that follow: 110 means one, 1110
        // two, 11110 three. A stray continuation byte matches none of them and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The length test comes before the bytes are read, so a sequence cut off by the end of the
        // text never reads past it.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. E3 81 82 starts as 3, becomes 0xC1 and ends as 0x3042.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (t & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        // After a bad sequence only the lead byte is skipped, so a valid character starting inside
        // it is still found.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Blends src over dst channel by channel, with coverage from 0 (keep dst) to 255 (exactly src).
// Adding 127 rounds to nearest: black over white at 128 gives (255 * 127 + 127) / 255 = 127. The
// result is opaque whatever alpha the inputs had.
uint32_t Mix(uint32_t dst, uint32_t src, uint32_t coverage) {
    auto channel = [&](int shift) {
        const uint32_t d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
        return ((s * coverage + d * (255 - coverage) + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The file of the best face fontconfig offers for a pattern, with its family.
bool MatchFont(const char* pattern, std::string& file, std::string& family) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    // Configuration rules and defaults have to be filled into the pattern before FcFontMatch,
    // which expects a completed one.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    FcLangSet* langs = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (ok && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) family = reinterpret_cast<char*>(name);
    // A match is only useful when it covers Japanese.
    if (ok && FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
        // Fontconfig returns the nearest font even when the requested one is not installed, so the
        // language is checked here. A regional variant of Japanese also passes; a font that
        // reports no language set is accepted.
        ok = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
    }
    // The string points into match, so it has to be copied before the pattern is destroyed.
    if (ok) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

struct MessageBoxPainter::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library and must go first. The null checks let a half-built Face be
    // destroyed when Open gives up midway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here rather than in the header because destroying the unique_ptr needs the complete Face
// type.
MessageBoxPainter::MessageBoxPainter() = default;
MessageBoxPainter::~MessageBoxPainter() = default;

bool MessageBoxPainter::Open() {
    // Once a font is loaded, further calls succeed at once and keep it.
    if (face_) return true;
    if (!FcInit()) return false;
    std::string file, family;
    if (!MatchFont("IPAGothic", file, family) && !MatchFont(":lang=ja", file, family)) return false;
    // Built in a local and moved into face_ only after every step has worked, so a failed Open
    // leaves the painter without a face and can be tried again.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return false;
    if (FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0) return false;
    if (FT_Set_Pixel_Sizes(face->face, 0, kPixelSize) != 0) return false;
    face_ = std::move(face);
    fontFile_ = file;
    fontFamily_ = family;
    return true;
}

// Glyph index 0 is the font's missing-glyph entry. Before a successful Open the answer is false
// for every character.
bool MessageBoxPainter::HasGlyph(char32_t c) const { return face_ && FT_Get_Char_Index(face_->face, c) != 0; }

// Sums the glyph advances, which FreeType gives in 1/64 pixel: 1024 >> 6 is 16. A character that
// fails to load adds nothing. Needs a loaded face.
int32_t MessageBoxPainter::TextWidth(std::u32string_view text) const {
    int32_t w = 0;
    for (char32_t c : text) {
        if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT) == 0) w += static_cast<int32_t>(face_->face->glyph->advance.x >> 6);
    }
    return w;
}

void MessageBoxPainter::Layout(std::string_view utf8, MessageBoxButtons buttons, MessageBoxIcon icon,
                               int32_t maxTextWidth) {
    lines_.clear();
    buttons_.clear();
    icon_ = icon;
    // At least 64 pixels, room for four characters as wide as the font size, however small a limit
    // the caller passes.
    maxTextWidth = std::max<int32_t>(maxTextWidth, 4 * kPixelSize);

    // Break at line feeds, then wherever the next character would not fit
    // (Japanese has no spaces to wait for).
    std::u32string line;
    int32_t lineWidth = 0;
    int32_t textWidth = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            textWidth = std::max(textWidth, lineWidth);
            lines_.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before it is used
            // again.
            line.clear();
            lineWidth = 0;
            continue;
        }
        const int32_t w = TextWidth(std::u32string_view(&c, 1));
        // The empty test lets a character wider than the limit take a line of its own instead of
        // first pushing an empty one.
        if (lineWidth + w > maxTextWidth && !line.empty()) {
            textWidth = std::max(textWidth, lineWidth);
            lines_.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
        }
        line += c;
        lineWidth += w;
    }
    textWidth = std::max(textWidth, lineWidth);
    // The last line has no line feed to end it. Empty text therefore still yields one empty line,
    // and text ending in a line feed yields an empty last one.
    lines_.push_back(std::move(line));

    struct Label {
        MessageBoxResult result;
        const char* text;
    };
    std::vector<Label> labels;
    // The order here sets the button indices and must match ApplyBoxKey, where index 0 means OK or
    // Yes and index 1 means Cancel or No.
    switch (buttons) {
        case MessageBoxButtons::Ok:
            labels = {{MessageBoxResult::Ok, "OK"}};
            break;
        case MessageBoxButtons::OkCancel:
            labels = {{MessageBoxResult::Ok, "OK"}, {MessageBoxResult::Cancel, "キャンセル"}};
            break;
        case MessageBoxButtons::YesNo:
            labels = {{MessageBoxResult::Yes, "はい(Y)"}, {MessageBoxResult::No, "いいえ(N)"}};
            break;
    }
    int32_t buttonsWidth = 0;
    for (const Label& l : labels) {
        Button b{l.result, DecodeUtf8(l.text), 0, 0, 0, kButtonHeight};
        // The 24 pixels leave 12 on each side of a label that is wider than the minimum allows
        // for.
        b.w = std::max(kButtonMinWidth, TextWidth(b.label) + 24);
        buttonsWidth += b.w + (buttons_.empty() ? 0 : kButtonGap);
        buttons_.push_back(std::move(b));
    }

    const int32_t iconSpace = icon == MessageBoxIcon::None ? 0 : kIconSize + 14;
    const int32_t textHeight = static_cast<int32_t>(lines_.size()) * kLineHeight;
    const int32_t bodyHeight = std::max(textHeight, icon == MessageBoxIcon::None ? 0 : kIconSize);
    // The widest of the text row, the button row and 240 wins. With an icon, 100 pixels of text
    // and one 88-pixel button, the rows need 40 + 46 + 100 = 186 and 40 + 88 = 128, so the box is
    // 240 wide. One line of text makes it 40 + 32 + 52 = 124 high.
    width_ = std::max({kMargin * 2 + iconSpace + textWidth, kMargin * 2 + buttonsWidth, 240});
    height_ = kMargin * 2 + bodyHeight + kStripHeight;
    textX_ = kMargin + iconSpace;
    // Text shorter than the icon is centred beside it: one 24-pixel line next to a 32-pixel icon
    // starts at 20 + 4. Taller text starts at the margin.
    textY_ = kMargin + (bodyHeight - textHeight) / 2;

    // The buttons are right-aligned, so they can be placed only now that the box width and their
    // total width are known.
    int32_t x = width_ - kMargin - buttonsWidth;
    for (Button& b : buttons_) {
        b.x = x;
        b.y = height_ - kStripHeight + (kStripHeight - kButtonHeight) / 2;
        x += b.w + kButtonGap;
    }
}

// Right and bottom edges are exclusive. The gaps between buttons belong to none and give -1.
int32_t MessageBoxPainter::ButtonAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return static_cast<int32_t>(i);
    }
    return -1;
}

// Clips to the box, so parts outside are dropped and a zero or negative size draws nothing. The
// buffer must already hold width_ * height_ pixels, as Paint arranges.
void MessageBoxPainter::FillRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint32_t colour) const {
    for (int32_t yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int32_t xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            pixels[static_cast<size_t>(yy) * width_ + xx] = colour;
        }
    }
}

void MessageBoxPainter::DrawText(std::vector<uint32_t>& pixels, std::u32string_view text, int32_t x,
                                 int32_t baseline, uint32_t colour) const {
    for (char32_t c : text) {
        // A glyph that cannot be rendered is skipped without moving x, just as TextWidth leaves it
        // out of the sum.
        if (FT_Load_Char(face_->face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face_->face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (unsigned row = 0; row < bm.rows; ++row) {
                // bitmap_top counts upwards from the baseline while rows count downwards, hence
                // the subtraction.
                const int32_t py = baseline - g->bitmap_top + static_cast<int32_t>(row);
                if (py < 0 || py >= height_) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int32_t px = x + g->bitmap_left + static_cast<int32_t>(col);
                    if (px < 0 || px >= width_) continue;
                    // The row is made signed because pitch is signed and may be negative.
                    const uint8_t coverage = bm.buffer[static_cast<ptrdiff_t>(row) * bm.pitch + col];
                    if (!coverage) continue;
                    uint32_t& p = pixels[static_cast<size_t>(py) * width_ + px];
                    p = Mix(p, colour, coverage);
                }
            }
        }
        // The pen moves on even when the glyph has no grey bitmap to draw, as with a space.
        x += static_cast<int32_t>(g->advance.x >> 6);
    }
}

void MessageBoxPainter::DrawIcon(std::vector<uint32_t>& pixels) const {
    uint32_t disc = 0, mark = 0xFFFFFFFF;
    const char32_t* glyph = U"";
    switch (icon_) {
        case MessageBoxIcon::None:
            return;
        case MessageBoxIcon::Error:
            disc = 0xFFE81123, glyph = U"×";
            break;
        case MessageBoxIcon::Warning:
            disc = 0xFFFFB900, mark = 0xFF000000, glyph = U"!";
            break;
        case MessageBoxIcon::Question:
            disc = 0xFF0078D7, glyph = U"?";
            break;
        case MessageBoxIcon::Information:
            disc = 0xFF0078D7, glyph = U"i";
            break;
    }
    const int32_t x0 = kMargin, y0 = kMargin;
    // The centre is at 15.5 because distances are taken between pixel centres, and 32 pixels have
    // their middle between numbers 15 and 16.
    const float r = kIconSize / 2.0f, c = r - 0.5f;
    for (int32_t y = 0; y < kIconSize; ++y) {
        for (int32_t x = 0; x < kIconSize; ++x) {
            const float d = std::hypot(x - c, y - c);
            // Gives the disc a soft edge one pixel wide. At x 0, y 15 the distance is about 15.51,
            // so coverage is 0.49 and Mix gets 125; in the corner it is 0.
            const float coverage = std::clamp(r - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            // No clipping is needed: whenever there is an icon, Layout makes the box at least 240
            // by 124.
            uint32_t& p = pixels[static_cast<size_t>(y0 + y) * width_ + x0 + x];
            p = Mix(p, disc, static_cast<uint32_t>(coverage * 255));
        }
    }
    const std::u32string_view g(glyph);
    const int32_t ascender = static_cast<int32_t>(face_->face->size->metrics.ascender >> 6);
    // The mark is centred by its advance width and raised two pixels.
    DrawText(pixels, g, x0 + (kIconSize - TextWidth(g)) / 2, y0 + (kIconSize - kPixelSize) / 2 + ascender - 2, mark);
}

void MessageBoxPainter::Paint(int32_t focused, int32_t pressed, std::vector<uint32_t>& pixels) const {
    // Sizes the buffer for everything drawn afterwards and wipes the previous picture. Without a
    // font the box stays plain background.
    pixels.assign(static_cast<size_t>(width_) * height_, kBackground);
    if (!face_) return;
    FillRect(pixels, 0, height_ - kStripHeight, width_, kStripHeight, kStrip);
    DrawIcon(pixels);
    const int32_t ascender = static_cast<int32_t>(face_->face->size->metrics.ascender >> 6);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const int32_t baseline = textY_ + static_cast<int32_t>(i) * kLineHeight + (kLineHeight - kPixelSize) / 2 + ascender;
        DrawText(pixels, lines_[i], textX_, baseline, kText);
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        const bool isFocused = static_cast<int32_t>(i) == focused;
        // The border is a full rectangle in the frame colour, with the face filled over it, inset
        // by 2 pixels when focused and by 1 otherwise. The label has to come last.
        FillRect(pixels, b.x, b.y, b.w, b.h, isFocused ? kFocus : kBorder);
        const int32_t inset = isFocused ? 2 : 1;
        FillRect(pixels, b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset,
                 static_cast<int32_t>(i) == pressed ? kFacePressed : kFace);
        const int32_t baseline = b.y + (b.h - kPixelSize) / 2 + ascender;
        DrawText(pixels, b.label, b.x + (b.w - TextWidth(b.label)) / 2, baseline, kText);
    }
}

}  // namespace platform::sdl
