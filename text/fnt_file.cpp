/*
 * Finds a character's slot in a glyph font, reads the font's head and records, and builds a whole
 * font file from glyphs in memory. ReadFnt leaves the pixels in the file and only checks that they
 * lie inside it; whoever draws reads them through the record's offset. Offset 0 can stand for no
 * pixels because the head occupies that place.
 */
#include "text/fnt_file.h"

#include <algorithm>

#include "core/file.h"
#include "platform/text_encoding.h"

namespace {

constexpr int32_t kMaxGlyphSide = 4096;

// The lowest byte goes first: 0x0102 is written as 02 01 00 00.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetInt(CFile& file) { return static_cast<int32_t>(file.ReadUInt32()); }

}  // namespace

int32_t GFontGlyphIndex(std::string_view text, size_t& length) {
    length = 0;
    if (text.empty()) return -1;
    length = platform::Cp932CharLength(text, 0);
    const auto b = static_cast<uint8_t>(text[0]);
    if (length == 2) {
        const auto trail = static_cast<int32_t>(static_cast<uint8_t>(text[1]));
        // Each lead byte has 189 slots, for trail bytes 40 to FC: 81 40 gives 129 * 189 + 64 -
        // 24256 = 189. The second constant closes the gap in the lead bytes, so 9F FC is 6047 and
        // E0 40 follows at 6048.
        return b <= 0x9F ? b * 189 + trail - 24256 : b * 189 + trail - 36352;
    }
    // Single bytes fill the slots below the pairs: 0 to 95 here, 96 to 159 for the next range.
    if (b >= 0x20 && b < 0x80) return b - 32;
    if (b >= 0xA0 && b <= 0xDF) return b - 64;
    return -1;
}

bool ReadFnt(CFile& file, FntHeader& header, std::vector<FntGlyph>& glyphs) {
    header = FntHeader{};
    glyphs.clear();
    if (!file.SetPosition(0)) return false;
    char magic[4] = {};
    if (file.Read(magic, 4) != 4 || magic[0] != 'F' || magic[1] != 'N' || magic[2] != 'T') return false;
    header.reserved = static_cast<uint8_t>(magic[3]);
    header.value = GetInt(file);
    header.count = GetInt(file);
    const uint64_t size = file.Size();
    // Dividing the space left avoids an overflow and stops a false count before the resize: 44
    // bytes hold at most (44 - 12) / 16 = 2 records. The size test comes first, or the subtraction
    // would wrap.
    if (size < 12 || header.count < 0 ||
        static_cast<uint64_t>(header.count) > (size - 12) / sizeof(FntGlyph)) {
        return false;
    }
    glyphs.resize(static_cast<size_t>(header.count));
    for (FntGlyph& g : glyphs) {
        g.top = GetInt(file);
        g.width = GetInt(file);
        g.height = GetInt(file);
        g.offset = GetInt(file);
        // No glyph is larger than a screen; beyond that the numbers are damage.
        g.top = std::clamp(g.top, -kMaxGlyphSide, kMaxGlyphSide);
        g.width = std::clamp(g.width, 0, kMaxGlyphSide);
        g.height = std::clamp(g.height, 0, kMaxGlyphSide);
        const uint64_t bytes = uint64_t{static_cast<uint32_t>(g.width)} * static_cast<uint32_t>(g.height) * 2;
        // The offset is compared with the size before it is subtracted, which would otherwise
        // wrap. A record that fails keeps its width and so still moves the pen.
        if (g.offset < 0 || bytes == 0 || static_cast<uint64_t>(g.offset) > size ||
            bytes > size - static_cast<uint64_t>(g.offset)) {
            g.offset = 0;
        }
    }
    return true;
}

std::vector<uint8_t> WriteFnt(int32_t value, const std::vector<FntGlyphSource>& glyphs) {
    std::vector<uint8_t> out = {'F', 'N', 'T', 0};
    PutInt(out, value);
    PutInt(out, static_cast<int32_t>(glyphs.size()));
    // Pixels start behind all the records: two glyphs give 12 + 32 = 44, and a first glyph of 3 x
    // 2 pixels puts the second one's at 56.
    size_t pixelsAt = out.size() + glyphs.size() * sizeof(FntGlyph);
    for (const FntGlyphSource& g : glyphs) {
        PutInt(out, g.glyph.top);
        PutInt(out, g.glyph.width);
        PutInt(out, g.glyph.height);
        PutInt(out, g.pixels.empty() ? 0 : static_cast<int32_t>(pixelsAt));
        pixelsAt += g.pixels.size() * 2;
    }
    for (const FntGlyphSource& g : glyphs) {
        for (uint16_t p : g.pixels) {
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return out;
}
