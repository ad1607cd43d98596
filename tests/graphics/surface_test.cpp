// Creation, clipping and the memory views of surfaces, and the support matrix
// of the modes against what the software loops actually draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "graphics/dib_surface.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface_support.h"
#include "graphics/surface_kind.h"
#include "surface_test_util.h"

namespace {

using surface_test::Make;
using surface_test::Pixels;

// Each refused Create breaks one rule: a zero width, a negative height, a side over the limit, too
// many pixels in total. The second half follows one surface through Create, SetClip and Release,
// and shows that Release drops the pixels but keeps the size and the clip.
TEST(MemorySurface, CreateAndRelease) {
    CMemorySurface s;
    EXPECT_FALSE(s.Create(0, 5, SurfaceKind::Texture));
    EXPECT_EQ(s.GetPixels(), nullptr);
    EXPECT_FALSE(s.Create(5, -1, SurfaceKind::Texture));
    // The height of 1 keeps the pixel count small, so it is the side limit that refuses this one
    // and not the limit on the total.
    EXPECT_FALSE(s.Create(CMemorySurface::kMaxSide + 1, 1, 0));
    EXPECT_FALSE(s.Create(20000, 20000, 0));  // more pixels than a memory surface holds

    ASSERT_TRUE(s.Create(4, 3, SurfaceKind::RenderTexture));
    EXPECT_EQ(Pixels(s), std::vector<Pixel32>(12, 0));
    // The pitch counts pixels, not bytes: a row of 4 pixels gives 4, where bytes would give 16.
    // GetByteSize does count bytes, 4 x 3 x 4 = 48.
    EXPECT_EQ(s.GetPitch(), 4);
    EXPECT_EQ(s.GetKind(), SurfaceKind::RenderTexture);
    EXPECT_EQ(s.GetClipRect(), (Rect{0, 0, 4, 3}));
    EXPECT_EQ(s.GetByteSize(), 48);
    EXPECT_EQ(s.GetTextureWidth(), 4);
    EXPECT_EQ(s.GetStoreHeight(), 3);

    // The clip is set smaller than the surface so that the check after Release can tell a kept
    // clip from one reset to the whole surface.
    s.SetClip(1, 1, 2, 2);
    s.Release();
    EXPECT_EQ(s.GetPixels(), nullptr);
    EXPECT_EQ(s.GetWidth(), 4);
    EXPECT_EQ(s.GetClipRect(), (Rect{1, 1, 2, 2}));
    // A released surface draws nothing and reads nothing.
    s.FillRect(0, 0, 4, 3, 1, DrawMode::Copy, 0);
    EXPECT_EQ(s.GetPixel(0, 0), 0u);
}

TEST(MemorySurface, PixelAccessOutsideTheStoredPixelsIsRefused) {
    auto s = Make(3, 2, 5);
    // The refused writes sit where a missing bounds check would do harm. With rows of 3 pixels,
    // (3, 0) would land on index 3, which is pixel (0, 1), and (-1, 1) on index 2, which is pixel
    // (2, 0). (0, 2) would be index 6, one past the end.
    s->SetPixel(3, 0, 9);
    s->SetPixel(-1, 1, 9);
    s->SetPixel(0, 2, 9);
    EXPECT_EQ(Pixels(*s), std::vector<Pixel32>(6, 5));
    // A refused read gives 0, which the fill value of 5 keeps distinct from any stored pixel.
    EXPECT_EQ(s->GetPixel(3, 0), 0u);
    EXPECT_EQ(s->GetPixel(0, -1), 0u);
}

TEST(Surface, SetClipClampsEachEdgeSeparately) {
    auto s = Make(640, 480);
    s->SetClip(-5, -5, 9999, 9999);
    EXPECT_EQ(s->GetClipRect(), (Rect{0, 0, 640, 480}));
    s->SetClip(700, 10, 20, 500);  // left beyond right: empty, nothing drawn
    // The left edge stays at 700 although the surface is 640 wide, and the right edge stays at 20
    // although it lies before the left. Only the bottom is cut, from 500 to 480. Code that uses
    // the clip must therefore cope with left > right.
    EXPECT_EQ(s->GetClipRect(), (Rect{700, 10, 20, 480}));
    s->FillRect(0, 0, 640, 480, 1, DrawMode::Copy, 0);
    // A null rectangle sets the clip back to the whole surface. The pixel read below then shows
    // that the fill made under the empty clip left the surface at 0.
    s->SetClipRect(nullptr);
    EXPECT_EQ(s->GetClipRect(), (Rect{0, 0, 640, 480}));
    EXPECT_EQ(s->GetPixel(100, 100), 0u);
}

// ClipBlt trims the position and the source rectangle in place and returns whether anything is
// left to draw. A cut at the left or top moves the position and the source edge by the same
// amount, so the remaining pixels keep their place; a cut at the right or bottom only shortens the
// source.
TEST(Surface, ClipBlt) {
    struct Case {
        const char* name;
        int32_t x, y;
        Rect src;
        bool drawn;
        int32_t outX, outY;
        Rect outSrc;
    };
    const Rect clip{0, 0, 640, 480};
    // In the bottom-right case the source is 100 x 100 at (600, 450), so it would reach 700 and
    // 550. That is 60 and 70 past the clip, which brings the source edges from 105 to 45 and 35.
    // The two undrawn cases only touch the clip: one ends at column 0, the other starts at row
    // 480, and both right and bottom edges are exclusive.
    const Case cases[] = {
        {"inside", 10, 20, {0, 0, 50, 50}, true, 10, 20, {0, 0, 50, 50}},
        {"top-left cut", -10, -10, {0, 0, 100, 100}, true, 0, 0, {10, 10, 100, 100}},
        {"bottom-right cut", 600, 450, {5, 5, 105, 105}, true, 600, 450, {5, 5, 45, 35}},
        {"left of the clip", -100, 0, {0, 0, 100, 10}, false, -100, 0, {0, 0, 100, 10}},
        {"below the clip", 0, 480, {0, 0, 10, 10}, false, 0, 480, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        // ClipBlt writes to its arguments, so each case works on copies. When it returns false the
        // copies must still hold the input values.
        int32_t x = c.x, y = c.y;
        Rect src = c.src;
        EXPECT_EQ(CSurface::ClipBlt(x, y, src, clip), c.drawn) << c.name;
        EXPECT_EQ(x, c.outX) << c.name;
        EXPECT_EQ(y, c.outY) << c.name;
        EXPECT_EQ(src, c.outSrc) << c.name;
    }
}

TEST(DIBSurface, TopDownBitmapOfThirtyTwoBits) {
    CDIBSurface s;
    EXPECT_FALSE(s.Create(0, 10, SurfaceKind::Texture));
    ASSERT_TRUE(s.Create(5, 3, SurfaceKind::Texture));
    const BitmapInfoHeader& h = s.GetInfoHeader();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 5);
    // A negative height is how a Windows bitmap header says that the top row comes first in
    // memory.
    EXPECT_EQ(h.biHeight, -3);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 3u * 2 * 16);
    EXPECT_EQ(Pixels(s), std::vector<Pixel32>(15, 0));
    s.FillRect(1, 1, 3, 2, 7, DrawMode::Copy, 0);
    // Direct indexing checks the memory layout as well as the fill: pixel (2, 1) must be at row 1
    // x 5 + column 2 = index 7, with no padding between rows and the top row first.
    EXPECT_EQ(s.GetPixels()[1 * 5 + 2], 7u);
    s.Release();
    EXPECT_EQ(s.GetPixels(), nullptr);
}

