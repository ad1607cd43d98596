#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base.h"
#include "text/fnt_file.h"

class CFile;
class CPack;
class CSurface;

// A pre-rendered glyph font (".fnt"), shared through the glyph-font cache.
// The file stays open while the font lives; pixels are read when drawn.
class CGFont : public CBase {
public:
    CGFont();
    ~CGFont() override;
    CGFont(const CGFont&) = delete;
    CGFont& operator=(const CGFont&) = delete;

    // The entry through the archive index (or as a disk path without one).
    bool Open(CPack* pack, std::string_view name);
    // The bytes given (the fuzz target and the tests).
    bool OpenBytes(std::vector<uint8_t> bytes);
    void Close();

    // The extent of the inked pixels of a Shift-JIS string drawn at the
    // origin, with the extra spacing per glyph.
    void Measure(std::string_view text, int32_t spacing, int32_t& left, int32_t& top,
                 int32_t& width, int32_t& height) const;

    // Draws the string with its origin at (x, y); colour 0x00RRGGBB. Pixels
    // outside the target are left out.
    void Draw(CSurface& target, std::string_view text, int32_t x, int32_t y, uint32_t colour,
              int32_t spacing) const;

    int32_t GetValue() const { return header_.value; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    bool ReadHeader();
    // The record of the character at the start of the text and its byte
    // length; null for a character the font has no record of.
    const FntGlyph* GlyphAt(std::string_view text, size_t& length) const;

    std::unique_ptr<CFile> file_;
    FntHeader header_;
    std::vector<FntGlyph> glyphs_;
};
