// Golden frames of the composition on a 32 x 24 screen: each stage's pixels
// worked out from its formula and compared with what RenderFrame drew.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/app_globals.h"
#include "app/main.h"
#include "scene/scene_globals.h"
#include "test_main.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/d3d_draw.h"
#include "graphics/d3d_surface_manager.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/pixel_ops.h"
#include "graphics/raster_params.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/shake_offset.h"

namespace {

// Each test starts from a scene holding one patterned picture, sets a screen effect through CMain,
// renders with the object manager and compares the target pixel by pixel with an expected colour.
// The manager, main object and surface cache are reached through globals, so the fixture's Build
// must run before a setter is called, and calling it again drops the effects and objects set up so
// far. Pictures belong to the manager once added; tests keep plain pointers to move them or to see
// whether they were drawn. The last test renders the same setups with the card's surfaces and
// checks them against the software frames.
constexpr int32_t kW = 32, kH = 24;
constexpr uint32_t kBack = 0x102030;

// A distinct colour at every position of the scene.
uint32_t Pattern(int32_t x, int32_t y) {
    // On the screen neither product wraps: x reaches 31 x 7 = 217 and y 23 x 10 = 230. So red
    // gives back x and green gives back y, which the card mosaic check relies on. (10, 8) gives
    // red 70, green 80: 0x465080.
    return (static_cast<uint32_t>(x * 7 & 255) << 16) | (static_cast<uint32_t>(y * 10 & 255) << 8) | 0x80;
}

// The callback gives only the colour; the alpha byte is set to 255 here.
std::shared_ptr<CMemorySurface> MakePicture(int32_t w, int32_t h, uint32_t (*colour)(int32_t, int32_t)) {
    auto s = std::make_shared<CMemorySurface>();
    s->Create(w, h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, Pixel32{0xFF000000u | colour(x, y)});
    return s;
}

// Copies its picture at its drawing position.
class PictureObject : public CObject {
public:
    PictureObject(std::shared_ptr<CSurface> picture, int32_t objectLayer) : picture_(std::move(picture)) {
        layer = objectLayer;
    }
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override {
        // The offsets are kept as received, before the object's own x and y are added. Tests
        // preset lastX to a value no offset takes and look afterwards whether a draw replaced it.
        lastX = offsetX;
        lastY = offsetY;
        picture_->BltWhole(target, offsetX + x, offsetY + y, DrawMode::Copy, 256);
    }
    int32_t lastX = 0, lastY = 0;

private:
    std::shared_ptr<CSurface> picture_;
};

class FrameCompositionTest : public ::testing::Test {
protected:
    void SetUp() override { Build(kW, kH); }
    // May be called again within a test, for another canvas size or a clean start. Object pointers
    // from before the call are then dead, and effects have to be set after it.
    void Build(int32_t canvasW, int32_t canvasH) {
        // Lets go of what an earlier Build made. Deleting a null manager does nothing, so calling
        // TearDown twice in a row is fine.
        TearDown();
        BuildMathTables();
        g_gameDef.ScreenWidth = kW;
        g_gameDef.ScreenHeight = kH;
        g_gameDef.CanvasWidth = canvasW;
        g_gameDef.CanvasHeight = canvasH;
        // The sizes are set and the cache installed before the manager is built; the card test
        // also installs its cache before making its manager.
        g_pSurfaceManager = &cache;
        g_pObjectManager = new CObjectManager();
        g_pMain = &TestMain();
        g_pMain->Reset();
        ClearViewMotion(*g_pMain);
        // The same colour as kBack, which the clip and rotation tests expect where no scene shows;
        // change the two together.
        M().SetBackColour(0, 0x10, 0x20, 0x30);
        SkipLevel = 0;
        ShakeOffset = {};
        WindowShakeOffset = {};
        target.Create(kW, kH, 0);
        scene = Add(MakePicture(kW, kH, Pattern), ObjectLayer::Scene);
    }
    void TearDown() override {
        // The objects, and the pictures they hold, go while the main object and the cache are
        // still reachable through their globals.
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pMain = nullptr;
        g_pSurfaceManager = nullptr;
        ResetSceneGlobals();
        ResetAppGlobals();
    }
    // The manager takes ownership of the new object, and the commit puts it among the drawn
    // objects at once instead of leaving it pending. The returned pointer is valid until the
    // object is killed and deleted or the manager goes.
    PictureObject* Add(std::shared_ptr<CSurface> picture, int32_t layer) {
        auto* o = new PictureObject(std::move(picture), layer);
        g_pObjectManager->Add(o);
        g_pObjectManager->CommitNew();
        return o;
    }
    void Render(bool overlays = true, bool effects = true) {
        g_pObjectManager->RenderFrame(target, 0, 0, overlays, effects);
    }
    uint32_t At(int32_t x, int32_t y) { return target.GetPixel(x, y) & 0xFFFFFF; }
    // Every pixel of the target against the expected colour; a tolerance
    // lets each channel of a blend be off by its rounding.
    template <class F>
    void ExpectFrame(F expected, const char* what, int32_t tolerance = 0) {
        // Compares red, green and blue separately and ignores alpha, so expected colours may come
        // with or without it. With tolerance 1, 0x80 against 0x81 passes, but a single channel off
        // by 2 fails the pixel.
        const auto near = [tolerance](uint32_t a, uint32_t b) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int32_t d = static_cast<int32_t>((a >> shift) & 255) - static_cast<int32_t>((b >> shift) & 255);
                if (d > tolerance || d < -tolerance) return false;
            }
            return true;
        };
        // Counts each differing pixel but prints only the first three, so a wholly wrong frame
        // does not flood the log with 768 messages.
        int misses = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
                if (!near(At(x, y), expected(x, y)) && ++misses <= 3)
                    ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << std::hex << At(x, y)
                                  << " expected " << (expected(x, y) & 0xFFFFFF);
        EXPECT_EQ(misses, 0) << what;
    }
    CMain& M() { return *g_pMain; }

    CMemorySurfaceManager cache{16 << 20};
    CMemorySurface target;
    PictureObject* scene = nullptr;
};

