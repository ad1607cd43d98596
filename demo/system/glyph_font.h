// A glyph font made by vemra-gfont, read whole, for setting the labels of
// the sample game's generated pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/memory_surface.h"
#include "text/fnt_file.h"

namespace sheet_kit {

class GlyphFont {
public:
    // Over a clear pixel the plain mix draws the clear pixel's black into a
    // glyph's edges; labels set alone on clear ground (the gallery's) keep
    // the glyph's own colour there, its coverage in the alpha.
    enum class OverClear { Darkened, OwnColour };

    explicit GlyphFont(OverClear overClear = OverClear::Darkened) : overClear_(overClear) {}

    bool Load(const std::string& path);

    int32_t Height() const { return height_; }

    // The advance of the text in pixels.
    int32_t Measure(std::string_view utf8) const;

    // The text with its top-left at (x, y), its ink in the colour.
    void Draw(CMemorySurface& s, int32_t x, int32_t y, std::string_view utf8, Pixel32 colour) const;

    // A pixel of the colour laid over what is there at a coverage of 0 to
    // 255, keeping the picture's own transparency where it shows through.
    static void Blend(CMemorySurface& s, int32_t x, int32_t y, Pixel32 colour, uint32_t coverage,
                      OverClear overClear = OverClear::Darkened);

private:
    template <class Visit>
    void Each(std::string_view utf8, Visit visit) const;

    OverClear overClear_;
    std::vector<uint8_t> bytes_;
    std::vector<FntGlyph> glyphs_;
    int32_t height_ = 0;
};

}  // namespace sheet_kit
