/*
 * Takes one glyph through its delay, its rendering and its fades, and draws it from the surface it
 * shares with its block. Update counts the delay down, renders and then steps the fade; Draw
 * blends the finished rectangle, while DrawTo renders on demand and copies. The surface has to be
 * set before rendering can happen. Glyphs should render in text order, because each one trims its
 * rectangle against the glyph before it and may grow that glyph's rectangle.
 */
#include "text/char.h"

#include <algorithm>

#include "app/skip_level.h"
#include "core/file.h"
#include "core/pack.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "platform/text_encoding.h"
#include "text/gaiji_file.h"
#include "text/glyph_cache.h"
#include "text/glyph_raster.h"
#include "text/text_kind.h"

namespace {

// The glyph style the player chose.
struct GlyphStyle {
    int32_t gradient, bold, outline, shadow;
};
GlyphStyle CurrentStyle() {
    const auto at = [](int32_t k) { return g_settings[static_cast<size_t>(SettingId::FontOptions + k)]; };
    // Outline and shadow are held to 0 to 16, so a stored 20 acts as 16; gradient and bold pass
    // through as stored.
    return {at(0), at(1), std::clamp(at(2), 0, 16), std::clamp(at(3), 0, 16)};
}

// The name ends at its first zero byte, or at the end of the stored range when there is none.
std::string FaceName() {
    const auto name = g_userSettings.GetFontName();
    return std::string(name.data(), std::find(name.begin(), name.end(), '\0'));
}

// The output is written only after both the open and the read have succeeded; a failed load leaves
// it as it was.
bool LoadGaiji(std::string_view code, int32_t width, int32_t height, GlyphCoverageMap& out) {
    CFile file;
    GaijiBitmap bitmap;
    if (!file.OpenEntry(GaijiFileName(code, width, height), g_pPack, false) || !ReadGaiji(file, bitmap)) return false;
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.levels = std::move(bitmap.levels);
    return true;
}

}  // namespace

// An external character keeps up to two bytes as given, an ordinary one the length its encoding
// calls for. The fade length is held to at least 1 because Draw divides by it.
CChar::CChar(CObject* block, CChar* previous, int32_t kind, std::string_view text, int32_t x, int32_t y,
             int32_t cellWidth, int32_t cellHeight, Pixel32 colour, int32_t delay, int32_t fadeFrames,
             int32_t line, bool external, bool hidden)
    : block(block),
      previousGlyph(previous),
      text(text.substr(0, external ? std::min<size_t>(2, text.size()) : platform::Cp932CharLength(text, 0))),
      colour(colour),
      kind(kind),
      line(line),
      fadeFrames(std::max(1, fadeFrames)),
      external(external ? 1 : 0),
      hidden(hidden ? 1 : 0) {
    layer = ObjectLayer::Message;
    state = 1;
    fadeAlpha = delay;
    this->x = x;
    this->y = y;
    width = cellWidth;
    height = cellHeight;
}

void CChar::Update() {
    switch (state) {
    case 1:
        // The wait and the render are steps of their own: a glyph renders in
        // the frame after its delay has run out (a delay of 20 eighths waits
        // three frames).
        if (fadeAlpha > 0) {
            fadeAlpha -= 8;
            break;
        }
        // Backlog glyphs go on to the fade without pixels, and Draw passes over them until DrawTo
        // has rendered them.
        if (kind != TextKind::Backlog) RasterizeLocked();
        fadeAlpha = 0;
        state = 3;
        break;
    case 3:
    case 12:
        ++fadeAlpha;
        // Skipping shows the message and name glyphs at once, and takes the
        // page's glyphs away at once.
        if (state == 3 && SkipLevel != 0 && (kind & TextKindMask::Shown) != 0) fadeAlpha = fadeFrames;
        if (fadeAlpha >= fadeFrames) {
            fadeAlpha = fadeFrames;
            state = 2;
        }
        break;
    case 6:
    case 9:
        // Counts down from whatever the counter holds, so from 3 the fade ends on the third step.
        // State 6 ends as gone and state 9 as hidden; only state 6 is cut short by skipping.
        --fadeAlpha;
        if (state == 6 && SkipLevel != 0 && (kind & TextKindMask::MessageKinds) != 0) fadeAlpha = 0;
        if (fadeAlpha < 1) {
            fadeAlpha = 0;
            state = state == 6 ? 15 : 8;
        }
        break;
    default:
        break;
    }
}

void CChar::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // The blend level is the fade's share of 256: 2 of 8 frames give 2 * 256 / 8 = 64.
    if (hidden || state == 15 || !rendered || blank || !image) return;
    // The place follows the rectangle, which the next glyph may have grown
    // upwards or downwards.
    image->AlphaBlt(target, block->x + glyphRect.left + offsetX, block->y + glyphRect.top + offsetY, glyphRect,
                    DrawMode::Blend, fadeAlpha * 256 / fadeFrames);
}