TEST_F(FrameCompositionTest, NeutralDrawsStraightIntoTheTargetAndLeavesTheCanvasAlone) {
    // A marker colour: had the scene gone through the work surface, the marker at (3, 3) would be
    // overwritten.
    g_pObjectManager->workSurfaceA->Clear(Pixel32{0xFFABCDEFu});
    Render();
    ExpectFrame(Pattern, "neutral");
    EXPECT_EQ(g_pObjectManager->workSurfaceA->GetPixel(3, 3) & 0xFFFFFF, 0xABCDEFu);
}

TEST_F(FrameCompositionTest, AClipAloneShowsTheSceneOnlyInsideOnTheBackColour) {
    // Left, top, right, bottom, the last two exclusive: columns 4 to 19 and rows 2 to 13 show.
    M().SetScreenClip(0, 4, 2, 20, 14);
    Render();
    ExpectFrame([](int32_t x, int32_t y) { return x >= 4 && x < 20 && y >= 2 && y < 14 ? Pattern(x, y) : kBack; },
                "clip");
}

TEST_F(FrameCompositionTest, ToneModesScaleTintOrLeaveTheScene) {
    using pixel_ops::Scale;
    using pixel_ops::Tint;
    // a, b and c go to the second, fourth and fifth arguments of SetScreenTone. In mode 9 they are
    // red, green and blue: 255, 128, 64 make the tint 0xFF8040.
    const struct {
        int32_t mode, a, b, c;
        uint32_t (*expect)(int32_t, int32_t);
    } cases[] = {
        {1, 128, 0, 0, [](int32_t x, int32_t y) { return Scale(Pattern(x, y), 128); }},
        {9, 255, 128, 64, [](int32_t x, int32_t y) { return Tint(Pattern(x, y), 0xFF8040); }},
        // A darken level of 256 changes nothing, so no stage runs.
        {1, 256, 0, 0, Pattern},
    };
    for (const auto& c : cases) {
        // Each case starts from no tone, so the case that expects an untouched scene does not find
        // the tint's mode still set.
        M().ScreenToneMode = 0;
        M().SetScreenTone(c.mode, c.a, 0, c.b, c.c);
        Render();
        ExpectFrame(c.expect, "tone");
    }
}

