/*
 * Works out which part of a list a gallery page shows. The columns come from the game definition
 * and the top row from the user's settings; GalleryListIndex joins them, so cell 2 with 4 columns
 * and list top 3 is entry 14. Outside the four modes the grid is empty and top and size are 0.
 */
#include "sysui/gallery/gallery_layout.h"

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/user_settings.h"

GalleryGrid GalleryGridOf(int32_t k) {
    if (k < 0 || k > 3) return {};
    const auto& g = g_gameDef.GalleryGrids[static_cast<size_t>(k)];
    return GalleryGrid{g[0], g[1], g[2], g[3], g[4], g[5]};
}

int32_t GalleryListTopOf(int32_t k) {
    if (k < 0 || k > 3) return 0;
    return g_userSettings.GalleryListTop[static_cast<size_t>(k)];
}

// Bits are tested in order, so a mode with two list bits counts as the earlier.
int32_t GalleryListModeOf(SystemMode mode) {
    const auto bits = static_cast<int32_t>(mode);
    if (bits & static_cast<int32_t>(SystemMode::GalleryCG)) return 0;
    if (bits & static_cast<int32_t>(SystemMode::GalleryBGM)) return 1;
    if (bits & static_cast<int32_t>(SystemMode::GalleryScene)) return 2;
    if (bits & static_cast<int32_t>(SystemMode::GalleryEvent)) return 3;
    return -1;
}

int32_t GalleryListIndex(int32_t k, int32_t cell) {
    const GalleryGrid grid = GalleryGridOf(k);
    return cell + grid.columns * GalleryListTopOf(k);
}

int32_t GalleryListSize(int32_t k) {
    switch (k) {
        case 0: return static_cast<int32_t>(CGPageTable.size());
        case 1: return static_cast<int32_t>(BGMListTable.size());
        case 2: return static_cast<int32_t>(SceneListTable.size());
        case 3: return static_cast<int32_t>(EventListTable.size());
        default: return 0;
    }
}
