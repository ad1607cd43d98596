// Drawing action objects into a 32 x 24 target: tiling across the screen,
// the orbit offset, the camera zoom and the view depth, blur rings and the
// mirror bits, and the screen bounds. Every expected picture is laid out
// below from the drawing rules by hand, as rectangles of one colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "scene/object_attr.h"

namespace {

constexpr int32_t kW = 32, kH = 24;
constexpr Pixel32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

struct Fill {
    int32_t left, top, right, bottom;
    char c;
};

class ActionDrawTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        savedWidth = g_gameDef.ScreenWidth;
        savedHeight = g_gameDef.ScreenHeight;
        g_gameDef.ScreenWidth = kW;
        g_gameDef.ScreenHeight = kH;
        ASSERT_TRUE(target.Create(kW, kH, 0));
        target.Clear(0xFF000000);
    }
    void TearDown() override {
        g_gameDef.ScreenWidth = savedWidth;
        g_gameDef.ScreenHeight = savedHeight;
        ActionFixture::TearDown();
    }

    // A w x h picture, green with a red left column, drawn with the plain
    // routines and fully opaque.
    CActionObject* Picture(int32_t w, int32_t h, int32_t x, int32_t y, int32_t attributes = ObjectAttr::PlainDraw) {
        std::vector<Pixel32> pixels(static_cast<size_t>(w * h), kGreen);
        for (int32_t row = 0; row < h; ++row) pixels[static_cast<size_t>(row * w)] = kRed;
        auto* o = new CActionObject(pixels.data(), w, h, x, y, attributes, 0, 0, 0, 0);
        o->SetAlpha(256);
        return o;
    }

    std::string Rendered() {
        std::string out;
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                switch (target.GetPixel(x, y) & 0xFFFFFF) {
                    case 0x000000: out += '.'; break;
                    case 0xFF0000: out += 'r'; break;
                    case 0x00FF00: out += 'g'; break;
                    case 0xFFFFFF: out += 'w'; break;
                    case 0x7F7F7F: out += 'h'; break;  // 255 x 128 >> 8
                    case 0x3F3F3F: out += 'q'; break;  // 255 x 64 >> 8
                    default: out += '?'; break;
                }
            }
            out += '\n';
        }
        return out;
    }

    static std::string Expected(const std::vector<Fill>& fills) {
        std::string grid;
        for (int32_t y = 0; y < kH; ++y) grid += std::string(kW, '.') + '\n';
        for (const Fill& f : fills) {
            for (int32_t y = std::max(f.top, 0); y < std::min(f.bottom, kH); ++y) {
                for (int32_t x = std::max(f.left, 0); x < std::min(f.right, kW); ++x) {
                    grid[static_cast<size_t>(y * (kW + 1) + x)] = f.c;
                }
            }
        }
        return grid;
    }

    CMemorySurface target;
    int32_t savedWidth = 0, savedHeight = 0;
};

TEST_F(ActionDrawTest, TilingRepeatsAcrossTheScreen) {
    // W = 5, X = 3: x0 = (3 + 999,999) mod 5 - 5 = -3, x1 = -3 + 32 + 10 = 39,
    // so tiles start at -3, 2, 7, ..., 37; their red columns at 2, 7, ..., 27
    // (and -3, 32, 37 off the target).
    std::unique_ptr<CActionObject> o(Picture(5, 3, 3, 2));
    o->tileX = 1;
    o->Draw(target, 0, 0);
    EXPECT_EQ(Rendered(), Expected({{0, 2, 32, 5, 'g'},
                                    {2, 2, 3, 5, 'r'},
                                    {7, 2, 8, 5, 'r'},
                                    {12, 2, 13, 5, 'r'},
                                    {17, 2, 18, 5, 'r'},
                                    {22, 2, 23, 5, 'r'},
                                    {27, 2, 28, 5, 'r'}}));
}

