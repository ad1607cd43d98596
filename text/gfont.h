#pragma once
#include <cstdint>
#include <string_view>

#include "core/base.h"

class CSurface;

// A pre-rendered glyph font, shared through the glyph-font cache.
//
// Stand-in until the glyph fonts replace it: it inks nothing.
class CGFont : public CBase {
public:
    // The extent of the inked pixels of a Shift-JIS string drawn at the
    // origin, with the extra spacing per glyph.
    void Measure(std::string_view text, int32_t spacing, int32_t& left, int32_t& top,
                 int32_t& width, int32_t& height) const;

    // Draws the string with its origin at (x, y); colour 0x00RRGGBB.
    void Draw(CSurface& target, std::string_view text, int32_t x, int32_t y, uint32_t colour,
              int32_t spacing) const;
};
