// Split surfaces: the tile grid, drawing the tiles as one picture, sharing
// by name, and the shutdown order of the two caches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/pack.h"
#include "graphics/bitmap.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/split_surface.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface_kind.h"
#include "support/scoped_temp_folder.h"

namespace {

// Never black, so the import keeps every pixel opaque; the high bits tell
// the 256-pixel bands apart.
Pixel32 Pattern(int32_t x, int32_t y) {
    // Red holds the band number plus one, green and blue the low bytes of y and x. For (1024,
    // 1023) the band is 4 + 3 x 16 + 1 = 53, giving 0xFF35FF00. The plus one keeps red from being
    // 0 in the first band, where (0, 0) would otherwise be black.
    return 0xFF000000u | static_cast<uint32_t>((x >> 8) + (y >> 8) * 16 + 1) << 16 |
           static_cast<uint32_t>(y & 0xFF) << 8 | static_cast<uint32_t>(x & 0xFF);
}

// A 24-bit bitmap of the pattern.
void MakePattern(CBitmap& bitmap, int32_t w, int32_t h) {
    // ASSERT_TRUE returns from the enclosing function on failure, which is why this helper must
    // return void.
    ASSERT_TRUE(bitmap.CreateBlank(24, w, h));
    for (int32_t y = 0; y < h; ++y) {
        // The bitmap stores its bottom row first, so picture row y is found at h - 1 - y. The
        // stride is used instead of 3 * w because rows may be padded.
        uint8_t* row = bitmap.GetBits() + static_cast<size_t>(h - 1 - y) * bitmap.GetStride();
        for (int32_t x = 0; x < w; ++x) {
            const Pixel32 p = Pattern(x, y);
            // The bytes of a 24-bit pixel lie in the order blue, green, red.
            row[3 * x] = static_cast<uint8_t>(p);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
}

TEST(SplitSurfaceTest, TileGrid) {
    struct Case {
        int32_t width, height;
        std::vector<int32_t> columnWidths, rowHeights;
    };
    // The last column and row take what is left: 2500 - 2 x 1024 = 452 and 1100 - 1024 = 76. An
    // exact multiple such as 2048 must not produce an extra empty tile, and one pixel more, 1025,
    // must produce a tile of width 1.
    const Case cases[] = {{2500, 1100, {1024, 1024, 452}, {1024, 76}},
                          {2048, 1024, {1024, 1024}, {1024}},
                          {1, 1, {1}, {1}},
                          {1025, 3000, {1024, 1}, {1024, 1024, 952}}};
    CMemorySurfaceManager tiles(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        // Made anew in each pass, so its tiles go back to the manager before the next case and the
        // surface count below belongs to one case alone.
        CSplitSurface split;
        ASSERT_TRUE(split.Create(&tiles, c.width, c.height, 1024, 1024, SurfaceKind::Texture));
        ASSERT_EQ(split.GetColumnCount(), static_cast<int32_t>(c.columnWidths.size()));
        ASSERT_EQ(split.GetRowCount(), static_cast<int32_t>(c.rowHeights.size()));
        for (int32_t i = 0; i < split.GetRowCount(); ++i)
            for (int32_t j = 0; j < split.GetColumnCount(); ++j) {
                ASSERT_NE(split.GetTile(i, j), nullptr);
                EXPECT_EQ(split.GetTile(i, j)->GetWidth(), c.columnWidths[j]);
                EXPECT_EQ(split.GetTile(i, j)->GetHeight(), c.rowHeights[i]);
            }
        EXPECT_EQ(split.GetBounds(), (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(tiles.GetSurfaceCount(), c.columnWidths.size() * c.rowHeights.size());
    }
    EXPECT_EQ(tiles.GetSurfaceCount(), 0u) << "every tile given back";

    // A size of zero, a missing tile manager and a tile width of zero are each refused with false.
    CSplitSurface bad;
    EXPECT_FALSE(bad.Create(&tiles, 0, 10, 1024, 1024, SurfaceKind::Texture));
    EXPECT_FALSE(bad.Create(nullptr, 10, 10, 1024, 1024, SurfaceKind::Texture));
    EXPECT_FALSE(bad.Create(&tiles, 10, 10, 0, 1024, SurfaceKind::Texture));
}

// Gives each test the 2500 x 1100 pattern cut into 3 x 2 tiles, the last column 452 wide and the
// last row 76 high, so seams in both directions and undersized tiles are covered.
class SplitPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakePattern(bitmap, 2500, 1100);
        ASSERT_TRUE(split.CreateFromDIB(&tiles, *bitmap.GetInfo(), bitmap.GetBits(), 1024, 1024,
                                        SurfaceKind::Texture));
    }

    // Declared before the split surface, and so destroyed after it: the tiles must still have a
    // manager to return to.
    CMemorySurfaceManager tiles{0};
    CBitmap bitmap;
    CSplitSurface split;
};

TEST_F(SplitPictureTest, TheTilesDrawAsOnePicture) {
    CMemorySurface whole;
    // Larger than the picture, which leaves a margin on all four sides of the position (10, 20).
    ASSERT_TRUE(whole.Create(2520, 1130, SurfaceKind::Texture));
    split.BltWhole(whole, 10, 20, DrawMode::Copy, 0);
    // Steps of 7 and 3 keep the check quick over 2.75 million pixels; they miss some seam pixels,
    // which are therefore checked separately below.
    for (int32_t y = 0; y < 1100; y += 7)
        for (int32_t x = 0; x < 2500; x += 3)
            ASSERT_EQ(whole.GetPixel(x + 10, y + 20), Pattern(x, y)) << x << ", " << y;
    // The tile seams: the last column of one tile and the first of the next.
    for (int32_t x : {1023, 1024, 2047, 2048, 2499})
        for (int32_t y : {0, 1023, 1024, 1099})
            EXPECT_EQ(whole.GetPixel(x + 10, y + 20), Pattern(x, y));
    // Column 9 is the last before the picture and 2510 = 10 + 2500 the first after it; both must
    // still hold the 0 of a new surface.
    EXPECT_EQ(whole.GetPixel(9, 20), 0u);
    EXPECT_EQ(whole.GetPixel(2510, 20), 0u);

    CMemorySurface alpha;
    ASSERT_TRUE(alpha.Create(2500, 1100, SurfaceKind::Texture));
    // At 256 the colours must arrive unchanged. The alpha byte is masked out of the comparison, so
    // this test makes no demand on it.
    split.AlphaBltWhole(alpha, 0, 0, DrawMode::Copy, 256);
    for (int32_t x : {0, 1023, 1024, 2048, 2499})
        EXPECT_EQ(alpha.GetPixel(x, 1099) & 0xFFFFFF, Pattern(x, 1099) & 0xFFFFFF);
}

// A rectangle across a seam arrives whole at (x, y): columns 1000 to 1023
// from the first tile at x, 0 to 75 of the second at x + 24.
TEST_F(SplitPictureTest, ARectangleAcrossTileSeamsArrivesWhole) {
    // The first rectangle crosses one column seam. The second spans columns 1020 to 2059 and rows
    // 1000 to 1099, and so takes a piece from all six tiles. The third is the whole picture.
    const Rect cases[] = {{1000, 0, 1100, 50}, {1020, 1000, 2060, 1100}, {0, 0, 2500, 1100}};
    for (const Rect& r : cases) {
        SCOPED_TRACE(::testing::Message()
                     << r.left << "," << r.top << "-" << r.right << "," << r.bottom);
        const int32_t w = r.right - r.left;
        const int32_t h = r.bottom - r.top;
        CMemorySurface dst;
        // The surface ends exactly where the rectangle does, so the pieces also have to fit flush
        // against the right and bottom edges.
        ASSERT_TRUE(dst.Create(w + 5, h + 3, SurfaceKind::Texture));
        split.Blt(dst, 5, 3, r, DrawMode::Copy, 0);
        for (int32_t y = 0; y < h; y += 5)
            for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(dst.GetPixel(x + 5, y + 3), Pattern(r.left + x, r.top + y))
                    << x << ", " << y;
        // The pixel just left of the position must stay clear; a piece placed too far left would
        // colour it.
        EXPECT_EQ(dst.GetPixel(4, 3), 0u);
    }
}

TEST_F(SplitPictureTest, OntoAnotherSplitSurface) {
    CSplitSurface target;
    // Takes its tiles from the same manager as the source, so two sets of tiles are alive in it at
    // once.
    ASSERT_TRUE(target.Create(&tiles, 2500, 1100, 1024, 1024, SurfaceKind::Texture));
    split.BltWholeToSplit(target, 0, 0, DrawMode::Copy, 0);
    CMemorySurface whole;
    ASSERT_TRUE(whole.Create(2500, 1100, SurfaceKind::Texture));
    // The result is read back through an ordinary surface, so an error in either the
    // split-to-split copy or the final draw would show here.
    target.BltWhole(whole, 0, 0, DrawMode::Copy, 0);
    for (int32_t y = 0; y < 1100; y += 11)
        for (int32_t x = 0; x < 2500; x += 13) ASSERT_EQ(whole.GetPixel(x, y), Pattern(x, y));
}

TEST(SplitSurfaceCacheTest, SharedByNameAndDestroyedAtTheLastRelease) {
    ScopedTempFolder folder;
    CBitmap bitmap;
    MakePattern(bitmap, 1500, 700);
    // Saved with a capital letter but requested in lower case below: the lookup in the pack still
    // finds it, and the surface carries the name as requested.
    ASSERT_TRUE(bitmap.SaveBMP(folder.EnginePath() + "\\Wide.bmp"));
    CPack pack;
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));

    CMemorySurfaceManager tiles(0);
    CSplitSurfaceManager cache(&tiles);
    CSplitSurface* first = cache.Get(&pack, "wide.bmp", SurfaceKind::Texture);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "wide.bmp");
    EXPECT_EQ(cache.Get(&pack, "wide.bmp", SurfaceKind::Texture), first);
    // Two references to one surface, which still owns just the two tiles needed for a width of
    // 1500; the second Get made none.
    EXPECT_EQ(cache.GetReferenceCount(first), 2);
    EXPECT_EQ(tiles.GetSurfaceCount(), 2u);