// A surface that counts its locks and can refuse them, as a card surface may.
class LockCounting : public CMemorySurface {
public:
    // Refused attempts are counted too, and the pixels stay allocated whatever the answer is. A
    // view that ignored a refusal could still write to them, and the test would see it.
    bool Lock() override {
        ++locks;
        return lockWorks;
    }
    void Unlock() override { ++unlocks; }
    int locks = 0;
    int unlocks = 0;
    bool lockWorks = true;
};

// A view locks its target when constructed and unlocks it when destroyed, so the inner blocks set
// how long each lock lasts. The first block draws through a granted lock, the second through a
// refused one.
TEST(MemorySurfaceSupport, ViewsTheLockedPixelsForOneOperation) {
    LockCounting target;
    ASSERT_TRUE(target.Create(6, 4, SurfaceKind::RenderTarget));
    target.SetClip(1, 0, 5, 4);
    auto source = Make(2, 2, 0xFF112233);
    {
        CMemorySurfaceSupport view(target);
        EXPECT_EQ(target.locks, 1);
        // The view points at the target's own memory, so what is drawn through it is in the target
        // without any copying back. It takes over the clip and the pitch as well.
        EXPECT_EQ(view.GetPixels(), target.GetPixels());
        EXPECT_EQ(view.GetClipRect(), target.GetClipRect());
        EXPECT_EQ(view.GetPitch(), 6);
        // The clip starts at column 1, so only the right column of this 2 x 2 picture arrives, at
        // (1, 0) and (1, 1).
        source->Blt(view, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 0);
        // The fill starts at (4, 3) and runs past the surface. The clip ends before column 5 and
        // the surface before row 4, which leaves that single pixel.
        view.FillRect(4, 3, 9, 9, 0xAB, DrawMode::Copy, 0);
    }
    EXPECT_EQ(target.unlocks, 1);
    EXPECT_EQ(target.GetPixel(0, 0), 0u);  // outside the clip
    EXPECT_EQ(target.GetPixel(1, 1), 0xFF112233u);
    EXPECT_EQ(target.GetPixel(4, 3), 0xABu);
    EXPECT_EQ(target.GetPixel(5, 3), 0u);

    target.lockWorks = false;
    {
        CMemorySurfaceSupport view(target);
        // After a refused lock the view has no pixels, and both drawing onto it and blitting into
        // it must do nothing.
        EXPECT_EQ(view.GetPixels(), nullptr);
        view.FillRect(0, 0, 6, 4, 0xCD, DrawMode::Copy, 0);
        source->Blt(view, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 0);
    }
    // The first block never touched (2, 2), so a value other than 0 here could only come from the
    // fill made without a lock.
    EXPECT_EQ(target.GetPixel(2, 2), 0u);
    // The second view adds one more unlock although its lock was refused, so calls to Lock and
    // Unlock stay paired for each view.
    EXPECT_EQ(target.unlocks, 2);
}

