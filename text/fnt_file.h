#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CFile;

// A glyph font file: a 12-byte head, then one 16-byte record per glyph
// (indexed by GFontGlyphIndex), then the glyphs' pixels, each width x height
// pairs of bytes (colour level, alpha), row by row. Little-endian; offsets
// from the start of the file.
struct FntHeader {
    char magic[3] = {'F', 'N', 'T'};
    uint8_t reserved = 0;
    int32_t value = 0;  // kept, not used by the drawing
    int32_t count = 0;
};
static_assert(sizeof(FntHeader) == 12);
static_assert(offsetof(FntHeader, value) == 4 && offsetof(FntHeader, count) == 8);

struct FntGlyph {
    int32_t top = 0;     // row offset of the bitmap from the text's y
    int32_t width = 0;   // bitmap width and advance
    int32_t height = 0;
    int32_t offset = 0;  // of the pixels; 0: none
};
static_assert(sizeof(FntGlyph) == 16);
static_assert(offsetof(FntGlyph, width) == 4 && offsetof(FntGlyph, height) == 8 &&
              offsetof(FntGlyph, offset) == 12);

// The glyph slot of the character at the start of `text` and the bytes it
// takes (1 or 2; 0 for empty text). -1 for a character no slot is made for
// (a single byte 0x80 or 0xE0 and above that does not start a pair, or a
// control byte below 0x20).
int32_t GFontGlyphIndex(std::string_view text, size_t& length);

// The head and records; false unless the file starts with "FNT" and holds
// every record the count names. Sizes are held to 0 to 4096 and the top to
// -4096 to 4096; records whose pixels do not lie inside the file read as
// glyphs without pixels.
bool ReadFnt(CFile& file, FntHeader& header, std::vector<FntGlyph>& glyphs);

// One glyph to write: its record (offset filled in by the writer) and its
// width x height pixels as (level | alpha << 8), empty for none.
struct FntGlyphSource {
    FntGlyph glyph;
    std::vector<uint16_t> pixels;
};
std::vector<uint8_t> WriteFnt(int32_t value, const std::vector<FntGlyphSource>& glyphs);
