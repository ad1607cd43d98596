/*
 * Finds a glyph by outline source, face, size and code, and renders it only when the map has no
 * entry for it. Find gets the font from a second map, has it render the coverage, unpacks that to
 * tight rows and stores the result. MasksFor then builds the styled masks from the stored coverage
 * on demand and keeps them inside the glyph, so clearing the glyphs drops the masks too.
 */
#include "text/glyph_cache.h"

#include <algorithm>

namespace {

// The coverage rows at the pitch the door reports; a buffer whose size does
// not match pitch x rows is read by the pitch or the rows it can hold.
GlyphCoverageMap Unpack(const platform::GlyphCoverage& c) {
    GlyphCoverageMap map;
    const size_t size = c.levels.size();
    // Rows are expected to be padded to four bytes: a width of 10 gives pitch 12, so 5 rows need
    // 60 bytes. With 50 bytes the pitch becomes 50 / 5 = 10; with 48, a multiple of 12, the rows
    // become 4.
    int32_t pitch = (c.blackBoxWidth + 3) & ~3;
    int32_t rows = c.blackBoxHeight;
    if (pitch <= 0 || rows <= 0) return map;
    if (size != static_cast<size_t>(pitch) * static_cast<size_t>(rows)) {
        if (size % static_cast<size_t>(pitch) != 0) {
            pitch = static_cast<int32_t>(size / static_cast<size_t>(rows));
        } else {
            rows = static_cast<int32_t>(size / static_cast<size_t>(pitch));
        }
    }
    map.width = std::min(c.blackBoxWidth, pitch);
    map.height = rows;
    if (map.width <= 0 || map.height <= 0) return GlyphCoverageMap{};
    map.levels.resize(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t col = 0; col < map.width; ++col) {
            map.levels[static_cast<size_t>(r * map.width + col)] =
                std::min<uint8_t>(64, c.levels[static_cast<size_t>(r) * static_cast<size_t>(pitch) + static_cast<size_t>(col)]);
        }
    }
    return map;
}

}  // namespace

const CGlyphCache::Glyph& CGlyphCache::Find(const std::string& face, int32_t height, int32_t width,
                                            uint32_t code) {
    const platform::GlyphOutlines* outlines = &platform::GetGlyphOutlines();
    GlyphKey key{outlines, face, height, width, code};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // A full map is emptied as a whole, while the fonts stay. A reference from an earlier Find is
    // therefore good only until a later miss or Clear.
    if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();

    FontKey fontKey{outlines, face, height, width};
    auto font = fonts_.find(fontKey);
    if (font == fonts_.end()) {
        platform::GlyphFontRequest request{face, height, width, platform::kWeightHeavy};
        font = fonts_.emplace(fontKey, platform::GetGlyphOutlines().CreateFont(request)).first;
    }
    Glyph glyph;
    platform::GlyphCoverage coverage;
    if (font->second && font->second->Render(code, coverage)) {
        glyph.coverage = Unpack(coverage);
        glyph.inked = glyph.coverage.width > 0;
        glyph.originX = coverage.originX;
        glyph.originY = font->second->Metrics().ascent - coverage.originY;
    }
    // A failed render is stored as well, as a glyph without ink, so it is not tried again.
    return glyphs_.emplace(std::move(key), std::move(glyph)).first->second;
}

const GlyphMasks& CGlyphCache::Glyph::MasksFor(int32_t bold, int32_t outline, int32_t shadow) const {
    // Emboldening knows only 1 and 2.
    if (bold != 1 && bold != 2) bold = 0;
    for (const StyledMasks& s : styled_)
        if (s.bold == bold && s.outline == outline && s.shadow == shadow) return s.masks;
    // Adding a style may move the vector's elements, so use the returned masks before asking this
    // glyph for another style.
    return styled_.emplace_back(StyledMasks{bold, outline, shadow, BuildGlyphMasks(EmboldenGlyph(coverage, bold), outline, shadow)})
        .masks;
}

void CGlyphCache::Clear() {
    glyphs_.clear();
    fonts_.clear();
}

CGlyphCache& GetGlyphCache() {
    static CGlyphCache cache;
    return cache;
}
