/*
 * Keeps a font file's bytes whole and sets text from them. Each converts the text to CP932 and
 * finds its glyphs in order; Measure sums their widths, and Draw passes their pixels to Blend.
 * Load has to succeed first, since the glyph offsets index the bytes it keeps.
 */
#include "glyph_font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/file.h"
#include "platform/text_encoding.h"

namespace sheet_kit {

bool GlyphFont::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened also ends up here, as no bytes.
    if (bytes_.empty()) return false;
    CFile file;
    file.OpenView({bytes_.data(), bytes_.size()});
    FntHeader header;
    if (!ReadFnt(file, header, glyphs_)) return false;
    height_ = header.value;
    return true;
}

template <class Visit>
void GlyphFont::Each(std::string_view utf8, Visit visit) const {
    const std::string text = platform::Utf8ToCp932(utf8);
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const int32_t index = GFontGlyphIndex(std::string_view(text).substr(i), length);
        // A length of zero would never move i on, so the text ends here.
        if (length == 0) break;
        // A character without a glyph adds no advance, in Measure and Draw alike.
        if (index >= 0 && static_cast<size_t>(index) < glyphs_.size()) visit(glyphs_[static_cast<size_t>(index)]);
        i += length;
    }
}

int32_t GlyphFont::Measure(std::string_view utf8) const {
    int32_t w = 0;
    Each(utf8, [&](const FntGlyph& g) { w += g.width; });
    return w;
}

void GlyphFont::Draw(CMemorySurface& s, int32_t x, int32_t y, std::string_view utf8, Pixel32 colour) const {
    int32_t pen = x;
    Each(utf8, [&](const FntGlyph& g) {
        // A glyph at offset 0 has no pixels to draw but still moves the pen.
        for (int32_t r = 0; r < g.height && g.offset != 0; ++r) {
            for (int32_t c = 0; c < g.width; ++c) {
                // Two bytes a pixel, the second its coverage: offset 100, width 8, r 1, c 2 gives
                // 100 + 20 + 1 = 121.
                const size_t at = static_cast<size_t>(g.offset) + 2 * static_cast<size_t>(r * g.width + c) + 1;
                if (at < bytes_.size()) Blend(s, pen + c, y + g.top + r, colour, bytes_[at], overClear_);
            }
        }
        pen += g.width;
    });
}

void GlyphFont::Blend(CMemorySurface& s, int32_t x, int32_t y, Pixel32 colour, uint32_t coverage,
                      OverClear overClear) {
    if (coverage == 0 || x < 0 || y < 0 || x >= s.GetWidth() || y >= s.GetHeight()) return;
    const Pixel32 d = s.GetPixel(x, y);
    if (overClear == OverClear::OwnColour && (d >> 24) == 0) {
        s.SetPixel(x, y, (coverage * ((colour >> 24) & 0xFF) / 255) << 24 | (colour & 0x00FFFFFF));
        return;
    }
    const auto mix = [&](int shift) {
        const uint32_t a = (d >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
        return (a * (255 - coverage) + b * coverage) / 255;
    };
    // The larger alpha wins, so ink never makes a pixel more transparent.
    const uint32_t alpha = std::max((d >> 24) & 0xFF, coverage * ((colour >> 24) & 0xFF) / 255);
    s.SetPixel(x, y, alpha << 24 | mix(16) << 16 | mix(8) << 8 | mix(0));
}

}  // namespace sheet_kit
