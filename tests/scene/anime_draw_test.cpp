// Drawing sprite-set patterns into a small surface: where the parts land and
// how their pictures turn under the caller's, the pattern's and the part's
// mirror bits, the caller's mode against the part's alpha, zooms, clips, and
// parts whose image or source does not exist.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pack.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

// kClear has alpha 0 but colour bits unlike kBack's, so a pixel that was copied and one that was
// left alone can be told apart.
constexpr Pixel32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF,
                  kBack = 0xFF000000, kClear = 0x00123456;

// A colour outside this map, kClear included, has no letter and prints as '?' in Grid.
const std::map<char, Pixel32> kColours = {{'r', kRed}, {'b', kBlue}, {'g', kGreen}, {'w', kWhite}, {'.', kBack}};

constexpr int32_t kMirrorX = static_cast<int32_t>(DrawMode::MirrorX);
constexpr int32_t kMirrorY = static_cast<int32_t>(DrawMode::MirrorY);

// Each test builds a sprite set as SpmContent, LoadSet writes it to the temporary folder and loads
// it, a draw call puts it on the 4 x 4 target, and Grid turns the target into text such as
// "..../..../..rb/..gw". The four corners of pic.png differ, so any flip or shift changes that
// text. The target is shared by all draws in a test, so it has to be cleared between cases.
class AnimeDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // pic.png: red blue / green white; holes.png: opaque red, then a
        // pixel of alpha 0.
        CMemorySurface pic;
        ASSERT_TRUE(pic.Create(2, 2, SurfaceKind::Texture));
        pic.SetPixel(0, 0, kRed);
        pic.SetPixel(1, 0, kBlue);
        pic.SetPixel(0, 1, kGreen);
        pic.SetPixel(1, 1, kWhite);
        ASSERT_TRUE(pic.SavePNG(folder.EnginePath() + "\\pic.png", true));
        CMemorySurface holes;
        ASSERT_TRUE(holes.Create(2, 1, SurfaceKind::Texture));
        holes.SetPixel(0, 0, kRed);
        holes.SetPixel(1, 0, kClear);
        ASSERT_TRUE(holes.SavePNG(folder.EnginePath() + "\\holes.png", true));
        target = std::make_unique<CMemorySurface>();
        ASSERT_TRUE(target->Create(4, 4, 0));
        target->Clear(kBack);
    }

    // One pattern of one part showing the whole of image 0 at (0, 0, 2, 2).
    static SpmContent OnePart(int32_t patternFlags, int32_t partFlags, int32_t partAlpha = 256) {
        SpmContent c = spm_fixture::Patterns(1);
        c.patterns[0].head.flags = patternFlags;
        // The hit rectangle is made as large as the part because the clipped draws are limited by
        // it as well as by their clip.
        c.patterns[0].head.hitRight = c.patterns[0].head.hitBottom = 2;
        c.patterns[0].parts.push_back(spm_fixture::Part(0, {0, 0, 2, 2}, {0, 0, 2, 2}, partFlags, partAlpha));
        // Parts name their image by position in this list: 0 is pic.png, 1 is holes.png.
        c.imageNames = {"pic.png", "holes.png"};
        return c;
    }

    // Each call overwrites the same set.spm, so a test may load one set after another. Failures
    // are reported with EXPECT because ASSERT can only be used in functions returning void.
    std::unique_ptr<CAnime> LoadSet(const SpmContent& c) {
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder.WriteFile("set.spm", std::string(bytes.begin(), bytes.end()));
        CPack pack;
        EXPECT_TRUE(pack.AddDirectory(folder.EnginePath()));
        auto anime = std::make_unique<CAnime>();
        EXPECT_TRUE(anime->Load(&cache, nullptr, folder.EnginePath() + "\\set.spm"));
        return anime;
    }

    // Rows run from top to bottom with '/' between them, so the expected text reads like the
    // picture.
    std::string Grid() {
        std::string out;
        for (int32_t y = 0; y < 4; ++y) {
            if (y) out += '/';
            for (int32_t x = 0; x < 4; ++x) {
                char c = '?';
                for (const auto& [name, colour] : kColours)
                    if (target->GetPixel(x, y) == colour) c = name;
                out += c;
            }
        }
        return out;
    }

    ScopedTempFolder folder;
    // Loaded sets are locals of the tests and keep a pointer to this cache; they are gone before
    // the fixture's members are destroyed.
    CMemorySurfaceManager cache{1 << 20};
    std::unique_ptr<CMemorySurface> target;
};

