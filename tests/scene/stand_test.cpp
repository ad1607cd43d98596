// Standing characters: where they stand and slide, the order they draw in,
// the picture built from their sprite set with its colour effect, the
// cross-dissolve to another picture, leaving, and the rebuild when the event
// picture's colour changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime_manager.h"
#include "scene/scene_handles.h"
#include "scene/spm_file.h"
#include "scene/stand.h"
#include "scene/stand_layout.h"
#include "scene/visual.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"
#include "test_main.h"

namespace {

constexpr int32_t kW = 64, kH = 48;
constexpr Pixel32 kRed = 0xFFC00000, kBlue = 0xFF0000C0, kWhite = 0xFFFFFFFF, kGreen = 0xFF00C000;

class StandTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        g_gameDef.StandZoomCentreY = 3;
        g_gameDef.StandRotateCentreY = 5;
        g_pMain = &TestMain();
        g_pMain->Reset();
        Save("red.png", 8, 8, kRed);
        Save("blue.png", 8, 8, kBlue);
        Save("spot.png", 2, 2, kWhite);
        Save("green.png", 2, 2, kGreen);
        Save("bg.png", kW, kH, 0xFF808080);
        // Pattern 0 is the canvas (8 x 8 above the origin, centred); 1 the
        // red body with a white spot and a third part that must not show;
        // 2 the blue body.
        SpmContent c;
        c.imageNames = {"red.png", "blue.png", "spot.png", "green.png"};
        const Rect body{-4, -8, 4, 0}, whole{0, 0, 8, 8};
        c.patterns.resize(3);
        c.patterns[0].parts = {spm_fixture::Part(0, body, whole)};
        c.patterns[1].parts = {spm_fixture::Part(0, body, whole), spm_fixture::Part(2, Rect{-4, -8, -2, -6}, Rect{0, 0, 2, 2}),
                               spm_fixture::Part(3, Rect{2, -2, 4, 0}, Rect{0, 0, 2, 2})};
        c.patterns[2].parts = {spm_fixture::Part(1, body, whole)};
        for (SpmPattern& p : c.patterns) p.head.partCount = static_cast<int32_t>(p.parts.size());
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder.WriteFile("stand.spm", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        g_pAnimeManager = new CAnimeManager();
        CharImageTable.assign(3, CharImageDef{});
        CharImageTable[0].standSprite = CharImageTable[1].standSprite = "stand.spm";
        CharImageTable[0].standPattern = 1;
        CharImageTable[1].standPattern = 2;
        CharImageTable[2].standSprite = "missing.spm";
        StandPositionTable = {{10, 40, 0}, {30, 40, 0}, {50, 40, 1}};
        CharImageGroups = {{7, 0, 1}};
        CGTable.assign(1, CGDef{});
        CGTable[0].imageName = "bg.png";
        CGTable[0].values = {255, 255, 255};
        target.Create(kW, kH, 0);
        target.Clear(0xFF000000u);
    }
    void TearDown() override {
        g_pObjectManager->KillAll();
        g_pObjectManager->DeleteKilled();
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pPack = nullptr;
        CharImageTable.clear();
        StandPositionTable.clear();
        CharImageGroups.clear();
        CGTable.clear();
        g_pMain = nullptr;
        g_gameDef = savedDefinition_;
        ActionFixture::TearDown();
    }
    void Save(const std::string& name, int32_t w, int32_t h, Pixel32 colour) {
        CMemorySurface s;
        ASSERT_TRUE(s.Create(w, h, SurfaceKind::Texture));
        s.Clear(colour);
        ASSERT_TRUE(s.SavePNG(folder.EnginePath() + "\\" + name, true));
    }
    CStand* Make(int32_t image, int32_t position, int32_t dx, int32_t dy, int32_t depth, int32_t slide,
                 int32_t frames, int32_t effect = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0) {
        auto* s = new CStand(image, position, dx, dy, depth, slide, frames, effect, v1, v2, v3);
        if (!g_pObjectManager->Add(s)) return nullptr;
        g_pObjectManager->CommitNew();
        return s;
    }
    Pixel32 PictureAt(CStand& s, int32_t x, int32_t y) { return s.image->GetPixel(x, y); }
    // What Blend at that opacity gives of one colour over another.
    Pixel32 Blended(Pixel32 over, Pixel32 under, int32_t opacity) {
        CMemorySurface a, b;
        a.Create(1, 1, SurfaceKind::Texture);
        b.Create(1, 1, SurfaceKind::Texture);
        a.Clear(over);
        b.Clear(under);
        a.BltWhole(b, 0, 0, DrawMode::Blend, opacity);
        return b.GetPixel(0, 0);
    }
    // The colour that mode gives the picture (its outline comes from the
    // first part, so only the colour is compared).
    Pixel32 Recoloured(Pixel32 colour, uint32_t mode, int32_t param) {
        CMemorySurface a, b;
        a.Create(1, 1, SurfaceKind::Texture);
        b.Create(1, 1, SurfaceKind::Texture);
        a.Clear(colour);
        b.Clear(0);
        a.BltWhole(b, 0, 0, mode, param);
        return b.GetPixel(0, 0) & 0xFFFFFFu;
    }
    void Draw(CStand& s) {
        target.Clear(0xFF000000u);
        s.Draw(target, 0, 0);
    }

