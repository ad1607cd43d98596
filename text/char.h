#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/pixel32.h"
#include "graphics/rect.h"
#include "scene/object.h"

class CSurface;

// One character of a text block: it waits out its typing delay, renders
// itself once into the block's shared surface (from the player's face or an
// external-character file), fades in and, while the block types, draws its
// own part of that surface. Glyphs are owned, updated and drawn by their
// block; they are never handed to the object manager.
//
// The state is the object's: 1 waiting (fade alpha holds the delay left, in
// eighths of a frame), 3 fading in, 12 fading in without the skip rule, 2
// shown, 6 fading out, 9 fading to hidden, 8 hidden, 15 gone.
class CChar : public CObject {
public:
    // `block` gives the position of the block surface; `text` starts at the
    // character (its first character is taken).
    CChar(CObject* block, CChar* previous, int32_t kind, std::string_view text, int32_t x, int32_t y,
          int32_t cellWidth, int32_t cellHeight, Pixel32 colour, int32_t delay, int32_t fadeFrames,
          int32_t line, bool external, bool hidden);

    void Update() override;
    // The glyph's part of the block surface at its place plus (x, y),
    // blended by its fade.
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Renders when needed, then copies its pixels onto the target.
    void DrawTo(CSurface& target, int32_t offsetX, int32_t offsetY);
    void ShowNow();
    void SetSurface(std::shared_ptr<CSurface> surface);
    // Renders once into the locked block surface.
    void Rasterize();
    void MarkNotRendered() { rendered = 0; }

    CObject* block;
    CChar* previousGlyph;
    std::string text;
    Rect glyphRect;
    Pixel32 colour;
    int32_t kind;
    int32_t drawOriginX = 0, drawOriginY = 0;
    int32_t line;
    int32_t fadeFrames;
    uint8_t external;
    uint8_t rendered = 0;
    uint8_t blank = 0;
    uint8_t hidden;

private:
    // Rasterize inside a lock of the block surface of its own.
    void RasterizeLocked();
    void MakeBlank(bool space);
};