TEST_F(AnimeDrawTest, MirrorBitsPlaceThePartsAndTurnTheirPictures) {
    // The caller's and the pattern's bits combine by exclusive or and mirror the part's place
    // about the origin, here (2, 2); the part's bit joins in for the picture alone. With "caller
    // x" columns 2 and 3 become 0 and 1 and "rb" turns to "br"; adding the part's x bit keeps that
    // place but turns the picture back to "rb".
    const struct {
        const char* name;
        int32_t caller, pattern, part;
        const char* grid;
    } rows[] = {
        {"none", 0, 0, 0, "..../..../..rb/..gw"},
        {"caller x", kMirrorX, 0, 0, "..../..../br../wg.."},
        {"caller and pattern x cancel", kMirrorX, kMirrorX, 0, "..../..../..rb/..gw"},
        {"part x turns only the picture", 0, 0, kMirrorX, "..../..../..br/..wg"},
        {"caller x and part x", kMirrorX, 0, kMirrorX, "..../..../rb../gw.."},
        {"caller y", kMirrorY, 0, 0, "..gw/..rb/..../...."},
        {"pattern x and y", 0, kMirrorX | kMirrorY, 0, "wg../br../..../...."},
        {"pattern y and part y", 0, kMirrorY, kMirrorY, "..rb/..gw/..../...."},
    };
    for (const auto& row : rows) {
        target->Clear(kBack);
        const auto anime = LoadSet(OnePart(row.pattern, row.part));
        anime->DrawPattern(0, *target, 2, 2, row.caller, 256);
        EXPECT_EQ(Grid(), row.grid) << row.name;
    }
}

TEST_F(AnimeDrawTest, TheCallersModeReplacesThePartsModeAndAlpha) {
    // A caller with a mode of its own uses its own alpha and the part's 192 is ignored. Without
    // one the part's mode stays and the two alphas are multiplied and divided by 256, rounding
    // down: 128 * 192 / 256 = 96, and 100 * 200 / 256 = 78.125 gives 78.
    const struct {
        const char* name;
        int32_t flags, alpha, partMode, partAlpha;
        uint32_t wantMode;
        int32_t wantParam;
    } rows[] = {
        {"caller blend", static_cast<int32_t>(DrawMode::Blend), 128, 0, 192, DrawMode::Blend, 128},
        {"part blend scaled", 0, 128, static_cast<int32_t>(DrawMode::Blend), 192, DrawMode::Blend, 96},
        {"part blend truncated", 0, 100, static_cast<int32_t>(DrawMode::Blend), 200, DrawMode::Blend, 78},
        {"part add", 0, 256, static_cast<int32_t>(DrawMode::Add), 64, DrawMode::Add, 64},
    };
    for (const auto& row : rows) {
        target->Clear(kBack);
        const auto anime = LoadSet(OnePart(0, row.partMode, row.partAlpha));
        anime->DrawPattern(0, *target, 1, 1, row.flags, row.alpha);
        // The same blit made by hand.
        CMemorySurface want;
        ASSERT_TRUE(want.Create(4, 4, 0));
        want.Clear(kBack);
        // Get takes a reference on the picture, which the Release below gives back.
        CSurface* pic = cache.Get(nullptr, folder.EnginePath() + "\\pic.png", SurfaceKind::Texture);
        ASSERT_NE(pic, nullptr);
        // Blitting with the expected mode and parameter checks how the two were chosen without
        // repeating the blend arithmetic here.
        pic->AlphaBltStretch(want, Rect{1, 1, 3, 3}, Rect{0, 0, 2, 2}, row.wantMode, row.wantParam);
        cache.Release(pic);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                ASSERT_EQ(target->GetPixel(x, y), want.GetPixel(x, y)) << row.name << " at " << x << ", " << y;
        // Pixel (1, 1) receives the red corner. Full red would mean that both blits ignored the
        // alpha and agreed only by accident.
        EXPECT_NE(target->GetPixel(1, 1), kRed) << row.name;
    }
}

