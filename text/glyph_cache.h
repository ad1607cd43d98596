#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/glyph_outlines.h"
#include "text/glyph_raster.h"

// The coverage of message glyphs by face, cell and character, kept so that a
// character drawn again (the next page, a refreshed block, the backlog) does
// not go back to the outlines. The fonts of the glyph door are kept too.
class CGlyphCache {
public:
    struct Glyph {
        bool inked = false;
        GlyphCoverageMap coverage;
        // The box's top-left from the cell's top-left.
        int32_t originX = 0;
        int32_t originY = 0;

        // The glyph emboldened and grown into its masks for a style; made
        // on first use and kept, as building them costs far more than
        // drawing them.
        const GlyphMasks& MasksFor(int32_t bold, int32_t outline, int32_t shadow) const;

    private:
        struct StyledMasks {
            int32_t bold, outline, shadow;
            GlyphMasks masks;
        };
        mutable std::vector<StyledMasks> styled_;
    };

    // The character (its code page 932 code) in the face at the cell height
    // and half-width advance, heavy; the glyph door of the moment renders it
    // on a miss.
    const Glyph& Find(const std::string& face, int32_t height, int32_t width, uint32_t code);
    void Clear();
    size_t Size() const { return glyphs_.size(); }

    // Enough for every character of a long game in a few sizes.
    static constexpr size_t kMaxGlyphs = 16384;

private:
    using FontKey = std::tuple<const platform::GlyphOutlines*, std::string, int32_t, int32_t>;
    using GlyphKey = std::tuple<const platform::GlyphOutlines*, std::string, int32_t, int32_t, uint32_t>;

    std::map<FontKey, std::unique_ptr<platform::GlyphFont>> fonts_;
    std::map<GlyphKey, Glyph> glyphs_;
};

CGlyphCache& GetGlyphCache();