TEST_F(FrameCompositionTest, AClipWithAToneStretchesTheClippedPartOverTheScreen) {
    // A quarter of the screen, 16 x 12, so filling 32 x 24 doubles it: target pixel (31, 23) shows
    // scene pixel (15, 11). Without a tone the clipped part stays in its place instead.
    M().SetScreenClip(0, 0, 0, 16, 12);
    M().SetScreenTone(1, 128, 0, 0, 0);
    Render();
    // Centre (16, 12) at 100 %: the rectangle is the whole screen.
    ExpectFrame([](int32_t x, int32_t y) { return pixel_ops::Scale(Pattern(x / 2, y / 2), 128); }, "clip + tone");
}

TEST_F(FrameCompositionTest, ZoomKeepsItsCentreInPlace) {
    // At 512, twice the neutral 256, a target pixel shows centre + (x - centre) / 2. For centre 16
    // that is 8 + x / 2, so the left edge shows column 8 and pixel 16 still shows column 16.
    const struct {
        int32_t cx, cy;
        int32_t left, top;  // the screen point at the target's corner
    } cases[] = {{0, 0, 0, 0}, {kW / 2, kH / 2, 8, 6}, {kW, kH, 16, 12}};
    for (const auto& c : cases) {
        M().SetScreenZoom(0, 512, 512, c.cx, c.cy);
        Render();
        ExpectFrame([&](int32_t x, int32_t y) { return Pattern(c.left + x / 2, c.top + y / 2); }, "zoom 200 %");
    }
}

TEST_F(FrameCompositionTest, ZoomingOutShowsTheCanvasBeyondTheScreen) {
    // The canvas is twice the screen each way, which leaves room to hold what lies outside the
    // screen.
    Build(kW * 2, kH * 2);
    // Just left of the screen on the canvas: drawn at -8 from the screen.
    auto outside = Add(MakePicture(8, kH, [](int32_t, int32_t) { return 0x00FF00u; }), ObjectLayer::Scene);
    // The strip covers scene columns -8 to -1. Target x = 4 shows column (4 - 8) x 2 = -8, so the
    // green pixel checked below comes from outside the screen.
    outside->x = -8;
    M().SetScreenZoom(0, 128, 128, kW / 2, kH / 2);
    Render();
    // Half size about the centre: screen x = 8 + canvasScreenX / 2.
    EXPECT_EQ(At(4, 12), 0x00FF00u);
    // Scene pixel (10, 8) at half size about (16, 12) lands on (13, 10).
    EXPECT_EQ(At(8 + 10 / 2, 6 + 8 / 2), Pattern(10, 8));
}

TEST_F(FrameCompositionTest, AHalfTurnMirrorsTheSceneAndAnEighthShowsTheBackColourInTheCorners) {
    // Blocks of 4 x 4, looked at away from their edges, where a
    // turned pixel's centre falls cannot change which block it shows.
    scene->Kill();
    // Frees the first picture, so scene must not be used in the rest of this test.
    g_pObjectManager->DeleteKilled();
    const auto block = [](int32_t x, int32_t y) { return Pattern(x / 4 * 4, y / 4 * 4); };
    Add(MakePicture(kW, kH, block), ObjectLayer::Scene);
    M().SetScreenRotate(0, 0x8000);
    Render();
    // Only the inner pixels 1 and 2 of each block are checked. The mirror keeps them inner: x = 1
    // shows column 30, which is pixel 2 of its block.
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            if ((x % 4 == 1 || x % 4 == 2) && (y % 4 == 1 || y % 4 == 2)) {
                EXPECT_EQ(At(x, y), block(kW - 1 - x, kH - 1 - y)) << x << ", " << y;
            }
    // An eighth of a turn, a quarter of the half turn above. A corner lies (16, 12) from the
    // centre; turned by 45 degrees, one of its coordinates becomes about 28 / 1.41 = 19.8, beyond
    // the picture whichever way it turns.
    M().SetScreenRotate(0, 0x2000);
    Render();
    EXPECT_EQ(At(0, 0), kBack);
    EXPECT_EQ(At(kW - 1, kH - 1), kBack);
    EXPECT_NE(At(kW / 2, kH / 2), kBack);
}