    EXPECT_EQ(cache.Get(&pack, "", SurfaceKind::Texture), nullptr);
    // A failed load must give null and leave no tiles behind, which the count of 0 at the end of
    // the test confirms.
    EXPECT_EQ(cache.Get(&pack, "none.bmp", SurfaceKind::Texture), nullptr);
    CSplitSurface* blank = cache.CreateBlank(3000, 10, SurfaceKind::Texture);
    ASSERT_NE(blank, nullptr);
    // An empty name must not match the blank surface that is now in the cache.
    EXPECT_EQ(cache.Get(&pack, "", SurfaceKind::Texture), nullptr) << "blank ones are not shared";
    EXPECT_EQ(cache.CreateBlank(0, 10, SurfaceKind::Texture), nullptr);

    EXPECT_TRUE(cache.Release(first));
    EXPECT_EQ(cache.GetReferenceCount(first), 1);
    EXPECT_TRUE(cache.Release(first));
    // The answer -1 means the cache does not know the pointer. Split surfaces are not kept idle,
    // so the count goes from 1 straight to -1, not to 0. From here on the pointer may be passed to
    // the cache but not dereferenced.
    EXPECT_EQ(cache.GetReferenceCount(first), -1);
    EXPECT_TRUE(cache.Release(blank));
    EXPECT_EQ(tiles.GetSurfaceCount(), 0u) << "every tile given back";
    // A release beyond the last reference is refused, as is a null pointer.
    EXPECT_FALSE(cache.Release(first));
    EXPECT_FALSE(cache.Release(nullptr));
    EXPECT_EQ(cache.LoadResource(1, SurfaceKind::Texture), nullptr);
}