// Every mode value, values between and above them that name no mode, and a
// word of two modes.
constexpr uint32_t kModes[] = {DrawMode::Copy,
                               DrawMode::Fill,
                               DrawMode::Grey,
                               DrawMode::HalfColor,
                               DrawMode::Dither,
                               DrawMode::Darken,
                               DrawMode::Lighten,
                               DrawMode::Half,
                               DrawMode::Blend,
                               DrawMode::Add,
                               DrawMode::Sub,
                               DrawMode::Tint,
                               DrawMode::Brighten,
                               DrawMode::GreyTint,
                               DrawMode::TintAdd,
                               DrawMode::TintSub,
                               DrawMode::Invert,
                               DrawMode::Blur,
                               DrawMode::Shadow,
                               DrawMode::Multiply,
                               DrawMode::BlendAdd,
                               0x80000,
                               0x200000,
                               0x80000000,
                               0x3};

// Every mode the matrix lists for a software family changes the picture, and
// every other mode leaves it alone.
TEST(DrawModeSupport, SoftwareMatrixMatchesTheLoops) {
    const DrawFamily families[] = {
        DrawFamily::Blt,      DrawFamily::BltStretch,      DrawFamily::BltQuad,
        DrawFamily::AlphaBlt, DrawFamily::AlphaBltStretch, DrawFamily::AlphaBltQuad,
        DrawFamily::Rule,     DrawFamily::FillRect,        DrawFamily::Line,
        DrawFamily::Line2};
    const Quad quad{{{0, 0}, {7, 0}, {7, 7}, {0, 7}}};
    for (DrawFamily family : families)
        for (uint32_t mode : kModes) {
            auto src = Make(8, 8);
            // The generator is seeded anew for each pair of family and mode, so every pair draws
            // the same source and a failure repeats exactly.
            std::mt19937 random(3);
            for (int32_t y = 0; y < 8; ++y)
                for (int32_t x = 0; x < 8; ++x) src->SetPixel(x, y, random() | 0x80000000);
            auto dst = Make(8, 8, 0x80402010);
            const int32_t param = 0x808080;  // a level of 128 and a usable colour
            const Rect whole{0, 0, 8, 8};
            switch (family) {
                case DrawFamily::Blt:
                    src->Blt(*dst, 0, 0, whole, mode, param);
                    break;
                case DrawFamily::BltStretch:
                    src->BltStretch(*dst, whole, Rect{0, 0, 4, 4}, mode, param);
                    break;
                case DrawFamily::BltQuad:
                    src->BltQuad(*dst, quad, whole, mode, param);
                    break;
                case DrawFamily::AlphaBlt:
                    src->AlphaBlt(*dst, 0, 0, whole, mode, param);
                    break;
                case DrawFamily::AlphaBltStretch:
                    src->AlphaBltStretch(*dst, whole, Rect{0, 0, 4, 4}, mode, param);
                    break;
                case DrawFamily::AlphaBltQuad:
                    src->AlphaBltQuad(*dst, quad, whole, mode, param);
                    break;
                case DrawFamily::Rule:
                    src->RuleBlt(*dst, 0, 0, whole, mode, 128);
                    break;
                case DrawFamily::FillRect:
                    // Fills and lines take a colour instead of a source, so from here on the
                    // families draw on dst directly and src goes unused.
                    dst->FillRect(0, 0, 8, 8, 0x12345678, mode, 128);
                    break;
                case DrawFamily::Line:
                    dst->Line(0, 0, 7, 5, 0x12345678, mode, 128);
                    break;
                case DrawFamily::Line2:
                    dst->Line2(0, 0, 7, 5, 0x12345678, 0, mode, 128);
                    break;
            }
            // One differing pixel is enough to count as drawn. The comparison then fails both for
            // a listed mode that draws nothing and for an unlisted one that draws.
            const bool changed = Pixels(*dst) != std::vector<Pixel32>(64, 0x80402010);
            EXPECT_EQ(changed, IsDrawModeSupported(family, DrawBranch::Software, mode))
                << "family " << static_cast<int>(family) << " mode 0x" << std::hex << mode;
        }
}

