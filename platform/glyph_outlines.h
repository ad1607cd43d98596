#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a text renderer asks of a font: a face by its code page 932 name, the
// cell height (ascent + descent) in pixels, the advance of a half-width
// character (0: the face's own proportion) and a weight of 100 to 900.
struct GlyphFontRequest {
    std::string face;
    int32_t height = 0;
    int32_t width = 0;
    int32_t weight = 400;
};

struct GlyphFontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
};

// One character as anti-aliased coverage: rows of `pitch` bytes (the first
// `blackBoxWidth` of each used), levels 0 to 64. The origin places the box's
// top-left corner against the pen on the baseline: `originX` to the right,
// `originY` up.
struct GlyphCoverage {
    int32_t blackBoxWidth = 0;
    int32_t blackBoxHeight = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t advance = 0;
    int32_t pitch = 0;
    std::vector<uint8_t> levels;
};

class GlyphFont {
public:
    virtual ~GlyphFont() = default;
    virtual GlyphFontMetrics Metrics() = 0;
    // The character by its code page 932 code (lead byte x 256 + trail byte,
    // or the single byte). False when the face has nothing to draw for it
    // (a space, a code no character has): the glyph is then blank.
    virtual bool Render(uint32_t code, GlyphCoverage& out) = 0;
};

// Installed faces turned into coverage bitmaps.
class GlyphOutlines {
public:
    virtual ~GlyphOutlines() = default;
    // Null when no face can be found at all.
    virtual std::unique_ptr<GlyphFont> CreateFont(const GlyphFontRequest& request) = 0;
};

// Until the system's renderer is installed no font can be made, so every
// glyph is blank.
GlyphOutlines& GetGlyphOutlines();
void SetGlyphOutlines(GlyphOutlines* outlines);

// Weights as a font request names them.
inline constexpr int32_t kWeightNormal = 400;
inline constexpr int32_t kWeightHeavy = 900;

}  // namespace platform