TEST_F(FrameCompositionTest, PinbokeBlendsShiftedCopiesRingByRing) {
    // Pattern 3, strength 128, spread 8, two rings: n = 3; ring 1 moves by
    // 8/3 = 2 at 128, ring 2 by 16/3 = 5 at 128 - 128/3 = 86.
    M().SetScreenPinboke(0, 3, 128, 8, 2);
    Render();
    auto expected = [](int32_t x, int32_t y) {
        // The all-ones value marks a point outside the scene. It cannot be a scene colour, because
        // Pattern leaves the top byte zero.
        auto scene = [y](int32_t sx) { return sx >= 0 && sx < kW ? Pattern(sx, y) : 0xFFFFFFFFu; };
        uint32_t d = Pattern(x, y);
        const struct {
            int32_t shift, opacity;
        } copies[] = {{-2, 128}, {2, 128}, {-5, 86}, {5, 86}};
        // The order counts: each copy is mixed over the result of the ones before it. The weight
        // passed is what the picture so far keeps, 256 - 86 = 170 for the outer ring.
        for (const auto& c : copies) {
            // A copy moved by -ox * d shows the scene at x + ox * d; the
            // row's offsets are (-1, 0), then (1, 0).
            const uint32_t s = scene(x + c.shift);
            if (s != 0xFFFFFFFFu) d = pixel_ops::Mix(s, d, static_cast<uint32_t>(256 - c.opacity));
        }
        return d;
    };
    ExpectFrame(expected, "pinboke", 1);
}

TEST_F(FrameCompositionTest, RowsAndColumnsPassTheirWavesToTheRasterBlits) {
    const struct {
        bool columns;
        int32_t amp, step, waveAmp, waveStep;
    } cases[] = {{false, 3, 40, 0, 0}, {false, 0, 0, 2, 64}, {true, 2, 50, 1, 30}};
    for (const auto& c : cases) {
        // Clears the waves of the case before; otherwise the row waves would still be set when the
        // column case runs.
        Build(kW, kH);
        RasterParams p;
        p.shiftAmplitude = c.amp;
        p.shiftFrequency = c.step;
        p.stretchMargin = c.amp;
        p.pickAmplitude = c.waveAmp;
        p.pickFrequency = c.waveStep;
        if (c.columns) {
            M().SetScreenRasterY(0, c.amp, c.step, 0);
            M().SetScreenWaveY(0, c.waveAmp, c.waveStep, 0);
        } else {
            M().SetScreenRasterX(0, c.amp, c.step, 0);
            M().SetScreenWaveX(0, c.waveAmp, c.waveStep, 0);
        }
        Render();
        CMemorySurface expected;
        expected.Create(kW, kH, 0);
        auto picture = MakePicture(kW, kH, Pattern);
        // The expected blit widens its destination by the wave amplitude at both ends, across the
        // lines it shifts, while the source stays the whole picture. In the second case, amplitude
        // 2, rows -2 to 26 are the destination; with amplitude 0 it is just the screen.
        const int32_t wa = c.waveAmp;
        if (c.columns) {
            picture->RasterYBltStretch(expected, Rect{-wa, 0, kW + wa, kH}, Rect{0, 0, kW, kH}, p, DrawMode::Copy,
                                       0);
        } else {
            picture->RasterXBltStretch(expected, Rect{0, -wa, kW, kH + wa}, Rect{0, 0, kW, kH}, p, DrawMode::Copy,
                                       0);
        }
        ExpectFrame([&](int32_t x, int32_t y) { return expected.GetPixel(x, y); }, "raster");
        // The shifted rows really moved something.
        int moved = 0;
        // Without this count the comparison would also pass if neither blit had shifted anything.
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) moved += At(x, y) != Pattern(x, y);
        EXPECT_GT(moved, 0);
    }
}

