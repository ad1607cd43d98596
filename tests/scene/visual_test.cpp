// The event picture: built from a CG entry or a snapshot, placed by its
// parallax, tested for covering the screen, and drawn with its blurred rings,
// the camera zoom and the save thumbnail.
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"
#include "app/main.h"
#include "test_main.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"
#include "support/scoped_temp_folder.h"

namespace {

// An 8 x 4 screen keeps the sums small: the 12 x 4 picture has 12 - 8 = 4 spare columns to slide
// in and no spare row.
constexpr int32_t kW = 8, kH = 4;

class VisualTest : public ActionFixture {
protected:
    // CVisual is given only numbers, so the screen size, main object, pack and CG table it works
    // from are all set as globals here before a test builds one.
    void SetUp() override {
        ActionFixture::SetUp();
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        g_pMain = &TestMain();
        g_pMain->Reset();
        for (CCounter* c : {&g_pMain->ScreenScroll[0], &g_pMain->ScreenScroll[1], &g_pMain->CameraPosition[0],
                            &g_pMain->CameraPosition[1]})
            *c = FinishedCounter(0);
        g_pMain->CameraZoom = FinishedCounter(256);
        Save("screen.png", kW, kH, 0xFF204060);
        Save("wide.png", 12, kH, 0xFF204060);
        Save("dot.png", 1, 1, 0xFFFFFFFF);
        // The thumbnail of dot.png is found as T_dot.bmp; it is green so that it can't be mistaken
        // for the white dot.
        Save("T_dot.bmp", 1, 1, 0xFF00FF00);
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        // Entry 0 fits the screen exactly, 1 is wider than it, 2 is a single dot, 3 has no image
        // file and 4 lacks only its second one. Index 5 is the first past the end.
        CGTable.assign(5, CGDef{});
        CGTable[0].imageName = "screen.png";
        CGTable[0].parallaxX = CGTable[0].parallaxY = 100;
        CGTable[1].imageName = "wide.png";
        CGTable[1].offsetX = 1;
        CGTable[1].parallaxX = 50;
        CGTable[1].parallaxY = 100;
        CGTable[1].viewDepth = 40;
        CGTable[2].imageName = "dot.png";
        CGTable[2].viewDepth = 100;
        CGTable[3].imageName = "missing.png";
        CGTable[4].imageName = "screen.png";
        CGTable[4].secondImageName = "missing.png";
        // The target is larger than the screen so that blur copies and zoomed pictures reaching
        // past 8 x 4 can still be read.
        target.Create(24, 8, 0);
        target.Clear(0xFF000000u);
    }
    // The pack is a member and goes with the fixture, so the global pointer to it must not outlive
    // the test.
    void TearDown() override {
        CGTable.clear();
        g_pPack = nullptr;
        g_pMain = nullptr;
        ActionFixture::TearDown();
    }
    // The ending of the name picks the format. A failed ASSERT leaves only this helper: the test
    // is marked as failed, but the caller carries on.
    void Save(const std::string& name, int32_t w, int32_t h, Pixel32 colour) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        s.Clear(colour);
        const std::string path = folder.EnginePath() + "\\" + name;
        ASSERT_TRUE(name.ends_with(".bmp") ? s.SaveBMP(path) : s.SavePNG(path, true));
    }
    uint32_t At(int32_t x, int32_t y) { return target.GetPixel(x, y) & 0xFFFFFF; }

    ScopedTempFolder folder;
    CPack pack;
    CMemorySurface target;
};

TEST_F(VisualTest, AnEntrySetsTheParallaxMirroredOrNotAndItsViewDepth) {
    CVisual plain(1, 0, 0, 0, 0);
    ASSERT_FALSE(plain.IsDead());
    EXPECT_EQ(plain.width, 12);
    EXPECT_EQ(plain.parallaxSubX, 1);
    EXPECT_EQ(plain.parallaxNumX, 50);
    EXPECT_EQ(plain.GetViewDepth(), 40);
    EXPECT_EQ(plain.zoomCentreX, kW / 2);
    EXPECT_EQ(plain.priority, 1);
    // Mirrored: the offset counts from the other edge, 12 - 1 - 8.
    CVisual mirrored(1, 0x10000, 0, 0, 0);
    EXPECT_EQ(mirrored.parallaxSubX, 3);
    EXPECT_EQ(mirrored.parallaxSubY, 0);
}