void CChar::DrawTo(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (hidden) return;
    // State and fade play no part here: a glyph that is not hidden by its flag is copied at full
    // strength, even if it is still waiting.
    RasterizeLocked();
    if (!rendered || blank || !image) return;
    image->Blt(target, block->x + glyphRect.left + offsetX, block->y + glyphRect.top + offsetY, glyphRect,
               DrawMode::Copy, 256);
}

// Jumps to the end of the fade without rendering. A glyph that was still waiting has no pixels
// yet, and Update no longer makes them in state 2, so it needs DrawTo or Rasterize.
void CChar::ShowNow() {
    fadeAlpha = fadeFrames;
    state = 2;
}

void CChar::SetSurface(std::shared_ptr<CSurface> surface) { image = std::move(surface); }

// Without a surface, or when the lock fails, the glyph is not marked as rendered, so a later call
// can try again.
void CChar::RasterizeLocked() {
    if (rendered || !image || !image->Lock()) return;
    Rasterize();
    image->Unlock();
}

// A space keeps its whole cell as its rectangle, other blanks get an empty one at the same corner.
// Both are relative to the block.
void CChar::MakeBlank(bool space) {
    blank = 1;
    const int32_t left = x - block->x;
    const int32_t top = y - block->y;
    glyphRect = space ? Rect{left, top, left + width, top + height} : Rect{left, top, left, top};
}

void CChar::Rasterize() {
    if (rendered || !image) return;
    // Set before the early returns, so a blank or failed glyph is not looked up again until
    // MarkNotRendered.
    rendered = 1;
    blank = 0;
    drawOriginX = drawOriginY = 0;
    const bool space = !text.empty() && (text[0] == ' ' || text == "\x81\x40");
    if (text.empty() || space || width <= 0 || height <= 0) return MakeBlank(space);

    const GlyphStyle style = CurrentStyle();
    // Lives outside the branch because found may point to it until the glyph has been composited.
    GlyphMasks externalMasks;
    const GlyphMasks* found = &externalMasks;
    if (external) {
        GlyphCoverageMap coverage;
        if (!LoadGaiji(text, width, height, coverage)) return MakeBlank(false);
        externalMasks = BuildGlyphMasks(EmboldenGlyph(coverage, style.bold), style.outline, style.shadow);
    } else {
        // The lead byte goes on top: bytes 82 A0 give 0x82A0. The casts to uint8_t keep bytes from
        // 0x80 up from being sign-extended.
        const uint32_t code = text.size() == 2
                                  ? (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 8) | static_cast<uint8_t>(text[1])
                                  : static_cast<uint8_t>(text[0]);
        const CGlyphCache::Glyph& glyph = GetGlyphCache().Find(FaceName(), height, width / 2, code);
        if (!glyph.inked) return MakeBlank(false);
        found = &glyph.MasksFor(style.bold, style.outline, style.shadow);
        drawOriginX = glyph.originX;
        drawOriginY = glyph.originY;
    }
    const GlyphMasks& masks = *found;
    // The surface starts at the block's corner, so the block's position is taken off: x 130 in a
    // block at 100 with an origin of -2 lands in column 28.
    CompositeGlyph(*image, x - block->x + drawOriginX, y - block->y + drawOriginY, masks,
                   GradientRows(colour, style.gradient, masks.height));

    const int32_t left = x + drawOriginX - block->x;
    const int32_t top = y + drawOriginY - block->y;
    glyphRect = Rect{left, top, left + masks.width, top + masks.height};

    // Glyphs draw their own rectangles while the block types; trimmed
    // against the one before, no pixel is blended twice.
    CChar* prev = previousGlyph;
    if (prev && !prev->blank && glyphRect.left < prev->glyphRect.right &&
        glyphRect.top < prev->glyphRect.bottom && prev->glyphRect.top < glyphRect.bottom) {
        // If the previous glyph ends at 52 and this one spans 48 to 70, the overlap is 4 and this
        // rectangle now starts at 52.
        const int32_t overlap = prev->glyphRect.right - glyphRect.left;
        drawOriginX += overlap;
        // The limit keeps the rectangle from turning inside out when the previous glyph reaches
        // past this one's right edge.
        glyphRect.left = std::min(prev->glyphRect.right, glyphRect.right);
        // The strip given up still holds this glyph's pixels, so the previous rectangle grows to
        // cover their rows; otherwise they would be cut off above or below.
        prev->glyphRect.top = std::min(prev->glyphRect.top, glyphRect.top);
        prev->glyphRect.bottom = std::max(prev->glyphRect.bottom, glyphRect.bottom);
    }
}