TEST_F(FrameCompositionTest, NoiseWithAFixedSeedRepeatsItsJitter) {
    M().SetScreenNoiseX(0, 3, 50);
    // Rendering advances the jitter state, so the same seed is put back before the second frame.
    g_rasterJitterState = 12345;
    Render();
    CMemorySurface first;
    first.Create(kW, kH, 0);
    // The second Render draws over the target, so the first frame is copied aside.
    target.BltWhole(first, 0, 0, DrawMode::Copy, 256);
    int moved = 0;
    // One column is enough: neighbouring columns differ by 7 in red, so a row shifted by a single
    // pixel already shows.
    for (int32_t y = 0; y < kH; ++y) moved += At(kW / 2, y) != Pattern(kW / 2, y);
    EXPECT_GT(moved, 0);
    g_rasterJitterState = 12345;
    Render();
    ExpectFrame([&](int32_t x, int32_t y) { return first.GetPixel(x, y); }, "same seed");
}

TEST_F(FrameCompositionTest, MosaicDrawsBlocksOfTheLevelPlusOne) {
    const struct {
        int32_t level, block;
    } cases[] = {{3, 4}, {1, 2}, {1000, 32}};
    for (const auto& c : cases) {
        M().SetScreenMosaic(0, c.level);
        Render();
        // Checks only that the screen is uniform, against its own corner, and leaves open which
        // source pixel gives the colour.
        if (c.level == 1000) {
            // One source pixel left: the whole screen is one colour.
            ExpectFrame([&](int32_t, int32_t) { return At(0, 0); }, "one block");
            continue;
        }
        // Each block shows its top-left pixel: with blocks of 4, x = 13 shows column 12.
        ExpectFrame([&](int32_t x, int32_t y) { return Pattern(x / c.block * c.block, y / c.block * c.block); },
                    "mosaic");
    }
}

TEST_F(FrameCompositionTest, TrailBlendsEachFrameOverTheLast) {
    // Comes before the trail is set, because Build resets the main object.
    Build(kW + 64, kH + 48);
    M().SetScreenTrail(1, 0, 0, 0, 0);  // opacity 128
    Render();
    ExpectFrame(Pattern, "first trail frame");
    // The old picture is deleted, yet it stays visible in the next frames: the trail is kept in
    // the manager's own surface, not in the objects.
    scene->Kill();
    g_pObjectManager->DeleteKilled();
    Add(MakePicture(kW, kH, [](int32_t, int32_t) { return 0xFFFFFFu; }), ObjectLayer::Scene);
    Render();
    // Blue 0x80 becomes (255 + 128) / 2 = 191 here and 223 in the third frame. The tolerance grows
    // to 2 there because the second frame's rounding is carried into the third.
    ExpectFrame([](int32_t x, int32_t y) { return pixel_ops::Mix(0xFFFFFF, Pattern(x, y), 128); }, "second", 1);
    Render();
    ExpectFrame(
        [](int32_t x, int32_t y) {
            return pixel_ops::Mix(0xFFFFFF, pixel_ops::Mix(0xFFFFFF, Pattern(x, y), 128), 128);
        },
        "third", 2);
    // The top skip level draws no trail and lets the surface go.
    SkipLevel = kMaxSkipLevel;
    Render();
    ExpectFrame([](int32_t, int32_t) { return 0xFFFFFFu; }, "skipped");
    EXPECT_FALSE(g_pObjectManager->trailSurface);
}

TEST_F(FrameCompositionTest, TrailShiftMovesTheOldFrames) {
    Build(kW + 64, kH + 48);
    M().SetScreenTrail(1, 0, 0, 2, 0);  // two pixels to the right per frame
    Render();
    scene->Kill();
    g_pObjectManager->DeleteKilled();
    Add(MakePicture(kW, kH, [](int32_t, int32_t) { return 0u; }), ObjectLayer::Scene);
    // The new scene is black, so what shows is the old frame at half strength: x = 10 holds half
    // of Pattern(8, y), red 56 down to 28.
    Render();
    // The old frame moved by (cos 0 x 2 + 512) >> 10 = 2 before the blend.
    // The two columns the shift uncovers show whatever the spare surface held.
    ExpectFrame([&](int32_t x, int32_t y) { return x >= 2 ? pixel_ops::Mix(0, Pattern(x - 2, y), 128) : At(x, y); },
                "shifted", 1);
}

