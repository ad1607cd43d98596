// The wide paths of the loops must give the scalar formulas' bits: every
// family, mode and parameter is drawn once per instruction-set level on
// random pictures whose rows are not a multiple of the vector width, with
// alphas of 0, 255 and in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/blit_isa.h"
#include "graphics/draw_mode.h"
#include "surface_test_util.h"

namespace {

using surface_test::Make;
using surface_test::Pixels;

enum class Shape { Blt, Stretch, Quad, AlphaBlt, AlphaStretch, AlphaQuad, Rule, Fill };

const char* const kShapeNames[] = {"Blt",          "Stretch",   "Quad", "AlphaBlt",
                                   "AlphaStretch", "AlphaQuad", "Rule", "Fill"};

constexpr uint32_t kModes[] = {
    DrawMode::Copy,     DrawMode::Fill,     DrawMode::Grey,    DrawMode::HalfColor,
    DrawMode::Dither,   DrawMode::Darken,   DrawMode::Lighten, DrawMode::Half,
    DrawMode::Blend,    DrawMode::Add,      DrawMode::Sub,     DrawMode::Tint,
    DrawMode::Brighten, DrawMode::GreyTint, DrawMode::TintAdd, DrawMode::TintSub,
    DrawMode::Invert,   DrawMode::Blur,     DrawMode::Shadow,  DrawMode::BlendAdd};

constexpr int32_t kParams[] = {-5, 0, 1, 100, 128, 255, 256, 300, 0x804020, 0xFFFFFF};

void Randomise(CSurface& s, uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            Pixel32 p = random();
            switch (random() % 4) {
                case 0:
                    p &= 0x00FFFFFF;
                    break;
                case 1:
                    p |= 0xFF000000;
                    break;
                default:
                    break;
            }
            s.SetPixel(x, y, p);
        }
}

std::vector<Pixel32> Draw(BlitIsa isa, Shape shape, uint32_t mode, int32_t param) {
    SetBlitIsa(isa);
    auto src = Make(37, 9);
    auto dst = Make(41, 11);
    Randomise(*src, 1);
    Randomise(*dst, 2);
    const Rect part{1, 1, 36, 9};
    const Rect wide{1, 0, 40, 11};
    const Quad quad{{{3, 0}, {39, 2}, {35, 10}, {0, 8}}};
    switch (shape) {
        case Shape::Blt:
            src->Blt(*dst, 2, 1, part, mode, param);
            break;
        case Shape::Stretch:
            src->BltStretch(*dst, wide, part, mode, param);
            break;
        case Shape::Quad:
            src->BltQuad(*dst, quad, part, mode, param);
            break;
        case Shape::AlphaBlt:
            src->AlphaBlt(*dst, 2, 1, part, mode, param);
            break;
        case Shape::AlphaStretch:
            src->AlphaBltStretch(*dst, wide, part, mode, param);
            break;
        case Shape::AlphaQuad:
            src->AlphaBltQuad(*dst, quad, part, mode, param);
            break;
        case Shape::Rule:
            src->RuleBlt(*dst, 2, 1, part, mode, param);
            break;
        case Shape::Fill:
            dst->FillRect(1, 1, 40, 10, 0x80C34B2D, mode, param);
            break;
    }
    return Pixels(*dst);
}

TEST(BlitIsa, EveryLevelGivesTheScalarBits) {
    const BlitIsa best = GetBestBlitIsa();
    for (int level = 1; level <= static_cast<int>(best); ++level) {
        const auto isa = static_cast<BlitIsa>(level);
        for (int shape = 0; shape <= static_cast<int>(Shape::Fill); ++shape)
            for (uint32_t mode : kModes)
                for (int32_t param : kParams) {
                    const auto s = static_cast<Shape>(shape);
                    const auto scalar = Draw(BlitIsa::Scalar, s, mode, param);
                    const auto wide = Draw(isa, s, mode, param);
                    ASSERT_EQ(scalar, wide)
                        << "level " << level << " " << kShapeNames[shape] << " mode 0x" << std::hex
                        << mode << std::dec << " param " << param;
                }
    }
    SetBlitIsa(best);
}

