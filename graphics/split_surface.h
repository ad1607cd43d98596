#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base.h"
#include "graphics/rect.h"

class CPack;
class CSurface;
class CSurfaceManager;
struct BitmapInfo;

// A picture held as a grid of ordinary tile surfaces, for pictures larger
// than one surface may be. Tile (row i, column j) holds the picture's pixels
// from (j x tile width, i x tile height); the tiles of the last column and
// row are as wide and high as what is left of the picture.
//
// The tiles come from a surface cache and go back to it. A tile the cache
// could not make stays empty: it draws and imports nothing. When the cache is
// destroyed first (shutdown), the tiles went with it and are not given back.
//
// A mirror flag in a mode word mirrors each tile in its own place; the tiles
// do not trade places.
class CSplitSurface : public CBase {
public:
    CSplitSurface() = default;
    ~CSplitSurface() override;
    CSplitSurface(const CSplitSurface&) = delete;
    CSplitSurface& operator=(const CSplitSurface&) = delete;

    // The program carries no bitmap resources, so this always fails.
    virtual bool LoadResource(CSurfaceManager* tiles, int32_t resourceId, int32_t tileWidth,
                              int32_t tileHeight, uint32_t flags);
    // A null index reads the name as a disk path.
    virtual bool LoadFromPack(CSurfaceManager* tiles, CPack* pack, const std::string& name,
                              int32_t tileWidth, int32_t tileHeight, uint32_t flags);
    virtual bool LoadFromFile(CSurfaceManager* tiles, const std::string& path, int32_t tileWidth,
                              int32_t tileHeight, uint32_t flags);
    // Each tile imports its part of the bitmap with the transparency rule of
    // surfaces.
    virtual bool CreateFromDIB(CSurfaceManager* tiles, const BitmapInfo& info, const void* bits,
                               int32_t tileWidth, int32_t tileHeight, uint32_t flags);
    // Blank tiles; false without a cache or for sizes below 1.
    virtual bool Create(CSurfaceManager* tiles, int32_t width, int32_t height, int32_t tileWidth,
                        int32_t tileHeight, uint32_t flags);

    // Onto every tile of another split surface (of the same tile size).
    virtual void BltToSplit(CSplitSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                            uint32_t mode, int32_t param);
    virtual void BltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                 int32_t param);
    // The source rectangle, in picture coordinates, arrives whole at (x, y):
    // each tile draws its part of it.
    virtual void Blt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                     int32_t param);
    virtual void BltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);
    virtual void AlphaBltToSplit(CSplitSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                                 uint32_t mode, int32_t param);
    virtual void AlphaBltWholeToSplit(CSplitSurface& dst, int32_t x, int32_t y, uint32_t mode,
                                      int32_t param);
    virtual void AlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode,
                          int32_t param);
    virtual void AlphaBltWhole(CSurface& dst, int32_t x, int32_t y, uint32_t mode, int32_t param);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetTileWidth() const { return m_tileWidth; }
    int32_t GetTileHeight() const { return m_tileHeight; }
    int32_t GetColumnCount() const { return m_columns; }
    int32_t GetRowCount() const { return m_rows; }
    // Null outside the grid or for a tile that could not be made.
    CSurface* GetTile(int32_t row, int32_t column) const;
    // (0, 0, width, height): what a blit onto the split surface may change.
    const Rect& GetBounds() const { return m_bounds; }
    const std::string& GetName() const { return m_name; }

private:
    // Gives every tile back to the cache that made it.
    void ReleaseTiles();
    Rect TileRect(int32_t row, int32_t column) const;
    void DrawTiles(bool alpha, CSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                   uint32_t mode, int32_t param);
    void DrawOntoSplit(bool alpha, CSplitSurface& dst, int32_t x, int32_t y, const Rect& srcRect,
                       uint32_t mode, int32_t param);

    CSurfaceManager* m_tileManager = nullptr;
    std::weak_ptr<const void> m_tileManagerLifetime;
    std::vector<CSurface*> m_tiles;  // row after row
    Rect m_bounds;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_tileWidth = 0;
    int32_t m_tileHeight = 0;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::string m_name;
};