TEST_F(FrameCompositionTest, OverlaysFollowTheirOwnOffsetsAndSkipTheEffects) {
    auto dot = [](int32_t, int32_t) { return 0xFF0000u; };
    auto* overlay = Add(MakePicture(2, 2, dot), ObjectLayer::Overlay);
    // With an empty mask neither the shake nor the scroll reaches this overlay. The message and
    // system pictures keep the masks they were made with.
    overlay->offsetMask = 0;
    auto* message = Add(MakePicture(2, 2, dot), ObjectLayer::Message);
    auto* system = Add(MakePicture(2, 2, dot), ObjectLayer::System);
    ShakeOffset = {3, 4};
    WindowShakeOffset = {5, 6};
    M().SetScreenTone(1, 128, 0, 0, 0);
    // Called directly because Render passes no scroll. The scene's offset is shake minus scroll, 3
    // - 7 = -4 and 4 - 9 = -5, so target (10, 10) shows scene (14, 15).
    g_pObjectManager->RenderFrame(target, 7, 9, true, true);
    EXPECT_EQ(overlay->lastX, 0);
    EXPECT_EQ(overlay->lastY, 0);
    EXPECT_EQ(message->lastX, 5);
    EXPECT_EQ(message->lastY, 6);
    EXPECT_EQ(system->lastX, 0);
    EXPECT_EQ(system->lastY, 0);
    // The scene moved with the shake and the scroll, and was darkened; the
    // overlays were not.
    EXPECT_EQ(scene->lastX, 3 - 7);
    EXPECT_EQ(scene->lastY, 4 - 9);
    EXPECT_EQ(At(0, 0), 0xFF0000u);
    EXPECT_EQ(At(10, 10), pixel_ops::Scale(Pattern(10 + 7 - 3, 10 + 9 - 4), 128));
}

TEST_F(FrameCompositionTest, WhichOverlaysTheFlagsAndTheSnapshotDraw) {
    auto dot = [](int32_t, int32_t) { return 0xFF0000u; };
    PictureObject* layers[] = {Add(MakePicture(1, 1, dot), ObjectLayer::Overlay),
                               Add(MakePicture(1, 1, dot), ObjectLayer::Message),
                               Add(MakePicture(1, 1, dot), ObjectLayer::System)};
    // Only gives the handle something to point at; it is not added to the manager. The handle is
    // emptied before the test ends, since this local is gone by the time TearDown runs.
    CObject snap;
    const struct {
        bool snapped, overlays, effects;
        bool drawn[3];
    } cases[] = {{false, true, true, {true, true, true}},
                 {true, true, true, {false, true, true}},
                 {false, false, true, {true, false, false}},
                 {false, false, false, {false, false, false}}};
    for (const auto& c : cases) {
        SnapHandle = c.snapped ? &snap : nullptr;
        // No shake or scroll is set, so a drawn object records 0 and -1 means it was left out.
        for (auto* o : layers) o->lastX = -1;
        Render(c.overlays, c.effects);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(layers[i]->lastX != -1, c.drawn[i]) << i;
    }
    SnapHandle = nullptr;
}