// The alpha mix is the loop a screen spends most of its time in, and its
// wide forms take another road to the scalar numbers and skip runs of opaque
// and clear pixels; random pictures would leave most channel pairs untried.
// The alpha climbs along each row, so every block holds other alphas, 0 and
// 255 among them now and then, and over the 256 draws every alpha meets
// every pair of source and destination values on blue and on green, through
// both weights (255 unscaled, 256 scaled).
TEST(BlitIsa, TheAlphaMixGivesTheScalarBitsForEveryAlphaAndChannelPair) {
    const BlitIsa best = GetBestBlitIsa();
    auto src = Make(256, 256);
    auto dst = Make(256, 256);
    const Rect whole{0, 0, 256, 256};
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x)
                src->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                              ((a + x) & 255) << 24 | ((x + y) & 255) << 16 | x << 8 | y);
        for (bool scaled : {false, true}) {
            std::vector<Pixel32> expected;
            for (int level = 0; level <= static_cast<int>(best); ++level) {
                SetBlitIsa(static_cast<BlitIsa>(level));
                for (uint32_t y = 0; y < 256; ++y)
                    for (uint32_t x = 0; x < 256; ++x)
                        dst->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                      ((x * 7 + y) & 255) << 24 | (x ^ y) << 16 | y << 8 | x);
                if (scaled)
                    src->AlphaBltStretch(*dst, whole, whole, DrawMode::Copy, 0);
                else
                    src->AlphaBlt(*dst, 0, 0, whole, DrawMode::Copy, 0);
                if (level == 0) {
                    expected = Pixels(*dst);
                    continue;
                }
                ASSERT_EQ(expected, Pixels(*dst)) << "level " << level << " first alpha " << a
                                                  << (scaled ? " scaled" : " unscaled");
            }
        }
    }
    SetBlitIsa(best);
}

// The wide alpha mix skips whole blocks of opaque or clear pixels; runs of
// every length from 1 to 48 at every offset into a block, in the order
// clear, opaque, soft, make sure a block that is only partly one of them is
// still drawn.
TEST(BlitIsa, RunsOfOpaqueAndClearPixelsGiveTheScalarBits) {
    const BlitIsa best = GetBestBlitIsa();
    constexpr int32_t kW = 203, kH = 96;
    auto src = Make(kW, kH);
    std::mt19937 random(7);
    for (int32_t y = 0; y < kH; ++y) {
        const int32_t run = 1 + y % 48;
        for (int32_t x = 0; x < kW; ++x) {
            const int32_t kind = (x + y) / run % 3;
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
            src->SetPixel(x, y, a << 24 | (random() & 0x00FFFFFF));
        }
    }
    const Rect whole{0, 0, kW, kH};
    for (bool scaled : {false, true}) {
        std::vector<Pixel32> expected;
        for (int level = 0; level <= static_cast<int>(best); ++level) {
            SetBlitIsa(static_cast<BlitIsa>(level));
            auto dst = Make(kW, kH);
            Randomise(*dst, 3);
            if (scaled)
                src->AlphaBltStretch(*dst, whole, whole, DrawMode::Copy, 0);
            else
                src->AlphaBlt(*dst, 0, 0, whole, DrawMode::Copy, 0);
            if (level == 0)
                expected = Pixels(*dst);
            else
                ASSERT_EQ(expected, Pixels(*dst)) << "level " << level << (scaled ? " scaled" : " unscaled");
        }
    }
    SetBlitIsa(best);
}

// Mirrored sources are read backwards by the scaled and quad loops' index
// tables, which the wide paths gather from like any other.
TEST(BlitIsa, MirroredSourcesGiveTheScalarBits) {
    const BlitIsa best = GetBestBlitIsa();
    constexpr uint32_t kMirrors[] = {DrawMode::MirrorX, DrawMode::MirrorY,
                                     DrawMode::MirrorX | DrawMode::MirrorY};
    constexpr int32_t kSomeParams[] = {100, 256, 0x804020};
    for (int level = 1; level <= static_cast<int>(best); ++level) {
        const auto isa = static_cast<BlitIsa>(level);
        for (int shape = 0; shape < static_cast<int>(Shape::Fill); ++shape)
            for (uint32_t mirror : kMirrors)
                for (uint32_t mode : kModes)
                    for (int32_t param : kSomeParams) {
                        const auto s = static_cast<Shape>(shape);
                        const auto scalar = Draw(BlitIsa::Scalar, s, mode | mirror, param);
                        const auto wide = Draw(isa, s, mode | mirror, param);
                        ASSERT_EQ(scalar, wide)
                            << "level " << level << " " << kShapeNames[shape] << " mode 0x"
                            << std::hex << (mode | mirror) << std::dec << " param " << param;
                    }
    }
    SetBlitIsa(best);
}

// A blit from a surface onto itself is walked pixel by pixel in reading
// order whatever level is in use, so an overlapping copy smears as a plain
// loop would.
TEST(BlitIsa, OverlappingBlitKeepsPixelOrder) {
    for (int level = 0; level <= static_cast<int>(GetBestBlitIsa()); ++level) {
        SetBlitIsa(static_cast<BlitIsa>(level));
        auto s = surface_test::FromRows(10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        s->Blt(*s, 1, 0, Rect{0, 0, 9, 1}, DrawMode::Copy, 0);
        EXPECT_EQ(Pixels(*s), (std::vector<Pixel32>(10, 1))) << "level " << level;
    }
    SetBlitIsa(GetBestBlitIsa());
}

}  // namespace
