// Half-resolution surfaces of both back-ends: the sizes they report, the
// halving of every coordinate and the filtered import.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "card_rig.h"
#include "graphics/bitmap_info.h"
#include "graphics/d3d_half_surface.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_half_surface.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "surface_test_util.h"

namespace {

using card_test::CardRig;

// One back-end as a pair of factories, so a test body can run unchanged on both. `half` hands back
// a surface on which Create has not run yet, so the body must call it and check the result. The
// name is more than a label for failures: the size test compares it with "memory" to choose which
// numbers to expect.
struct Branch {
    const char* name;
    std::function<std::unique_ptr<CSurface>()> half;
    std::function<std::unique_ptr<CSurface>(int32_t, int32_t)> target;  // a destination, cleared to 0
};

// Runs `body` on the memory branch and on the card branch.
void ForBothBranches(const std::function<void(const Branch&)>& body) {
    body(Branch{"memory", [] { return std::make_unique<CMemoryHalfSurface>(); },
                [](int32_t w, int32_t h) -> std::unique_ptr<CSurface> { return surface_test::Make(w, h, 0); }});
    // The rig is captured by reference, so it has to outlive the body and the surfaces made from
    // it. That holds because the body runs to its end before this function returns, and the tests
    // keep their surfaces in local pointers.
    CardRig rig;
    body(Branch{"card", [] { return std::make_unique<CD3DHalfSurface>(); },
                [&rig](int32_t w, int32_t h) -> std::unique_ptr<CSurface> {
                    return rig.Make(w, h, SurfaceKind::RenderTexture, 0);
                }});
}

TEST(HalfSurfaceTest, StoresAQuarterAndReportsTheFullSize) {
    ForBothBranches([](const Branch& b) {
        SCOPED_TRACE(b.name);
        auto s = b.half();
        ASSERT_TRUE(s->Create(640, 480, SurfaceKind::Texture));
        EXPECT_TRUE(s->IsHalf());
        EXPECT_EQ(s->GetWidth(), 640);
        EXPECT_EQ(s->GetHeight(), 480);
        // The clip rectangle is in stored pixels, 640 / 2 by 480 / 2, while the width and height
        // above are in full-size units.
        EXPECT_EQ(s->GetClipRect(), (Rect{0, 0, 320, 240}));
        if (std::string(b.name) == "memory") {
            // 307,200 bytes, a quarter of the 1,228,800 that 640 x 480 would take at four bytes a
            // pixel.
            EXPECT_EQ(s->GetByteSize(), 320 * 240 * 4);
            EXPECT_EQ(s->GetTextureWidth(), 640);
        } else {
            // The card rounds the stored 320 x 240 up to powers of two, 512 x 256. The store width
            // is that real size, the texture width is doubled to match full-size coordinates, and
            // the byte size again counts the real texture.
            EXPECT_EQ(s->GetStoreWidth(), 512);  // the texture, not doubled
            EXPECT_EQ(s->GetTextureWidth(), 1024);
            EXPECT_EQ(s->GetByteSize(), 512 * 256 * 4);
        }
        // Too small to hold a pixel: the flag is set all the same.
        auto tiny = b.half();
        // 1 / 2 is 0 in whole numbers, so no stored pixel is left and Create has to fail.
        EXPECT_FALSE(tiny->Create(1, 1, SurfaceKind::Texture));
        EXPECT_TRUE(tiny->IsHalf());
    });
}

TEST(HalfSurfaceTest, EveryCoordinateIsHalvedOnce) {
    struct Case {
        const char* name;
        std::function<void(CSurface& src, CSurface& dst)> draw;
        // The pixels expected to take the source colour, right and bottom edges excluded.
        Rect lit;  // on the 200 x 120 destination
    };
    // The numbers show where a second halving would go wrong: the stretch to (20, 10) must start
    // at (10, 5), not (5, 2). In the alpha case -3 / 2 gives -1, 7 / 2 gives 3 and the source
    // becomes 4 x 4, so columns -1 to 2 are drawn and column -1 is cut off. Rounding down to -2
    // would light one column fewer.
    const Case cases[] = {
        {"blit of the whole", [](CSurface& s, CSurface& d) { s.Blt(d, 100, 50, Rect{0, 0, 80, 40}, DrawMode::Copy, 0); },
         Rect{50, 25, 90, 45}},
        {"stretch of equal halves draws once, at the halved place",
         [](CSurface& s, CSurface& d) { s.BltStretch(d, Rect{20, 10, 100, 50}, Rect{0, 0, 80, 40}, DrawMode::Copy, 0); },
         Rect{10, 5, 50, 25}},
        {"alpha blit, negative start toward zero",
         [](CSurface& s, CSurface& d) { s.AlphaBlt(d, -3, 7, Rect{1, 1, 9, 9}, DrawMode::Copy, 0); }, Rect{0, 3, 3, 7}},
        {"rotation by nothing is the stretch",
         [](CSurface& s, CSurface& d) {
             s.BltRotate(d, Rect{40, 40, 120, 80}, Rect{0, 0, 80, 40}, 0, 0, 0, 0, 0, DrawMode::Copy, 0);
         },
         Rect{20, 20, 60, 40}},
    };
    ForBothBranches([&](const Branch& b) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(b.name) + ": " + c.name);
            auto src = b.half();
            ASSERT_TRUE(src->Create(80, 40, SurfaceKind::Texture));
            // The fill is given in full-size units and so covers the whole 40 x 20 store. Its
            // alpha is 255, which lets the alpha blit leave exactly this colour as the other blits
            // do.
            src->FillRect(0, 0, 80, 40, 0xFFFF0000, DrawMode::Copy, 0);
            auto dst = b.target(200, 120);
            c.draw(*src, *dst);
            std::vector<Pixel32> out;
            const Rect all{0, 0, 200, 120};
            ASSERT_TRUE(dst->ReadPixelsToVector(out, &all));
            for (int32_t y = 0; y < 120; ++y)
                for (int32_t x = 0; x < 200; ++x) {
                    const bool inside = x >= c.lit.left && x < c.lit.right && y >= c.lit.top && y < c.lit.bottom;
                    // Both directions are checked: a lit pixel outside the rectangle fails as much
                    // as a dark one inside. ASSERT leaves the body at the first wrong pixel
                    // instead of reporting thousands.
                    ASSERT_EQ(out[static_cast<size_t>(y * 200 + x)] == 0xFFFF0000, inside) << x << "," << y;
                }
        }
    });
}