    GameDefinition savedDefinition_;
    ScopedTempFolder folder;
    CPack pack;
    CMemorySurface target;
};

// Where a stand stands and what order it draws in: the table position plus
// its offsets (the offsets alone without an entry), a priority that falls
// with depth and rises with the position, and the picture's canvas above
// the origin.
TEST_F(StandTest, AStandStandsAtItsEntryPlusItsOffsetsInTheOrderOfDepthAndPosition) {
    const struct {
        int32_t position, dx, dy, depth;
        int32_t x, y;
    } cases[] = {
        {0, 0, 0, 256, 10, 40},   {1, 3, -2, 256, 33, 38},
        {5, 3, -2, 256, 3, -2},   {-1, 7, 9, 0, 7, 9},  // no entry: the offsets alone
        {1, 0, 0, -40, 30, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CStand* s = Make(0, c.position, c.dx, c.dy, c.depth, 0, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetX(), c.x);
        EXPECT_EQ(s->GetY(), c.y);
        EXPECT_EQ(s->priority, StandPriority(c.depth, c.position));
        EXPECT_EQ(s->GetNumber(), 0);
        EXPECT_EQ(s->drawOffsetX, -4);
        EXPECT_EQ(s->drawOffsetY, -8);
        EXPECT_EQ(s->width, 8);
        EXPECT_EQ(s->height, 8);
        // The zoom centre sits from the screen's bottom: 8 - 48 - 0 + 3.
        EXPECT_EQ(s->zoomCentreX, 4);
        EXPECT_EQ(s->zoomCentreY, 8 - kH + 3);
        EXPECT_EQ(s->rotateCentreY, 8 - kH + 5);
        s->Kill();
    }
    // The priority follows the view channel after every update.
    CStand* deep = Make(0, 1, 0, 0, 256, 0, 0);
    CStand* near = Make(0, 0, 0, 0, 100, 0, 0);
    EXPECT_LT(deep->priority, near->priority);
    near->StartView(0, 0, 300);
    Pass();
    EXPECT_EQ(near->priority, StandPriority(300, 0));
    EXPECT_LT(near->priority, deep->priority);
}

TEST_F(StandTest, AMissingSpriteSetOrAPictureOutsideTheTableKillsTheStand) {
    for (const int32_t image : {2, 3, -1, 1000}) {
        auto* s = new CStand(image, 0, 0, 0, 256, 0, 0, 0, 0, 0, 0);
        EXPECT_TRUE(s->IsDead()) << image;
        EXPECT_EQ(g_pObjectManager->Add(s), nullptr);
        g_pObjectManager->DeleteKilled();
    }
    // A live stand whose new picture is missing goes too.
    CStand* s = Make(0, 0, 0, 0, 256, 0, 0);
    StandHandles[0] = s;
    s->ChangeImage(10, 2);
    EXPECT_TRUE(s->IsDead());
    EXPECT_FALSE(StandHandles[0]);
}

// Slide kind 6 on the 64 x 48 screen: 8 right and 12 up of the target,
// decelerating onto it while the fade rises; frames 0 is there at once.
TEST_F(StandTest, ASlideStartsAScreenFractionAwayAndDeceleratesOntoTheTarget) {
    CStand* s = Make(0, 0, 0, 0, 256, 6, 10);
    EXPECT_EQ(s->GetX(), 10 + kW / 8);
    EXPECT_EQ(s->GetY(), 40 - kH / 4);
    EXPECT_EQ(s->GetAlpha(), 0);
    EXPECT_EQ(s->drawFlags, static_cast<int32_t>(DrawMode::Blend));
    Pass();
    // Decelerating: the first step covers more than a tenth of the way.
    EXPECT_LT(s->GetX(), 10 + kW / 8 - 1);
    EXPECT_GT(s->GetAlpha(), 0);
    EXPECT_LT(s->GetAlpha(), 256);
    Pass(9);
    EXPECT_EQ(s->GetX(), 10);
    EXPECT_EQ(s->GetY(), 40);
    EXPECT_EQ(s->GetAlpha(), 256);
    EXPECT_FALSE(s->IsActionRunning());

    CStand* atOnce = Make(0, 1, 0, 0, 256, 3, 0);
    EXPECT_EQ(atOnce->GetY(), 40);
    EXPECT_EQ(atOnce->GetAlpha(), 256);
    EXPECT_FALSE(atOnce->IsActionRunning());
    // At the top skip level everything ends at once.
    SkipLevel = kMaxSkipLevel;
    CStand* skipped = Make(0, 1, 0, 0, 256, 8, 50);
    EXPECT_EQ(skipped->GetX(), 30);
    EXPECT_EQ(skipped->GetAlpha(), 256);
}

// The picture: part 0 with part 1 over it, no third part, the first part's
// outline, mirrored by the effect bits, recoloured by the effect.
TEST_F(StandTest, ThePictureTakesTheFirstTwoPartsOfItsPatternWithTheColourEffect) {
    CStand* s = Make(0, 0, 0, 0, 256, 0, 0);
    EXPECT_EQ(PictureAt(*s, 0, 0), kWhite);  // the spot, top left
    EXPECT_EQ(PictureAt(*s, 1, 1), kWhite);
    EXPECT_EQ(PictureAt(*s, 2, 2), kRed);
    EXPECT_EQ(PictureAt(*s, 7, 7), kRed);  // the third part would be green here
    CStand* mirrored = Make(0, 0, 0, 0, 256, 0, 0, 0x10000);
    EXPECT_EQ(PictureAt(*mirrored, 7, 0), kWhite);
    EXPECT_EQ(PictureAt(*mirrored, 0, 0), kRed);
    CStand* flipped = Make(0, 0, 0, 0, 256, 0, 0, 0x20000);
    EXPECT_EQ(PictureAt(*flipped, 0, 7), kWhite);
    // Flipped about the line half a screen above the origin.
    EXPECT_EQ(flipped->drawOffsetY, -kH);
    EXPECT_EQ(flipped->zoomCentreY, 8 - (8 - kH + 3));
    CStand* dark = Make(0, 0, 0, 0, 256, 0, 0, 1, 50);
    EXPECT_EQ(PictureAt(*dark, 4, 4) & 0xFFFFFFu, Recoloured(kRed, DrawMode::Darken, 128));
    EXPECT_EQ(dark->GetColourEffect(), 1);
    // A blur widens the picture by its radii and moves it back by them.
    CStand* blurred = Make(0, 0, 0, 0, 256, 0, 0, 0x100000, 2, 1);
    EXPECT_EQ(blurred->width, 12);
    EXPECT_EQ(blurred->height, 10);
    EXPECT_EQ(blurred->drawOffsetX, -6);
    EXPECT_EQ(blurred->drawOffsetY, -9);
}

// Without an effect of its own a stand takes the event picture's when that
// asks for it, else the tint of the picture's entry unless it is white.
TEST_F(StandTest, AStandFollowsTheEventPicturesEffectAndRefreshRebuildsIt) {
    auto* visual = new CVisual(0, 0x40001, 50, 0, 0);
    g_pObjectManager->Add(visual);
    g_pObjectManager->CommitNew();
    VisualHandle = visual;
    CStand* s = Make(0, 0, 0, 0, 256, 0, 0);
    StandHandles[0] = s;
    EXPECT_EQ(PictureAt(*s, 4, 4) & 0xFFFFFFu, Recoloured(kRed, DrawMode::Darken, 128));
    // The picture changes to a level of 25: the refresh rebuilds the stand.
    auto* darker = new CVisual(0, 0x40001, 25, 0, 0);
    g_pObjectManager->Add(darker);
    g_pObjectManager->CommitNew();
    VisualHandle = darker;
    EXPECT_EQ(PictureAt(*s, 4, 4) & 0xFFFFFFu, Recoloured(kRed, DrawMode::Darken, 128));
    RefreshStandImages();
    EXPECT_EQ(PictureAt(*s, 4, 4) & 0xFFFFFFu, Recoloured(kRed, DrawMode::Darken, 64));
    EXPECT_EQ(s->GetValue1(), 25);

    // A picture that does not ask: the entry's tint, none when it is white.
    CGTable[0].values = {0x40, 0x80, 0xC0};
    auto* tinted = new CVisual(0, 0, 0, 0, 0);
    g_pObjectManager->Add(tinted);
    g_pObjectManager->CommitNew();
    VisualHandle = tinted;
    CStand* t = Make(0, 1, 0, 0, 256, 0, 0);
    EXPECT_EQ(PictureAt(*t, 4, 4) & 0xFFFFFFu, Recoloured(kRed, DrawMode::Tint, 0x4080C0));
    CGTable[0].values = {255, 255, 255};
    CStand* plain = Make(0, 1, 0, 0, 256, 0, 0);
    EXPECT_EQ(PictureAt(*plain, 4, 4), kRed);
}

// ChangeImage over 30 frames: the old picture over the background it
// covered, blended over the new one with an opacity falling from 256 to 0;
// then the new picture alone, and the work pictures go.
TEST_F(StandTest, TheCrossDissolveBlendsTheOldPictureOverTheNewOne) {
    CStand* s = Make(0, 0, 0, 0, 256, 0, 0);
    s->StartFade(0, 0, DrawMode::Copy, 256);
    s->ChangeImage(30, 1);
    EXPECT_TRUE(s->IsActionRunning());
    EXPECT_EQ(s->GetDissolve(), 256);
    Draw(*s);
    // (10, 40) is the origin; the picture lies over x 6..13, y 32..39.
    EXPECT_EQ(target.GetPixel(9, 35), kRed);
    EXPECT_EQ(target.GetPixel(6, 32), kWhite);
    EXPECT_EQ(target.GetPixel(5, 35), 0xFF000000u);
    Pass(15);
    const int32_t half = s->GetDissolve();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 256);
    Draw(*s);
    EXPECT_EQ(target.GetPixel(9, 35), Blended(kRed, kBlue, half));
    EXPECT_EQ(target.GetPixel(6, 32), Blended(kWhite, kBlue, half));
    EXPECT_EQ(target.GetPixel(14, 35), 0xFF000000u);
    Pass(14);
    EXPECT_TRUE(s->IsDissolving());
    Pass();
    EXPECT_FALSE(s->IsDissolving());
    EXPECT_FALSE(s->IsActionRunning());
    Draw(*s);
    EXPECT_EQ(target.GetPixel(9, 35), kBlue);
    EXPECT_EQ(target.GetPixel(6, 32), kBlue);
    EXPECT_EQ(s->GetNumber(), 1);
}