TEST(SplitSurfaceCacheTest, SharedPointersAndTheShutdownOrder) {
    // Both caches are held by unique_ptr so that the test can destroy them in the order of the
    // shutdown instead of the reverse of their declaration.
    auto tiles = std::make_unique<CMemorySurfaceManager>(0);
    auto cache = std::make_unique<CSplitSurfaceManager>(tiles.get());
    // The shared-pointer helpers take no cache argument and work through this global, so it has to
    // be set before the first of them is called.
    g_pSplitSurfaceManager = cache.get();
    SharedSplitSurface kept = CreateSharedSplitSurface(1500, 1500);
    ASSERT_TRUE(kept);
    // 1500 exceeds one tile in both directions, which makes 2 x 2 tiles.
    EXPECT_EQ(tiles->GetSurfaceCount(), 4u);
    {
        // Lives only to the closing brace, where its single reference goes back and the cache
        // count falls from 2 to 1.
        SharedSplitSurface other = CreateSharedSplitSurface(10, 10);
        EXPECT_EQ(cache->GetCount(), 2u);
    }
    EXPECT_EQ(cache->GetCount(), 1u);
    EXPECT_FALSE(LoadSharedSplitSurface("none.bmp"));

    // Shutdown deletes the tile cache first: the split surfaces still held
    // must not give their tiles back to it.
    tiles.reset();
    // Destroyed while one shared pointer still refers to a surface of this cache. That pointer is
    // let go last, when both caches are gone and the global is null, so its release must cope
    // without them.
    cache.reset();
    g_pSplitSurfaceManager = nullptr;
    kept.reset();
}

}  // namespace