TEST_F(AnimeDrawTest, ZoomsScaleFromTheOrigin) {
    const auto anime = LoadSet(OnePart(0, 0));
    // 256 is natural size, so 512 in the next call doubles the width alone.
    anime->DrawPatternZoom(0, *target, 0, 0, 256, 256, 0, 256);
    EXPECT_EQ(Grid(), "rb../gw../..../....");
    target->Clear(kBack);
    anime->DrawPatternZoom(0, *target, 0, 0, 512, 256, 0, 256);
    EXPECT_EQ(Grid(), "rrbb/ggww/..../....");
    target->Clear(kBack);
    // A zoom of zero on one axis, or a negative one, has to draw nothing. Both calls run before
    // the single check, so neither may touch the target.
    anime->DrawPatternZoom(0, *target, 0, 0, 0, 256, 0, 256);
    anime->DrawPatternRotate(0, *target, 0, 0, 256, -1, 0, 0, 0, 0, 256);
    EXPECT_EQ(Grid(), "..../..../..../....");
    // A turn of nothing is the zoomed draw.
    anime->DrawPatternRotate(0, *target, 4, 4, 512, 512, 0, 0, 0, kMirrorX | kMirrorY, 256);
    EXPECT_EQ(Grid(), "wwgg/wwgg/bbrr/bbrr");
}

TEST_F(AnimeDrawTest, PlainDrawsCopyWhatTheAlphaDrawsLeaveOut) {
    SpmContent c = OnePart(0, 0);
    // The part now shows holes.png, whose second pixel has alpha 0.
    c.patterns[0].parts[0] = spm_fixture::Part(1, {0, 0, 2, 1}, {0, 0, 2, 1});
    const auto anime = LoadSet(c);
    anime->DrawPattern(0, *target, 0, 0, 0, 256);
    EXPECT_EQ(target->GetPixel(0, 0), kRed);
    EXPECT_EQ(target->GetPixel(1, 0), kBack);
    anime->DrawPatternPlain(0, *target, 0, 0, 0, 256);
    // The plain draw writes the transparent pixel as it is, alpha 0 and hidden colour included,
    // where the draw before it left the background.
    EXPECT_EQ(target->GetPixel(1, 0), kClear);
    // Equal positions meet the opaque red pixel. One or two pixels apart in x they meet nothing
    // opaque, and a pattern number past the set is a miss, not an error.
    EXPECT_TRUE(anime->HitTestPixels(0, 5, 5, 5, 5));
    EXPECT_FALSE(anime->HitTestPixels(0, 6, 5, 5, 5));
    EXPECT_FALSE(anime->HitTestPixels(0, 7, 5, 5, 5));
    EXPECT_FALSE(anime->HitTestPixels(1, 5, 5, 5, 5));
}

TEST_F(AnimeDrawTest, ClippedDrawsStayInsideTheClipAndTheHitRectangle) {
    const auto anime = LoadSet(OnePart(0, 0));
    target->SetClip(0, 0, 4, 4);
    // The clip is relative to the draw position: columns 0 to 1 at x = 1 keep only the left column
    // of the picture. Its rows, -5 to 5, are cut to the hit rectangle's 0 to 2.
    anime->DrawPatternClipped(0, *target, 1, 1, Rect{0, -5, 1, 5}, 0, 256);
    EXPECT_EQ(Grid(), "..../.r../.g../....");
    // The draw must put back the clip the surface had before.
    EXPECT_EQ(target->GetClipRect(), (Rect{0, 0, 4, 4}));
    // Under the caller's mirror the clip is placed mirrored too.
    target->Clear(kBack);
    // Mirrored about x = 3 the part covers columns 1 and 2, and the clip's column 0 becomes column
    // 2, where the red and green pixels now are. An unmirrored clip would cover column 3 and leave
    // nothing.
    anime->DrawPatternClipped(0, *target, 3, 1, Rect{0, 0, 1, 2}, kMirrorX, 256);
    EXPECT_EQ(Grid(), "..../..r./..g./....");
    // Outside the hit rectangle nothing is left to draw.
    target->Clear(kBack);
    // The clip starts where the hit rectangle ends, so the overlap is empty and must not be taken
    // for "no clip".
    anime->DrawPatternClippedPlain(0, *target, 1, 1, Rect{2, 0, 9, 9}, 0, 256);
    EXPECT_EQ(Grid(), "..../..../..../....");
}