// The software sets as the loops are meant to draw them; the matrix is read
// off the loop table, so a row lost or added there shows here.
TEST(DrawModeSupport, SoftwareMatrixAsListed) {
    using D = DrawMode;
    // Shadow and Multiply are the named modes left out here. The alpha list below has Shadow in
    // place of Blur, and Multiply is in no software list at all.
    const std::vector<uint32_t> blt = {
        D::Copy,    D::Fill,    D::Grey,   D::HalfColor, D::Dither,  D::Darken,   D::Lighten,
        D::Half,    D::Blend,   D::Add,    D::Sub,       D::Tint,    D::Brighten, D::GreyTint,
        D::TintAdd, D::TintSub, D::Invert, D::Blur,      D::BlendAdd};
    const std::vector<uint32_t> alpha = {
        D::Copy,    D::Fill,    D::Grey,   D::HalfColor, D::Dither,  D::Darken,   D::Lighten,
        D::Half,    D::Blend,   D::Add,    D::Sub,       D::Tint,    D::Brighten, D::GreyTint,
        D::TintAdd, D::TintSub, D::Invert, D::Shadow,    D::BlendAdd};
    // The list is taken by value, so blt and alpha stay whole for the cases that follow.
    auto without = [](std::vector<uint32_t> modes, std::initializer_list<uint32_t> gone) {
        for (uint32_t mode : gone) std::erase(modes, mode);
        return modes;
    };
    struct Case {
        DrawFamily family;
        std::vector<uint32_t> modes;
    };
    const Case cases[] = {
        {DrawFamily::Blt, blt},
        {DrawFamily::BltStretch, without(blt, {D::Blur})},
        {DrawFamily::BltQuad, without(blt, {D::Blur, D::Dither})},
        {DrawFamily::AlphaBlt, alpha},
        {DrawFamily::AlphaBltStretch, without(alpha, {D::Invert})},
        {DrawFamily::AlphaBltQuad, without(alpha, {D::Dither})},
        {DrawFamily::Rule, {D::Darken, D::Lighten, D::Blend}},
        {DrawFamily::FillRect,
         {D::Copy, D::Dither, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd}},
        {DrawFamily::Line, {D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd}},
        {DrawFamily::Line2, {D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::BlendAdd}},
    };
    for (const Case& c : cases)
        for (uint32_t mode : kModes) {
            // The last four entries of kModes are in none of the lists, so every family must
            // refuse them.
            const bool listed = std::find(c.modes.begin(), c.modes.end(), mode) != c.modes.end();
            EXPECT_EQ(IsDrawModeSupported(c.family, DrawBranch::Software, mode), listed)
                << "family " << static_cast<int>(c.family) << " mode 0x" << std::hex << mode;
        }
}

// Apart from Shadow for AlphaBlt, each sample is a pair where the card answers differently from
// the software lists above. A lookup that ignored the branch argument would fail here.
TEST(DrawModeSupport, CardMatrixSamples) {
    EXPECT_TRUE(IsDrawModeSupported(DrawFamily::Blt, DrawBranch::Card, DrawMode::Multiply));
    EXPECT_FALSE(IsDrawModeSupported(DrawFamily::Blt, DrawBranch::Card, DrawMode::Dither));
    EXPECT_FALSE(IsDrawModeSupported(DrawFamily::Blt, DrawBranch::Card, DrawMode::TintSub));
    EXPECT_TRUE(IsDrawModeSupported(DrawFamily::AlphaBlt, DrawBranch::Card, DrawMode::Shadow));
    EXPECT_FALSE(IsDrawModeSupported(DrawFamily::AlphaBlt, DrawBranch::Card, DrawMode::Invert));
    EXPECT_FALSE(IsDrawModeSupported(DrawFamily::FillRect, DrawBranch::Card, DrawMode::Dither));
    EXPECT_TRUE(IsDrawModeSupported(DrawFamily::Line, DrawBranch::Card, DrawMode::Darken));
    EXPECT_TRUE(IsDrawModeSupported(DrawFamily::Line2, DrawBranch::Card, DrawMode::Invert));
}

}  // namespace
