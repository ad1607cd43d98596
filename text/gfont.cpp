/*
 * Opens a glyph font, measures strings and draws them in one colour. Opening loads only the
 * records; Draw seeks and reads each visible row of pixels from the font's open file, so drawing
 * moves that file's position. Measure and Draw find glyphs through GlyphAt and move the pen by the
 * same Advance, which keeps measured and drawn text in step.
 */
#include "text/gfont.h"

#include <algorithm>
#include <climits>

#include "core/file.h"
#include "graphics/surface.h"

namespace {

// A character without a record has width 0 but still gets the spacing. The pen never moves back:
// width 10 with spacing -12 advances by 0.
int64_t Advance(const FntGlyph* glyph, int32_t spacing) {
    return std::max<int64_t>(0, int64_t{glyph ? glyph->width : 0} + spacing);
}

int32_t Clamped(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// "。" and "、" sit at the left of their advance; every other glyph is centred.
bool StaysLeft(std::string_view character) {
    return character == "\x81\x42" || character == "\x81\x41";
}

}  // namespace

CGFont::CGFont() = default;
CGFont::~CGFont() = default;

bool CGFont::Open(CPack* pack, std::string_view name) {
    Close();
    file_ = std::make_unique<CFile>();
    // The header can be read only from an opened file; if either step fails, Close drops whatever
    // was set up.
    if (!file_->OpenEntry(name, pack, false) || !ReadHeader()) {
        Close();
        return false;
    }
    return true;
}

bool CGFont::OpenBytes(std::vector<uint8_t> bytes) {
    Close();
    file_ = std::make_unique<CFile>();
    file_->OpenMemory(std::move(bytes));
    if (!ReadHeader()) {
        Close();
        return false;
    }
    return true;
}

void CGFont::Close() {
    file_.reset();
    header_ = FntHeader{};
    glyphs_.clear();
}

bool CGFont::ReadHeader() { return ReadFnt(*file_, header_, glyphs_); }

const FntGlyph* CGFont::GlyphAt(std::string_view text, size_t& length) const {
    const int32_t index = GFontGlyphIndex(text, length);
    // A font may hold fewer records than there are slots. The length is set even then, so callers
    // can step past the character.
    if (index < 0 || static_cast<size_t>(index) >= glyphs_.size()) return nullptr;
    return &glyphs_[static_cast<size_t>(index)];
}

void CGFont::Measure(std::string_view text, int32_t spacing, int32_t& left, int32_t& top,
                     int32_t& width, int32_t& height) const {
    // The limits start inside out so that the glyphs' values replace them. With no spacing, empty
    // text leaves left and top at 100 and width and height at -200.
    int64_t l = 100, t = 100, r = -100, b = -100, pen = 0;
    size_t length = 0;
    for (size_t i = 0; i < text.size(); i += length) {
        const FntGlyph* glyph = GlyphAt(text.substr(i), length);
        const int64_t advance = Advance(glyph, spacing);
        if (glyph && glyph->offset != 0) {
            t = std::min<int64_t>(t, glyph->top);
            b = std::max<int64_t>(b, int64_t{glyph->top} + glyph->height);
        }
        r = std::max(r, pen + advance);
        l = std::min(l, pen);
        pen += advance;
    }
    left = Clamped(l);
    top = Clamped(t);
    // A negative spacing also shortens the last advance, so it is added back once: two glyphs of
    // width 10 at spacing -2 give 16 + 2 = 18.
    width = Clamped(r - l + (spacing < 0 ? -int64_t{spacing} : 0));
    height = Clamped(b - t);
}

void CGFont::Draw(CSurface& target, std::string_view text, int32_t x, int32_t y, uint32_t colour,
                  int32_t spacing) const {
    if (!file_ || !target.Lock()) return;
    Pixel32* const pixels = target.GetPixels();
    const int32_t pitch = target.GetPitch();
    const int32_t targetWidth = target.GetStoreWidth();
    const int32_t targetHeight = target.GetStoreHeight();
    const uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    std::vector<uint8_t> row;
    int64_t pen = 0;
    size_t length = 0;
    for (size_t i = 0; i < text.size() && pixels; i += length) {
        const FntGlyph* glyph = GlyphAt(text.substr(i), length);
        const int64_t advance = Advance(glyph, spacing);
        // Nothing further can land on the target.
        if (int64_t{x} + pen > targetWidth) break;
        if (glyph && glyph->offset != 0) {
            // Centring puts half the spacing on each side: width 10 and spacing 4 advance by 14
            // and shift the glyph by 2, while spacing -4 shifts it by -2.
            const int64_t offset = StaysLeft(text.substr(i, length)) ? 0 : (advance - glyph->width) / 2;
            row.resize(static_cast<size_t>(glyph->width) * 2);
            for (int32_t r = 0; r < glyph->height; ++r) {
                const int64_t py = int64_t{y} + glyph->top + r;
                if (py < 0 || py >= targetHeight) continue;
                // A row takes two bytes per pixel, so with width 10 and offset 1000, row 3 starts
                // at 1060.
                const uint64_t at = static_cast<uint64_t>(glyph->offset) + uint64_t(r) * row.size();
                if (!file_->SetPosition(at) ||
                    file_->Read(row.data(), static_cast<uint32_t>(row.size())) != row.size()) {
                    // A failed read ends this glyph only; the pen still moves on and the next
                    // character is tried.
                    break;
                }
                for (int32_t c = 0; c < glyph->width; ++c) {
                    const int64_t px = x + pen + offset + c;
                    if (px < 0 || px >= targetWidth) continue;
                    const uint32_t v = row[static_cast<size_t>(c) * 2];
                    const uint32_t a = row[static_cast<size_t>(c) * 2 + 1];
                    Pixel32& d = pixels[static_cast<ptrdiff_t>(py) * pitch + px];
                    // The higher alpha stays, so a glyph's faint edge does not thin what is
                    // already there. The colour is replaced even where a is 0, scaled by the
                    // level: 128 with red 200 gives 100.
                    const uint32_t alpha = std::max(d >> 24, a);
                    d = (alpha << 24) | ((v * red / 255) << 16) | ((v * green / 255) << 8) | (v * blue / 255);
                }
            }
        }
        pen += advance;
    }
    // The loops above leave by break and not by return, so the lock taken at the start is always
    // given back.
    target.Unlock();
}