TEST_F(AnimeDrawTest, PartsWithoutTheirImageOrSourceAreSkipped) {
    SpmContent c = OnePart(0, 0);
    // The first two parts have image numbers outside the list; the next two have sources wholly
    // right and wholly left of the 2-pixel-wide picture. The last one is good and puts the white
    // pixel at (2, 2), which shows that a skipped part does not stop those after it.
    c.patterns[0].parts = {spm_fixture::Part(7, {0, 0, 2, 2}, {0, 0, 2, 2}),
                           spm_fixture::Part(-1, {0, 0, 2, 2}, {0, 0, 2, 2}),
                           spm_fixture::Part(0, {0, 0, 2, 2}, {2, 0, 4, 2}),
                           spm_fixture::Part(0, {0, 0, 2, 2}, {-2, 0, 0, 2}),
                           spm_fixture::Part(0, {2, 2, 3, 3}, {1, 1, 2, 2})};
    // Image 2 has a name but no file behind it, and pattern 1 uses nothing else.
    c.imageNames.push_back("missing.png");
    c.patterns.push_back(c.patterns[0]);
    c.patterns[1].parts = {spm_fixture::Part(2, {0, 0, 2, 2}, {0, 0, 2, 2})};
    const auto anime = LoadSet(c);
    // -1 and 2 lie outside the two patterns and must be ignored.
    for (int32_t p : {-1, 0, 1, 2}) anime->DrawPattern(p, *target, 0, 0, 0, 256);
    EXPECT_EQ(Grid(), "..../..../..w./....");
    EXPECT_FALSE(anime->HitTestPixels(1, 0, 0, 0, 0));
}

// A source rectangle running past its image draws the part inside, at the
// place it has in the whole part, flipped and zoomed with it.
TEST_F(AnimeDrawTest, PartsWhoseSourceRunsPastTheImageDrawWhatIsInside) {
    // The part keeps its full size and only the columns inside the image are drawn. A source from
    // -1 to 2 is 3 wide, so its two real columns land at x = 1 and 2. Mirrored from x = 3, the
    // missing third column comes first and leaves x = 0 empty.
    const struct {
        const char* name;
        Rect src;
        int32_t x, zoom, flags;
        const char* grid;
    } rows[] = {
        {"one pixel too wide", {0, 0, 3, 2}, 0, 256, 0, "rb../gw../..../...."},
        {"starting left of the image", {-1, 0, 2, 2}, 0, 256, 0, ".rb./.gw./..../...."},
        {"mirrored", {0, 0, 3, 2}, 3, 256, kMirrorX, ".br./.wg./..../...."},
        {"zoomed twice", {0, 0, 3, 2}, 0, 512, 0, "rrbb/rrbb/ggww/ggww"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SpmContent c = OnePart(0, 0);
        // The destination gets the source's size, so at zoom 256 one source pixel is one target
        // pixel.
        const int32_t w = row.src.right - row.src.left, h = row.src.bottom - row.src.top;
        c.patterns[0].parts = {spm_fixture::Part(0, {0, 0, w, h}, row.src)};
        const auto anime = LoadSet(c);
        target->Clear(kBack);
        anime->DrawPatternZoom(0, *target, row.x, 0, row.zoom, row.zoom, row.flags, 256);
        EXPECT_EQ(Grid(), row.grid);
    }
}

TEST_F(AnimeDrawTest, ImagesAreAcquiredOnFirstUseAndGivenBack) {
    const auto anime = LoadSet(OnePart(0, 0));
    // Loading a set acquires no picture yet.
    EXPECT_EQ(cache.GetSurfaceCount(), 0u);
    // -1 stands for every pattern. holes.png is listed but no part uses it, so just one surface
    // appears.
    anime->PreloadPattern(-1);
    ASSERT_EQ(cache.GetSurfaceCount(), 1u);
    CSurface* pic = anime->GetImages()[0].surface;
    ASSERT_NE(pic, nullptr);
    anime->DrawPattern(0, *target, 0, 0, 0, 256);
    // Drawing after the preload uses the reference the set already has and adds none.
    EXPECT_EQ(cache.GetReferenceCount(pic), 1);
    anime->ReleaseImages();
    EXPECT_EQ(cache.GetReferenceCount(pic), 0);
    // ReleaseImages also leaves the set without patterns, so it has to be loaded again before it
    // can draw.
    EXPECT_EQ(anime->GetPatternCount(), 0);
}

}  // namespace