TEST_F(VisualTest, AMissingImageOrAnIndexPastTheTableKillsTheVisual) {
    for (int32_t index : {3, 4, 5, 1000}) {
        auto* v = new CVisual(index, 0, 0, 0, 0);
        EXPECT_TRUE(v->IsDead()) << index;
        // An object that is already dead is refused with null, so a caller must go by the result
        // of Add and not by the pointer it passed in.
        EXPECT_EQ(g_pObjectManager->Add(v), nullptr);
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(VisualTest, ASnapshotIsScreenSizedAndClearsTheFill) {
    ScreenFilled = 1;
    CVisual snapshot(-1, 0, 0, 0, 0);
    ASSERT_TRUE(snapshot.image);
    EXPECT_EQ(snapshot.image->GetWidth(), kW);
    EXPECT_EQ(snapshot.image->GetHeight(), kH);
    EXPECT_EQ(ScreenFilled, 0);
    EXPECT_EQ(snapshot.GetViewDepth(), 100);
}

TEST_F(VisualTest, CoversScreenFollowsTheOffsetAndTheScroll) {
    struct Case {
        int32_t entry, offsetX, scrollX;
        bool covers;
    } cases[] = {
        {0, 0, 0, true},   {0, 1, 0, false},  {0, -1, 0, false}, {0, 0, 2, false},
        {1, 4, 0, true},   {1, 5, 0, false},  {1, 0, 8, true},   {1, 0, 10, false},  // parallax 50: 10 moves 5
    };
    for (const Case& c : cases) {
        CVisual v(c.entry, 0, 0, 0, 0);
        // Replaces the entry's own offset. With 12 columns, offset 4 shows columns 4 to 11 and
        // just fills the screen, while 5 leaves one column bare; scrolling by 8 at parallax 50
        // moves 4 and still fills it.
        v.parallaxSubX = c.offsetX;
        EXPECT_EQ(v.CoversScreen(c.scrollX, 0), c.covers) << c.entry << " offset " << c.offsetX << " scroll " << c.scrollX;
    }
}

TEST_F(VisualTest, BlurredRingsDrawAfterTheSharpPictureAtTheirSpread) {
    // Pattern 3 is the left and right neighbour; two rings, strength 200 and
    // spread 8: ring 1 at d = 4 with Blend 200, ring 2 at d = 8 with Blend 100.
    CVisual v(2, 0, 0, 0, 0);
    v.pinbokePattern = 3;
    v.pinbokeStrength = FinishedCounter(200);
    v.pinbokeDistance = FinishedCounter(8);
    v.pinbokeCopies = FinishedCounter(2);
    v.Draw(target, 10, 2);
    EXPECT_EQ(At(10, 2), 0xFFFFFFu);
    // The dot is at 10, so the copies fall at 10 + 4 and 10 + 8, with their twins at 6 and 2.
    // Brightness is checked by its order and not by exact values, which leaves the blend free in
    // its rounding.
    const uint32_t ring1 = At(14, 2), ring2 = At(18, 2);
    EXPECT_EQ(At(6, 2), ring1);
    EXPECT_EQ(At(2, 2), ring2);
    EXPECT_GT(ring1 & 0xFF, ring2 & 0xFF);
    EXPECT_GT(ring2 & 0xFF, 0u);
    EXPECT_LT(ring1 & 0xFF, 0xFFu);
    for (int32_t x = 0; x < 24; ++x)
        if (x != 2 && x != 6 && x != 10 && x != 14 && x != 18) {
            EXPECT_EQ(At(x, 2), 0u) << x;
        }
    // A pattern outside the table, on either side, draws the sharp picture only.
    for (int32_t pattern : {-1, 5}) {
        target.Clear(0xFF000000u);
        v.pinbokePattern = pattern;
        v.Draw(target, 10, 2);
        EXPECT_EQ(At(14, 2), 0u) << pattern;
        EXPECT_EQ(At(10, 2), 0xFFFFFFu) << pattern;
    }
}

TEST_F(VisualTest, TheCameraZoomActsByTheViewDepth) {
    // Camera zoom 512 at view depth 50: L = 384, the 8 x 4 picture becomes
    // 12 x 6 about the camera at (0, 0).
    CGTable[0].viewDepth = 50;
    // The depth weighs the zoom's distance from 256: 256 + (512 - 256) x 50 / 100 = 384, or one
    // and a half times the size. Column 11 and row 5 are thus the last ones covered.
    g_pMain->CameraZoom = FinishedCounter(512);
    CVisual v(0, 0, 0, 0, 0);
    v.Draw(target, 0, 0);
    EXPECT_EQ(At(11, 5), 0x204060u);
    EXPECT_EQ(At(12, 5), 0u);
    EXPECT_EQ(At(11, 6), 0u);
}

TEST_F(VisualTest, AThumbnailStandsInForThePictureAndAMissingOneDrawsNothing) {
    CVisual v(2, 0, 0, 0, 0);
    v.thumbnailMode = 1;
    v.Draw(target, 3, 1);
    EXPECT_EQ(At(3, 1), 0x00FF00u);
    // The visual is already built, so this change shows that the thumbnail's name is taken from
    // the table when drawing. No T_other.bmp exists, and the full picture does not step in for it.
    CGTable[2].imageName = "other.png";
    target.Clear(0xFF000000u);
    v.Draw(target, 3, 1);
    EXPECT_EQ(At(3, 1), 0u);
}

TEST_F(VisualTest, TheFirstUpdateMarksTheVisualShown) {
    auto* v = new CVisual(0, 0, 0, 0, 0);
    g_pObjectManager->Add(v);
    g_pObjectManager->CommitNew();
    // Committing the object is not enough; shown changes in the update pass.
    EXPECT_EQ(v->shown, 0);
    Pass();
    EXPECT_EQ(v->shown, 1);
}

TEST_F(VisualTest, ABlurBitReplacesThePictureByItsBlur) {
    // A white left half on black: the blur spreads white over the edge.
    CMemorySurface edge;
    ASSERT_TRUE(edge.Create(kW, kH, SurfaceKind::Texture));
    edge.Clear(0xFF000000u);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW / 2; ++x) edge.SetPixel(x, y, 0xFFFFFFFFu);
    ASSERT_TRUE(edge.SavePNG(folder.EnginePath() + "\\edge.png", true));
    // edge.png was written after SetUp added the folder, so the folder is added again before the
    // picture is used.
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    CGTable[0].imageName = "edge.png";
    CVisual sharp(0, 0, 0, 0, 0);
    CVisual blurred(0, 0x100000, 2, 1, 0);
    ASSERT_TRUE(sharp.image && blurred.image);
    EXPECT_EQ(sharp.image->GetPixel(kW / 2, 1) & 0xFF, 0u);
    EXPECT_GT(blurred.image->GetPixel(kW / 2, 1) & 0xFF, 0u);
    EXPECT_EQ(blurred.image->GetWidth(), kW);
}

}  // namespace
