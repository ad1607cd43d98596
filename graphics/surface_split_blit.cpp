// Blits of a surface onto a split surface: trimmed once to the split
// surface's bounds, then drawn onto every tile, each tile's own clip
// rectangle cutting its part.
#include "graphics/split_surface.h"
#include "graphics/surface.h"

namespace {

// Position and srcRect are trimmed once, then passed to draw for each existing tile. srcRect is
// the caller's own object, so trimming can change it.
template <class Draw>
void OntoTiles(CSplitSurface& dst, int32_t x, int32_t y, Rect& srcRect, Draw draw) {
    if (!CSurface::ClipBlt(x, y, srcRect, dst.GetBounds())) return;
    for (int32_t row = 0; row < dst.GetRowCount(); ++row)
        for (int32_t column = 0; column < dst.GetColumnCount(); ++column) {
            CSurface* tile = dst.GetTile(row, column);
            if (!tile) continue;
            // Moves the position into the tile's coordinates: with x = 300 and tiles 256 wide,
            // column 0 gets 300, column 1 gets 44 and column 2 gets -212. The product is taken in
            // 64 bits so it cannot overflow.
            const auto tx = static_cast<int32_t>(int64_t{x} - int64_t{column} * dst.GetTileWidth());
            const auto ty = static_cast<int32_t>(int64_t{y} - int64_t{row} * dst.GetTileHeight());
            draw(*tile, tx, ty);
        }
}

}  // namespace

void CSurface::BltToSplit(CSplitSurface& dst, int32_t x, int32_t y, Rect& srcRect, uint32_t mode,
                          int32_t param) {
    // Uses the public Blt, so each tile gets its own recording and version steps; the captured
    // srcRect is the trimmed one.
    OntoTiles(dst, x, y, srcRect, [&](CSurface& tile, int32_t tx, int32_t ty) {
        Blt(tile, tx, ty, srcRect, mode, param);
    });
}

void CSurface::BltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                               int32_t param) {
    // A named local, because BltToSplit needs a rectangle it may modify.
    Rect whole{0, 0, m_width, m_height};
    BltToSplit(dst, x, y, whole, mode, param);
}

void CSurface::AlphaBltToSplit(CSplitSurface& dst, int32_t x, int32_t y, Rect& srcRect,
                               uint32_t mode, int32_t param) {
    OntoTiles(dst, x, y, srcRect, [&](CSurface& tile, int32_t tx, int32_t ty) {
        AlphaBlt(tile, tx, ty, srcRect, mode, param);
    });
}

void CSurface::AlphaBltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                    int32_t param) {
    Rect whole{0, 0, m_width, m_height};
    AlphaBltToSplit(dst, x, y, whole, mode, param);
}