TEST_F(FrameCompositionTest, TheLayerPassFollowsSnapshotTransitionAndFill) {
    auto dot = [](int32_t, int32_t) { return 0x00FF00u; };
    // The order matches drawn in the table below; the scene picture from Build takes the middle
    // place.
    PictureObject* layers[] = {Add(MakePicture(1, 1, dot), ObjectLayer::Transition), scene,
                               Add(MakePicture(1, 1, dot), ObjectLayer::NoCapture)};
    CObject holder;
    const struct {
        const char* name;
        bool snapped, transition, filled, effects;
        bool drawn[3];  // transition, scene, no-capture
    } cases[] = {
        {"snapshot", true, true, true, true, {true, false, false}},
        {"transition", false, true, false, true, {true, false, true}},
        {"transition, captured", false, true, false, false, {true, false, false}},
        {"filled", false, false, true, true, {false, false, true}},
        {"filled, captured", false, false, true, false, {false, false, false}},
        {"scene", false, false, false, true, {false, true, true}},
        {"scene, captured", false, false, false, false, {false, true, false}},
    };
    for (const auto& c : cases) {
        SnapHandle = c.snapped ? &holder : nullptr;
        TransitionHandle = c.transition ? &holder : nullptr;
        ScreenFilled = c.filled ? 1 : 0;
        ScreenFillColour = static_cast<int32_t>(0xFFFFFFFFu);
        for (auto* o : layers) o->lastX = -1000;
        Render(true, c.effects);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(layers[i]->lastX != -1000, c.drawn[i]) << c.name << " " << i;
        // The fill shows only when neither a snapshot nor a transition takes its place. (20, 20)
        // is clear of the one-pixel pictures in the corner.
        if (c.filled && !c.snapped && !c.transition) {
            EXPECT_EQ(At(20, 20), 0xFFFFFFu) << c.name;
        }
    }
    SnapHandle = nullptr;
    TransitionHandle = nullptr;
    ScreenFilled = 0;
}

TEST_F(FrameCompositionTest, ARunningTransitionIsNeverZoomedButStillToned) {
    CObject transition;
    TransitionHandle = &transition;
    // The patterned picture stands in for the transition's own drawing. Were the zoom applied,
    // about (0, 0), the frame would show Pattern(x / 2, y / 2).
    scene->layer = ObjectLayer::Transition;
    M().SetScreenZoom(0, 512, 512, 0, 0);
    M().SetScreenTone(1, 128, 0, 0, 0);
    Render();
    TransitionHandle = nullptr;
    ExpectFrame([](int32_t x, int32_t y) { return pixel_ops::Scale(Pattern(x, y), 128); }, "transition");
}

TEST_F(FrameCompositionTest, ZeroOrNegativeZoomDrawsAsTheSmallestZoom) {
    // Every render here starts from the same marker colour, so pixels the frame leaves undrawn
    // compare equal too.
    target.Clear(Pixel32{0xFF123456u});
    M().SetScreenZoom(0, 1, 1, kW / 2, kH / 2);
    Render();
    // The reference is the renderer's own frame at zoom 1, so the test fixes that 0 and negative
    // values match it, not what it looks like.
    CMemorySurface smallest;
    smallest.Create(kW, kH, 0);
    target.BltWhole(smallest, 0, 0, DrawMode::Copy, 256);
    for (int32_t zoom : {0, -256}) {
        target.Clear(Pixel32{0xFF123456u});
        M().SetScreenZoom(0, zoom, zoom, kW / 2, kH / 2);
        Render();
        ExpectFrame([&](int32_t x, int32_t y) { return smallest.GetPixel(x, y); }, "zoom 0");
    }
}