TEST(HalfSurfaceTest, FillsAndLinesOfAHalfSurfaceLandHalved) {
    ForBothBranches([](const Branch& b) {
        SCOPED_TRACE(b.name);
        auto s = b.half();
        ASSERT_TRUE(s->Create(40, 40, SurfaceKind::Texture));
        s->FillRect(0, 0, 40, 40, 0, DrawMode::Copy, 0);
        // The corners halve to (1, 2) and (3, 5), with the far edges excluded. GetPixel takes
        // stored coordinates, so (1, 2) and (2, 4) are the first and last filled pixels and (3, 5)
        // lies just outside.
        s->FillRect(2, 4, 6, 10, 0xFF00FF00, DrawMode::Copy, 0);
        EXPECT_EQ(s->GetPixel(1, 2), 0xFF00FF00u);
        EXPECT_EQ(s->GetPixel(2, 4), 0xFF00FF00u);
        EXPECT_EQ(s->GetPixel(3, 5), 0u);
        // Columns 10 to 20 on row 30 become 5 to 10 on row 15. Unlike the fill, the line includes
        // its end column, so 10 is lit and 11 is not.
        s->HLine(10, 20, 30, 0xFFFFFFFF, DrawMode::Copy, 0);
        EXPECT_EQ(s->GetPixel(5, 15), 0xFFFFFFFFu);
        EXPECT_EQ(s->GetPixel(10, 15), 0xFFFFFFFFu);
        EXPECT_EQ(s->GetPixel(11, 15), 0u);
    });
}

// A bottom-up bitmap of 32 or 24 bits, w x h, from top-down pixels.
struct Dib {
    BitmapInfo info;
    std::vector<uint8_t> bits;
    Dib(int32_t w, int32_t h, int depth, const std::vector<uint32_t>& pixels) {
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biBitCount = static_cast<uint16_t>(depth);
        // Rows are padded to a multiple of four bytes: two pixels of 24 bits take 6 bytes and get
        // a stride of 8.
        const int32_t stride = (depth * w / 8 + 3) / 4 * 4;
        bits.assign(static_cast<size_t>(stride) * h, 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // The positive height means the bottom row is stored first, so row y goes to h - 1
                // - y. The low byte is written first, giving B, G, R and, at 32 bits, alpha. At 24
                // bits the top byte of the pixel is dropped.
                uint8_t* p = bits.data() + static_cast<size_t>(h - 1 - y) * stride + x * depth / 8;
                const uint32_t v = pixels[static_cast<size_t>(y * w + x)];
                for (int k = 0; k < depth / 8; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
            }
    }
};

TEST(HalfSurfaceTest, ImportAveragesEachBlockOfFour) {
    struct Case {
        const char* name;
        int depth;
        std::vector<uint32_t> block;  // 2 x 2, top-down
        uint32_t want;
    };
    // In the half clear block alpha is (255 + 255) / 4 = 127, and red and blue are 255 / 4 = 63:
    // the white of the clear pixels adds nothing. At 24 bits a block is either fully black and
    // becomes 0, or opaque with averaged colours. A single blue 4 is the smallest value that
    // survives the division by four.
    const Case cases[] = {
        {"32 bits, all clear", 32, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}, 0},
        {"32 bits, half clear", 32, {0xFFFF0000, 0xFF0000FF, 0x00FFFFFF, 0x00FFFFFF}, 0x7F3F003F},
        {"24 bits, four black", 24, {0, 0, 0, 0}, 0},
        {"24 bits, one dark among black", 24, {0x000004, 0, 0, 0}, 0xFF000001},
        {"24 bits, grey", 24, {0x808080, 0x808080, 0x404040, 0x404040}, 0xFF606060},
    };
    ForBothBranches([&](const Branch& b) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(b.name) + ": " + c.name);
            const Dib dib(2, 2, c.depth, c.block);
            auto s = b.half();
            ASSERT_TRUE(s->CreateFromDIB(dib.info, dib.bits.data(), SurfaceKind::Texture));
            EXPECT_EQ(s->GetWidth(), 2);
            EXPECT_EQ(s->GetPixel(0, 0), c.want);
        }
    });
}

TEST(HalfSurfaceTest, OddImagesStayInsideTheBitmapAndTheStore) {
    // 5 x 3: the last column and row pair reach past the image, the store
    // is 2 x 1.
    std::vector<uint32_t> pixels(15, 0xFF808080);
    const Dib dib(5, 3, 32, pixels);
    auto s = std::make_unique<CMemoryHalfSurface>();
    ASSERT_TRUE(s->CreateFromDIB(dib.info, dib.bits.data(), SurfaceKind::Texture));
    // 5 / 2 and 3 / 2 leave 2 x 1 stored pixels, and the reported size is that store doubled, not
    // the size of the image.
    EXPECT_EQ(s->GetWidth(), 4);
    EXPECT_EQ(s->GetHeight(), 2);
    EXPECT_EQ(s->GetPixel(0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(s->GetPixel(1, 0), 0xFF7F7F7Fu);
}

}  // namespace
