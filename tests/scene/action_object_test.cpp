// Constructing action objects: sizes and centres, the layer the attribute
// word chooses, colour effects with the blur margin, refused sizes, links,
// the clip rectangle and hit tests.
#include <gtest/gtest.h>

#include <vector>

#include "action_fixture.h"
#include "graphics/surface.h"
#include "scene/object_attr.h"

namespace {

using ActionObjectTest = ActionFixture;

TEST_F(ActionObjectTest, ColourAndPixelObjectsTakeTheirSizeAndCentres) {
    CActionObject colour(3, 4, 64, 32, 0xFF102030, 0, 0, 0, 0, 0);
    ASSERT_FALSE(colour.IsDead());
    EXPECT_TRUE(colour.attributes & ObjectAttr::PlainDraw);
    EXPECT_EQ(colour.zoomCentreX, 32);
    EXPECT_EQ(colour.rotateCentreY, 16);
    EXPECT_EQ(colour.image->GetPixel(63, 31), 0xFF102030u);
    EXPECT_EQ(colour.GetX(), 3);
    // A new object is transparent until its fade is set.
    EXPECT_EQ(colour.GetAlpha(), 0);
    EXPECT_EQ(colour.zoomX.GetValue(), 256);
    EXPECT_EQ(colour.view.GetValue(), 256);

    std::vector<Pixel32> pixels(101 * 51, 0xFFFFFFFF);
    CActionObject picture(pixels.data(), 101, 51, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(picture.zoomCentreX, 50);
    EXPECT_EQ(picture.zoomCentreY, 25);
    EXPECT_FALSE(picture.attributes & ObjectAttr::PlainDraw);
}

TEST_F(ActionObjectTest, AttributeWordChoosesTheLayerShakeAndParallax) {
    const struct {
        int32_t attributes, layer, offsetMask, parallaxNum;
    } cases[] = {
        {0x82, ObjectLayer::System, 0, 0},
        {0x22, ObjectLayer::Message, -1, 100},
        {0x60, ObjectLayer::Overlay, -1, 100},
        {0x20, ObjectLayer::NoCapture, -1, 100},
        {0x10, ObjectLayer::Scene, 0, 100},
        {0x08, ObjectLayer::Scene, -1, 0},
        // No event picture shown: the parallax stays.
        {0x200, ObjectLayer::Scene, -1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CActionObject o(0, c.attributes);
        EXPECT_EQ(o.layer, c.layer);
        EXPECT_EQ(o.offsetMask, c.offsetMask);
        EXPECT_EQ(o.parallaxNumX, c.parallaxNum);
        EXPECT_EQ(o.parallaxNumY, c.parallaxNum);
        EXPECT_EQ(o.pattern, -1);
        EXPECT_FALSE(o.IsInputEnabled());
    }
}

TEST_F(ActionObjectTest, BlurredColourEffectGrowsThePictureAndMovesItBack) {
    // Lighten (2) with blur: e1 = 4, e2 = 2 serve as the percentage and as
    // the radii, so a 10 x 10 picture becomes 18 x 14, drawn 4 left, 2 up.
    std::vector<Pixel32> pixels(10 * 10, 0xFF404040);
    CActionObject o(pixels.data(), 10, 10, 0, 0, 0, 0x100000 + 2, 4, 2, 0);
    ASSERT_TRUE(o.image);
    EXPECT_EQ(o.image->GetWidth(), 18);
    EXPECT_EQ(o.image->GetHeight(), 14);
    EXPECT_EQ(o.drawOffsetX, -4);
    EXPECT_EQ(o.drawOffsetY, -2);
    // The size stays that of the sharp picture.
    EXPECT_EQ(o.width, 10);

    // Negative or enormous blur radii leave no picture rather than a wrong one.
    CActionObject wild(pixels.data(), 10, 10, 0, 0, 0, 0x100000, 1 << 30, 2, 0);
    EXPECT_FALSE(wild.image);
    EXPECT_FALSE(wild.IsDead());
}

TEST_F(ActionObjectTest, SizesNoPictureCanHaveKillTheObject) {
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{-5, 10}, std::pair{1 << 20, 1 << 20}, std::pair{40000, 1}}) {
        SCOPED_TRACE(w);
        auto* o = new CActionObject(0, 0, w, h, 0xFF000000, 0, 0, 0, 0, 0);
        EXPECT_TRUE(o->IsDead());
        EXPECT_FALSE(o->image);
        EXPECT_EQ(g_pObjectManager->Add(o), nullptr);
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(ActionObjectTest, LinkedObjectsReportPositionsThroughTheirParent) {
    CActionObject parent(0, 0);
    parent.SetX(100);
    parent.SetY(-20);
    CActionObject child(0, 0);
    child.SetX(-3);
    EXPECT_EQ(child.GetX(), -3);
    child.link = CObjectHandle(&parent);
    EXPECT_EQ(child.GetX(), 97);
    EXPECT_EQ(child.GetY(), -20);
}

TEST_F(ActionObjectTest, ClipRectIsTheChannelsUnlessTheObjectClipsItself) {
    CActionObject o(0, 0);
    o.RequestClip(0, 0, 1, 2, 30, 40);
    Rect r;
    o.GetClipRect(r);
    EXPECT_EQ(r, (Rect{1, 2, 30, 40}));
    o.selfClip = 1;
    o.GetClipRect(r);
    EXPECT_EQ(r, Rect{});
}

TEST_F(ActionObjectTest, PixelHitLooksAtTheAlpha) {
    std::vector<Pixel32> pixels = {0x00FFFFFF, 0x01FFFFFF, 0xFF000000, 0x00000000};
    CActionObject o(pixels.data(), 2, 2, 10, 10, 0, 0, 0, 0, 0);
    EXPECT_TRUE(o.HitTest(10, 10));
    o.pixelHit = 1;
    EXPECT_FALSE(o.HitTest(10, 10));
    EXPECT_TRUE(o.HitTest(11, 10));
    EXPECT_TRUE(o.HitTest(10, 11));
    EXPECT_FALSE(o.HitTest(12, 10));
    EXPECT_FALSE(o.HitTest(9, 10));
}

TEST_F(ActionObjectTest, ParallaxDenominatorZeroFollowsTheScrollFully) {
    CActionObject o(0, 0);
    o.SetParallax(0, 50, 7, 25);
    EXPECT_EQ(o.parallaxNumX, 100);
    EXPECT_EQ(o.parallaxDenX, 100);
    EXPECT_EQ(o.parallaxNumY, 25);
    EXPECT_EQ(o.parallaxDenY, 50);
}

}  // namespace
