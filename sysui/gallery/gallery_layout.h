#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// The geometry of the gallery's four list modes (k: 0 pictures, 1 music,
// 2 scenes, 3 events), from GameDefinition.GalleryGrids [k] = {columns,
// rows, x, y, step x, step y} and the remembered list top
// (UserSettings.GalleryListTop [k], in rows).
struct GalleryGrid {
    int32_t columns = 0, rows = 0;
    int32_t x = 0, y = 0;
    int32_t stepX = 0, stepY = 0;

    // columns x rows; 0 for a grid without a column or a row, so that such
    // a mode shows an empty page.
    int32_t Cells() const { return columns > 0 && rows > 0 ? columns * rows : 0; }
    int32_t CellX(int32_t cell) const { return columns > 0 ? x + cell % columns * stepX : x; }
    int32_t CellY(int32_t cell) const { return columns > 0 ? y + cell / columns * stepY : y; }
};

// The grid of list mode k; an empty grid outside 0..3.
GalleryGrid GalleryGridOf(int32_t k);
// The list top of mode k, 0 outside 0..3.
int32_t GalleryListTopOf(int32_t k);
// The list mode of a SystemMode with a list bit, in the order pictures,
// music, scenes, events; -1 for any other mode.
int32_t GalleryListModeOf(SystemMode mode);
// The list index a cell of mode k shows: cell + columns x list top.
int32_t GalleryListIndex(int32_t k, int32_t cell);
// How many entries list mode k has.
int32_t GalleryListSize(int32_t k);
