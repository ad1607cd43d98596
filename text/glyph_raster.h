#pragma once
#include <cstdint>
#include <vector>

#include "graphics/pixel32.h"

class CSurface;

// The steps that turn a glyph's coverage (levels 0 to 64) into message-text
// pixels: the bold smear, the outline and drop-shadow masks, the vertical
// colour gradient and the composite into the block surface.
struct GlyphCoverageMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> levels;  // width x height, row by row
};

// 1 widens by one column, each pixel the saturated sum of itself and its
// left neighbour; 2 by two columns with three neighbours; else unchanged.
GlyphCoverageMap EmboldenGlyph(const GlyphCoverageMap& in, int32_t bold);

// The work area of a glyph with an outline of `outline` pixels and a shadow
// `shadow` pixels long, both grown by 2 x outline + shadow. The glyph mask
// is 255 outside the glyph and 256 - 4 x level inside (0 at full cover);
// the edge mask is the alpha of glyph, outline and shadow together.
struct GlyphMasks {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> glyph;
    std::vector<uint8_t> edge;
};
GlyphMasks BuildGlyphMasks(const GlyphCoverageMap& in, int32_t outline, int32_t shadow);

// The colour of each of `rows` rows for text of that colour (0x00RRGGBB)
// under gradient setting 0 to 3 (other values: none).
std::vector<Pixel32> GradientRows(Pixel32 colour, int32_t gradient, int32_t rows);

// Writes the masks into the locked surface with their top-left at (x, y):
// where the edge mask is set, each channel moves from the row colour towards
// the destination by the glyph mask, and alpha is the larger of the edge and
// the destination. Pixels outside the surface are left out.
void CompositeGlyph(CSurface& target, int32_t x, int32_t y, const GlyphMasks& masks,
                    const std::vector<Pixel32>& rowColours);
