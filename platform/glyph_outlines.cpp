/*
 * Keeps the current glyph renderer behind a pointer that is never null; setting null restores a
 * fallback that makes no fonts. The pointer is not owned.
 */
#include "platform/glyph_outlines.h"

namespace platform {
namespace {

class NoGlyphOutlines final : public GlyphOutlines {
public:
    std::unique_ptr<GlyphFont> CreateFont(const GlyphFontRequest&) override { return nullptr; }
};

NoGlyphOutlines g_noGlyphOutlines;
GlyphOutlines* g_glyphOutlines = &g_noGlyphOutlines;

}  // namespace

GlyphOutlines& GetGlyphOutlines() { return *g_glyphOutlines; }
void SetGlyphOutlines(GlyphOutlines* outlines) {
    g_glyphOutlines = outlines ? outlines : &g_noGlyphOutlines;
}

}  // namespace platform