// The card back-end composes through the same surface operations. Its
// stretches sample their sources at pixel centres, filtered unless the
// mosaic turns that off, so a pixel may show a mix of its software
// counterpart's neighbours: each channel must lie within what the 3 x 3
// pixels around it span in the software frame (wider for the mosaic).
TEST_F(FrameCompositionTest, TheCardBackEndComposesAsTheSoftwareOne) {
    const struct {
        const char* name;
        std::function<void(CMain&)> apply;
        // A negative value marks the mosaic and holds its block size: level 3 gives blocks of 4,
        // hence -4.
        int32_t reach = 1;  // how far the card's sample may lie from the software one
    } setups[] = {
        {"neutral", [](CMain&) {}},
        {"clip", [](CMain& m) { m.SetScreenClip(0, 4, 2, 20, 14); }},
        {"tone", [](CMain& m) { m.SetScreenTone(1, 128, 0, 0, 0); }},
        {"zoom", [](CMain& m) { m.SetScreenZoom(0, 512, 512, kW / 2, kH / 2); }},
        {"half turn", [](CMain& m) { m.SetScreenRotate(0, 0x8000); }},
        {"pinboke", [](CMain& m) { m.SetScreenPinboke(0, 3, 128, 8, 2); }},
        {"raster", [](CMain& m) { m.SetScreenRasterX(0, 3, 40, 0); }},
        // A block takes its colour from one of its own pixels: the first
        // in software, one near its middle on the card.
        {"mosaic", [](CMain& m) { m.SetScreenMosaic(0, 3); }, -4},
    };
    for (const auto& setup : setups) {
        Build(kW, kH);
        setup.apply(M());
        Render();
        std::vector<Pixel32> soft;
        ASSERT_TRUE(target.ReadPixelsToVector(soft, nullptr));

        // Only the manager is replaced. The main object is not reset, so the effect applied above
        // also shapes the card's frame.
        delete g_pObjectManager;
        std::vector<Pixel32> card;
        {
            CD3DDraw draw;
            ASSERT_TRUE(draw.Init(nullptr, false, kW, kH, false));
            CD3DSurfaceManager cardCache(16 << 20);
            g_pSurfaceManager = &cardCache;
            g_pDraw = &draw;
            g_pObjectManager = new CObjectManager();
            std::shared_ptr<CSurface> picture = CreateSharedSurface(kW, kH, SurfaceKind::Texture);
            ASSERT_TRUE(picture);
            std::vector<Pixel32> pixels;
            // Row by row, the same order in which the frames are indexed below, y x 32 + x.
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kW; ++x) pixels.push_back(0xFF000000u | Pattern(x, y));
            picture->WritePixelsFromVector(pixels, nullptr);
            Add(picture, ObjectLayer::Scene);
            g_pObjectManager->RenderFrame(*draw.GetScreen(), 0, 0, true, true);
            ASSERT_TRUE(draw.GetScreen()->ReadPixelsToVector(card, nullptr));
            // The surfaces go before what they were made with: first the manager and its objects,
            // then the last reference to the picture. The card cache and then the device are
            // destroyed as the block ends.
            delete g_pObjectManager;
            g_pObjectManager = nullptr;
            picture.reset();
            g_pDraw = nullptr;
        }
        // Puts the software cache and a fresh manager back for the next Build or TearDown.
        g_pSurfaceManager = &cache;
        g_pObjectManager = new CObjectManager();

        ASSERT_EQ(card.size(), soft.size()) << setup.name;
        int outside = 0;
        if (setup.reach < 0) {
            const int32_t block = -setup.reach;
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kW; ++x) {
                    const Pixel32 c = card[static_cast<size_t>(y * kW + x)];
                    // Turns the colour back into the column it came from. For x = 13, source
                    // columns 12 to 15 have red 84 to 105, and dividing by 7 and then by 4 gives
                    // block 3 for each of them.
                    EXPECT_EQ(((c >> 16) & 255) / 7 / block, static_cast<uint32_t>(x / block)) << x << ", " << y;
                    EXPECT_EQ(((c >> 8) & 255) / 10 / block, static_cast<uint32_t>(y / block)) << x << ", " << y;
                }
            continue;
        }
        const int32_t r = setup.reach;
        // The outermost pixels are left out: there the card's filter also
        // reaches past the picture's edge.
        for (int32_t y = 1; y < kH - 1; ++y)
            for (int32_t x = 1; x < kW - 1; ++x)
                for (int shift = 0; shift < 24; shift += 8) {
                    int lo = 255, hi = 0;
                    for (int32_t v = std::max(y - r, 0); v <= std::min(y + r, kH - 1); ++v)
                        for (int32_t u = std::max(x - r, 0); u <= std::min(x + r, kW - 1); ++u) {
                            const int c = static_cast<int>((soft[static_cast<size_t>(v * kW + u)] >> shift) & 255);
                            lo = std::min(lo, c);
                            hi = std::max(hi, c);
                        }
                    const int c = static_cast<int>((card[static_cast<size_t>(y * kW + x)] >> shift) & 255);
                    // One level of slack beyond the neighbours covers rounding. In the neutral
                    // frame at x = 10 the neighbours' red runs from 63 to 77, so 62 to 78 passes.
                    if ((c < lo - 1 || c > hi + 1) && ++outside <= 3)
                        ADD_FAILURE() << setup.name << " at (" << x << ", " << y << "): " << c << " not in " << lo
                                      << ".." << hi;
                }
        EXPECT_EQ(outside, 0) << setup.name;
    }
}

}  // namespace