TEST_F(StandTest, LeavingFadesAndSlidesOutThenKillsTheStand) {
    CStand* now = Make(0, 0, 0, 0, 256, 0, 0);
    now->Leave(0, 0);
    EXPECT_TRUE(now->IsDead());

    CStand* s = Make(0, 0, 0, 0, 256, 0, 0);
    s->Leave(10, 1);
    EXPECT_FALSE(s->IsDead());
    Pass(5);
    EXPECT_LT(s->GetAlpha(), 256);
    EXPECT_LT(s->GetX(), 10);
    Pass(6);
    EXPECT_TRUE(s->IsDead());
}

// Moving between table entries: decelerating, nothing without both
// entries, and a leaving entry takes the stand away once it arrives.
TEST_F(StandTest, SetPositionMovesBetweenEntriesAndALeavingEntryRemovesTheStand) {
    CStand* s = Make(0, 0, 2, 0, 256, 0, 0);
    s->SetPosition(1, 4);
    EXPECT_EQ(s->GetPositionIndex(), 1);
    EXPECT_EQ(s->priority, StandPriority(256, 1));
    Pass(4);
    EXPECT_EQ(s->GetX(), 32);
    s->SetPosition(7, 4);
    EXPECT_EQ(s->GetPositionIndex(), 1);
    EXPECT_FALSE(s->IsMoveRunning());
    s->SetPosition(2, 4);
    Pass(3);
    EXPECT_FALSE(s->IsDead());
    Pass(2);
    EXPECT_TRUE(s->IsDead());
    // Queued, a move waits behind the running one; not queued, it replaces it.
    CStand* m = Make(0, 0, 0, 0, 256, 0, 0);
    m->Move(10, 0, 4, 0, false);
    m->Move(20, 0, 4, 0, true);
    Pass(4);
    EXPECT_EQ(m->GetX(), 20);
    Pass(4);
    EXPECT_EQ(m->GetX(), 30);
    m->Move(-5, 0, 0, 0, false);
    EXPECT_EQ(m->GetX(), 5);
    EXPECT_EQ(m->GetOffsetX(), -5);
}

TEST_F(StandTest, TheGroupIsTheCharacterWhoseRangeHoldsThePicture) {
    CStand* s = Make(1, 0, 0, 0, 256, 0, 0);
    EXPECT_EQ(s->GetGroup(), 7);
    CharImageGroups = {{3, 2, 5}};
    EXPECT_EQ(s->GetGroup(), -1);
}

// Before an out transition: the fades at their end.
TEST_F(StandTest, FinishStandFadesEndsTheFadeOfEveryStandInASlot) {
    CStand* a = Make(0, 0, 0, 0, 256, 0, 40);
    CStand* b = Make(0, 1, 0, 0, 256, 0, 40);
    StandHandles[0] = a;
    FinishStandFades();
    EXPECT_EQ(a->GetAlpha(), 256);
    EXPECT_LT(b->GetAlpha(), 256);
}

}  // namespace
