// A surface drawn onto a split surface: trimmed to its bounds once, then
// onto every tile at the tile's offset.
#include <gtest/gtest.h>

#include "graphics/draw_mode.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/split_surface.h"
#include "graphics/surface_kind.h"
#include "surface_test_util.h"

namespace {

Pixel32 At(int32_t x, int32_t y) {
    return static_cast<Pixel32>(0xFF000000u | (x + 256 * y));
}

TEST(SurfaceToSplit, EveryTileShowsItsPart) {
    CMemorySurfaceManager tiles(0);
    CSplitSurface split;
    ASSERT_TRUE(split.Create(&tiles, 10, 7, 4, 4, SurfaceKind::Texture));
    auto src = surface_test::Make(12, 12);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) src->SetPixel(x, y, At(x, y));

    // From (-2, -1): the rectangle is trimmed in place to what lands inside.
    Rect part{0, 0, 12, 12};
    src->BltToSplit(split, -2, -1, part, DrawMode::Copy, 0);
    EXPECT_EQ(part, (Rect{2, 1, 12, 8}));
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            CSurface* tile = split.GetTile(y / 4, x / 4);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->GetPixel(x % 4, y % 4), At(x + 2, y + 1)) << x << "," << y;
        }

    // The alpha form through the source alpha; a transparent source leaves
    // every tile as it was.
    auto clear = surface_test::Make(10, 7, 0x00FFFFFF);
    clear->AlphaBltWholeToSplit(split, 0, 0, DrawMode::Copy, 0);
    EXPECT_EQ(split.GetTile(1, 2)->GetPixel(1, 2), At(11, 7));
    Rect outside{0, 0, 3, 3};
    src->BltToSplit(split, 20, 0, outside, DrawMode::Copy, 0);
    EXPECT_EQ(outside, (Rect{0, 0, 3, 3}));
}

}  // namespace