TEST_F(ActionDrawTest, OrbitOffsetsThePictureAlongItsAngle) {
    // Radius 8 at a quarter turn: x += (8 x cos + 512) >> 10 = 0 and
    // y += (8 x 1,024 + 512) >> 10 = 8; drawn with a pass offset of (1, 0).
    std::unique_ptr<CActionObject> o(Picture(5, 3, 10, 4));
    o->StartOrbit(0, 0, 8, 0x4000);
    o->Draw(target, 1, 0);
    EXPECT_EQ(Rendered(), Expected({{11, 12, 16, 15, 'g'}, {11, 12, 12, 15, 'r'}}));
}

TEST_F(ActionDrawTest, CameraZoomScalesAboutTheCameraCentreByTheViewDepth) {
    // Without the main game object the camera stands at zoom 256 at the
    // origin; the pass's layer offset moves its centre to (16, 12).
    g_pObjectManager->layerOffsetX = 16;
    g_pObjectManager->layerOffsetY = 12;
    // A 4 x 2 picture at (12, 10), zoom centre (2, 1): R = (12, 10, 16, 12).
    // A view of 128 makes the camera zoom 256 x 256 / 128 = 512 about
    // (16, 12): left 16 - 4 x 2 = 8, top 12 - 2 x 2 = 8, right 16, bottom 12.
    // Each source pixel becomes 2 x 2.
    const struct {
        int32_t view;
        int32_t attributes;
        std::vector<Fill> expected;
    } cases[] = {
        {128, ObjectAttr::PlainDraw, {{8, 8, 16, 12, 'g'}, {8, 8, 10, 12, 'r'}}},
        // A view of 256 leaves the camera zoom at 256: drawn as it is.
        {256, ObjectAttr::PlainDraw, {{12, 10, 16, 12, 'g'}, {12, 10, 13, 12, 'r'}}},
        // The overlay layer ignores the camera zoom.
        {128, ObjectAttr::PlainDraw | ObjectAttr::Overlay, {{12, 10, 16, 12, 'g'}, {12, 10, 13, 12, 'r'}}},
        // A view of 0 has no depth: the camera zoom leaves it alone.
        {0, ObjectAttr::PlainDraw, {{12, 10, 16, 12, 'g'}, {12, 10, 13, 12, 'r'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        SCOPED_TRACE(c.attributes);
        target.Clear(0xFF000000);
        std::unique_ptr<CActionObject> o(Picture(4, 2, 12, 10, c.attributes));
        SetConstant(o->view, c.view);
        o->Draw(target, 0, 0);
        EXPECT_EQ(Rendered(), Expected(c.expected));
    }
}

TEST_F(ActionDrawTest, BlurRingsLieFartherOutAndFainter) {
    // A white pixel at (14, 10) blended at full strength; pattern 3 (left,
    // right), strength 128, distance 4, 2 rings: ring 1 at q = 2 with alpha
    // (128 - 0) x 256 / 256 = 128, ring 2 at q = 4 with (128 - 64) = 64.
    // Blend gives 255 x a >> 8.
    std::vector<Pixel32> white(1, kWhite);
    CActionObject o(white.data(), 1, 1, 14, 10, ObjectAttr::PlainDraw, 0, 0, 0, 0);
    o.StartFade(0, 0, DrawMode::Blend, 256);
    o.StartPinboke(0, 0, 3, 128, 4, 2);
    o.Draw(target, 0, 0);
    EXPECT_EQ(Rendered(), Expected({{14, 10, 15, 11, 'w'},
                                    {12, 10, 13, 11, 'h'},
                                    {16, 10, 17, 11, 'h'},
                                    {10, 10, 11, 11, 'q'},
                                    {18, 10, 19, 11, 'q'}}));
    // An unknown pattern or no strength: the plain picture alone.
    for (const auto& [patternIndex, strength] : {std::pair{5, 128}, std::pair{-1, 128}, std::pair{3, 0}}) {
        target.Clear(0xFF000000);
        o.StartPinboke(0, 0, patternIndex, strength, 4, 2);
        o.Draw(target, 0, 0);
        EXPECT_EQ(Rendered(), Expected({{14, 10, 15, 11, 'w'}}));
    }
}

TEST_F(ActionDrawTest, MirrorBitsFlipThePictureInPlace) {
    std::unique_ptr<CActionObject> o(Picture(5, 3, 3, 3));
    o->mirrorFlags = static_cast<int32_t>(DrawMode::MirrorX);
    o->Draw(target, 0, 0);
    EXPECT_EQ(Rendered(), Expected({{3, 3, 8, 6, 'g'}, {7, 3, 8, 6, 'r'}}));
    // Drawn position: X + draw offset + shake offset + pass offset.
    target.Clear(0xFF000000);
    o->mirrorFlags = 0;
    o->drawOffsetX = -2;
    o->drawOffsetY = 1;
    o->shakeOffsetX = 1;
    o->Draw(target, 10, 0);
    EXPECT_EQ(Rendered(), Expected({{12, 4, 17, 7, 'g'}, {12, 4, 13, 7, 'r'}}));
}

TEST_F(ActionDrawTest, MusicLinkSlidesByTheShareOfItsSpanPlayed) {
    // The music stands at 0 ms. Start -100, end 100: half the span played,
    // half of (8, 4). Start and end both -10: the span is empty and passed,
    // so the full offset.
    // No such piece: it streams nothing and removes itself, which the
    // object manager finishes when the test ends.
    auto* music = new CBGM(-1, 0, 100, 100, 0, 100, 0);
    g_soundHandles.bgm = CObjectHandle(music);
    const struct {
        int32_t start, end, left, top;
    } cases[] = {{-100, 100, 4 + 4, 2 + 2}, {-10, -10, 4 + 8, 2 + 4}, {0, 100, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        target.Clear(0xFF000000);
        std::unique_ptr<CActionObject> o(Picture(2, 2, 4, 2));
        o->SetScrollLink(c.start, c.end, 8, 4);
        o->Draw(target, 0, 0);
        EXPECT_EQ(Rendered(), Expected({{c.left, c.top, c.left + 2, c.top + 2, 'g'},
                                        {c.left, c.top, c.left + 1, c.top + 2, 'r'}}));
    }
    g_soundHandles.bgm.Reset();
}

TEST_F(ActionDrawTest, HiddenEmptyOrZeroZoomDrawsNothing) {
    std::unique_ptr<CActionObject> o(Picture(5, 3, 3, 3));
    o->Hide();
    o->Draw(target, 0, 0);
    o->Show();
    o->StartZoom(0, 0, 0, 0);
    o->Draw(target, 0, 0);
    EXPECT_EQ(Rendered(), Expected({}));
}

TEST_F(ActionDrawTest, ScreenBoundsGrowByTheDistortionMargins) {
    std::vector<Pixel32> pixels(30 * 40, kWhite);
    CActionObject o(pixels.data(), 30, 40, 10, 20, 0, 0, 0, 0, 0);
    Rect r;
    o.GetScreenBounds(r, 5, 0);
    EXPECT_EQ(r, (Rect{15, 20, 45, 60}));
    o.StartRaster(0, 0, 0, 4, 0, 0);
    o.GetScreenBounds(r, 5, 0);
    EXPECT_EQ(r, (Rect{11, 16, 49, 64}));
    // A zoom of 0 leaves an empty rectangle, even turned.
    o.StartRaster(0, 0, 0, 0, 0, 0);
    o.StartZoom(0, 0, 0, 0);
    o.StartRotate(0, 0, 0x4000);
    o.GetScreenBounds(r, 0, 0);
    EXPECT_EQ(r.left, r.right);
}

TEST_F(ActionDrawTest, QuarterTurnBoundsSwapWidthAndHeightAboutTheCentre) {
    // 30 x 40 at (10, 20), centre (25, 40): turned a quarter in the plane the
    // corners lie 20 to each side along x and 15 along y.
    std::vector<Pixel32> pixels(30 * 40, kWhite);
    CActionObject o(pixels.data(), 30, 40, 10, 20, 0, 0, 0, 0, 0);
    o.StartRotate(0, 0, 0x4000);
    Rect r;
    o.GetScreenBounds(r, 0, 0);
    EXPECT_NEAR(r.left, 5, 1);
    EXPECT_NEAR(r.right, 45, 1);
    EXPECT_NEAR(r.top, 25, 1);
    EXPECT_NEAR(r.bottom, 55, 1);
}

}  // namespace
