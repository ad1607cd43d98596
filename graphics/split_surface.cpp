/*
 * Keeps a picture as a grid of tile surfaces borrowed from a surface cache, and turns work on the
 * picture into work on its tiles. The pack and file loaders read a bitmap and pass it to
 * CreateFromDIB, which lays out the grid through Create and then fills it. Importing and drawing
 * both take a tile's place from TileRect. The blits end in DrawTiles; those onto another split
 * surface first go through DrawOntoSplit, once per destination tile.
 */
#include "graphics/split_surface.h"

#include <algorithm>

#include "core/paths.h"
#include "graphics/bitmap.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"

CSplitSurface::~CSplitSurface() {
    ReleaseTiles();
}

// Resets only the grid: with no rows the drawing loops do nothing, while width, height, bounds and
// name stay for the caller to set. The lifetime token is needed because m_tileManager keeps its
// value after the cache is gone.
void CSplitSurface::ReleaseTiles() {
    // A cache already destroyed took its surfaces with it.
    if (m_tileManager && !m_tileManagerLifetime.expired()) {
        for (CSurface* tile : m_tiles) {
            if (tile) m_tileManager->Release(tile);
        }
    }
    m_tiles.clear();
    m_columns = 0;
    m_rows = 0;
}

// The range check keeps the row-major index inside m_tiles: with 3 columns, row 1, column 2 is
// entry 5.
CSurface* CSplitSurface::GetTile(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return nullptr;
    return m_tiles[static_cast<size_t>(row) * m_columns + column];
}

// Does no range check, so pass only cells of the grid. In a picture 2500 wide with tiles of 1024,
// column 2 runs from 2048 to min(2500, 3072) = 2500 and is 452 wide.
Rect CSplitSurface::TileRect(int32_t row, int32_t column) const {
    const int32_t left = column * m_tileWidth;
    const int32_t top = row * m_tileHeight;
    return Rect{left, top, std::min(m_width, left + m_tileWidth),
                std::min(m_height, top + m_tileHeight)};
}

// True means the grid is laid out, not that each tile exists: CreateSurface may have given null
// entries. A refused size or null cache leaves an empty 0 x 0 picture.
bool CSplitSurface::Create(CSurfaceManager* tiles, int32_t width, int32_t height, int32_t tileWidth,
                           int32_t tileHeight, uint32_t flags) {
    // Must come before m_tileManager is replaced, since the old tiles belong to the old cache.
    ReleaseTiles();
    m_width = 0;
    m_height = 0;
    m_bounds = Rect{};
    if (!tiles || tileWidth < 1 || tileHeight < 1 || !IsImageSizeAllowed(width, height))
        return false;
    m_tileManager = tiles;
    m_tileManagerLifetime = tiles->GetLifetime();
    m_width = width;
    m_height = height;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_bounds = Rect{0, 0, width, height};
    // Rounds up to count a partial tile: 2500 wide in tiles of 1024 gives 3523 / 1024 = 3 columns.
    // The 64-bit sum cannot overflow.
    m_columns = static_cast<int32_t>((int64_t{width} + tileWidth - 1) / tileWidth);
    m_rows = static_cast<int32_t>((int64_t{height} + tileHeight - 1) / tileHeight);
    m_tiles.assign(static_cast<size_t>(m_columns) * m_rows, nullptr);
    for (int32_t i = 0; i < m_rows; ++i) {
        for (int32_t j = 0; j < m_columns; ++j) {
            const Rect r = TileRect(i, j);
            m_tiles[static_cast<size_t>(i) * m_columns + j] =
                tiles->CreateSurface(flags, r.right - r.left, r.bottom - r.top);
        }
    }
    return true;
}

bool CSplitSurface::CreateFromDIB(CSurfaceManager* tiles, const BitmapInfo& info, const void* bits,
                                  int32_t tileWidth, int32_t tileHeight, uint32_t flags) {
    if (!Create(tiles, info.header.biWidth, info.header.biHeight, tileWidth, tileHeight, flags))
        return false;
    for (int32_t i = 0; i < m_rows; ++i) {
        for (int32_t j = 0; j < m_columns; ++j) {
            // The rectangle selects the tile's part in bitmap coordinates; (0, 0) is where it
            // lands inside the tile.
            if (CSurface* tile = GetTile(i, j))
                tile->SetPixelsFromDIB(info, bits, 0, 0, TileRect(i, j));
        }
    }
    return true;
}

// The old tiles go back before the bitmap is read, so a failed load leaves nothing to draw. The
// name is set before the tiles are made and stays even if that step fails.
bool CSplitSurface::LoadFromPack(CSurfaceManager* tiles, CPack* pack, const std::string& name,
                                 int32_t tileWidth, int32_t tileHeight, uint32_t flags) {
    ReleaseTiles();
    CBitmap bitmap;
    if (!bitmap.LoadFromPack(pack, name)) return false;
    m_name = name;
    ToLowerName(m_name);
    return CreateFromDIB(tiles, *bitmap.GetInfo(), bitmap.GetBits(), tileWidth, tileHeight, flags);
}

bool CSplitSurface::LoadFromFile(CSurfaceManager* tiles, const std::string& path, int32_t tileWidth,
                                 int32_t tileHeight, uint32_t flags) {
    ReleaseTiles();
    CBitmap bitmap;
    if (!bitmap.LoadFromFile(path)) return false;
    m_name = path;
    ToLowerName(m_name);
    return CreateFromDIB(tiles, *bitmap.GetInfo(), bitmap.GetBits(), tileWidth, tileHeight, flags);
}

bool CSplitSurface::LoadResource(CSurfaceManager*, int32_t resourceId, int32_t, int32_t, uint32_t) {
    ReleaseTiles();
    CBitmap bitmap;
    return bitmap.LoadResource(resourceId);
}

// Cuts srcRect along the tile borders. Parts of it outside the picture meet no tile and are
// dropped without shifting the rest.
void CSplitSurface::DrawTiles(bool alpha, CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                              uint32_t mode, int32_t param) {
    for (int32_t i = 0; i < m_rows; ++i) {
        for (int32_t j = 0; j < m_columns; ++j) {
            CSurface* tile = GetTile(i, j);
            if (!tile) continue;
            const Rect t = TileRect(i, j);
            const Rect part{std::max(t.left, srcRect.left), std::max(t.top, srcRect.top),
                            std::min(t.right, srcRect.right), std::min(t.bottom, srcRect.bottom)};
            if (part.left >= part.right || part.top >= part.bottom) continue;
            // With tiles 1024 wide, source 1000 to 1100 drawn at x = 50 becomes 1000 to 1024 at 50
            // and 1024 to 1100 at 74; the second piece is 0 to 76 inside its tile.
            const Rect inTile{part.left - t.left, part.top - t.top, part.right - t.left,
                              part.bottom - t.top};
            // Summed in 64 bits so that x + part.left cannot overflow before srcRect.left is taken
            // off.
            const auto px = static_cast<int32_t>(int64_t{x} + part.left - srcRect.left);
            const auto py = static_cast<int32_t>(int64_t{y} + part.top - srcRect.top);
            if (alpha)
                tile->AlphaBlt(dst, px, py, inTile, mode, param);
            else
                tile->Blt(dst, px, py, inTile, mode, param);
        }
    }
}

void CSplitSurface::Blt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                        int32_t param) {
    DrawTiles(false, dst, x, y, srcRect, mode, param);
}

void CSplitSurface::AlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                             uint32_t mode, int32_t param) {
    DrawTiles(true, dst, x, y, srcRect, mode, param);
}

// The whole picture is every tile whole, each at its place in the picture.
void CSplitSurface::BltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param) {
    DrawTiles(false, dst, x, y, m_bounds, mode, param);
}

void CSplitSurface::AlphaBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                  int32_t param) {
    DrawTiles(true, dst, x, y, m_bounds, mode, param);
}

// Offers the whole source to each destination tile, with (x, y) moved into that tile's
// coordinates: x = 1000 becomes -24 for a tile whose left is 1024. Nothing is trimmed to the
// destination tile here; the tile blits receive positions that may lie outside it.
void CSplitSurface::DrawOntoSplit(bool alpha, CSplitSurface& dst, int32_t x, int32_t y,
                                  const Rect& srcRect, uint32_t mode, int32_t param) {
    for (int32_t i = 0; i < dst.m_rows; ++i) {
        for (int32_t j = 0; j < dst.m_columns; ++j) {
            CSurface* tile = dst.GetTile(i, j);
            if (!tile) continue;
            const Rect t = dst.TileRect(i, j);
            const auto tx = static_cast<int32_t>(int64_t{x} - t.left);
            const auto ty = static_cast<int32_t>(int64_t{y} - t.top);
            if (alpha)
                AlphaBlt(*tile, tx, ty, srcRect, mode, param);
            else
                Blt(*tile, tx, ty, srcRect, mode, param);
        }
    }
}

void CSplitSurface::BltToSplit(CSplitSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                               uint32_t mode, int32_t param) {
    DrawOntoSplit(false, dst, x, y, srcRect, mode, param);
}

void CSplitSurface::BltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                    int32_t param) {
    DrawOntoSplit(false, dst, x, y, m_bounds, mode, param);
}

void CSplitSurface::AlphaBltToSplit(CSplitSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                                    uint32_t mode, int32_t param) {
    DrawOntoSplit(true, dst, x, y, srcRect, mode, param);
}

void CSplitSurface::AlphaBltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                         int32_t param) {
    DrawOntoSplit(true, dst, x, y, m_bounds, mode, param);
}
