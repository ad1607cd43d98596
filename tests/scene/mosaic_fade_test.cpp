// The mosaic transition on a 32 x 24 screen: sharp at its sharp end, one
// block per cell in between (each block one colour, faded by the progress),
// at least one cell however large the blocks, and the fills it leaves.
#include <gtest/gtest.h>

#include <string>

#include "scene/mosaic_fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class MosaicFadeTest : public TransitionFixture {
protected:
    CMosaicFade* Start(int32_t mode) { return Publish(new CMosaicFade(17, mode)); }
    // Every block of the size holds one colour.
    void ExpectBlocks(int32_t size, const std::string& what) {
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
                ASSERT_EQ(At(x, y), At(x / size * size, y / size * size)) << what << " at " << x << ", " << y;
    }
};

TEST_F(MosaicFadeTest, SharpEndsShowThePictureAndTheCoarseEndOneCell) {
    // In from black ends with blocks of 65 - 64 = 1 pixel at level 256; out
    // to black starts with blocks of 0 / 4 + 1 = 1 pixel at level 256.
    CMosaicFade* in = Start(0);
    DrawAt(*in, 10);
    ExpectFrame(Pattern, "end of in from black");
    Release(in);
    CMosaicFade* out = Start(2);
    DrawAt(*out, 0);
    ExpectFrame(Pattern, "start of out to black");
    // 65-pixel blocks on a 32 x 24 screen: one cell, not none.
    DrawAt(*out, 9);
    ExpectBlocks(kW, "nearly the end");
    EXPECT_NE(At(0, 0) & 0xFF, 0u) << "the one cell still holds the darkened picture";
    Release(out);
}

TEST_F(MosaicFadeTest, InBetweenBlocksAreUniformAndFadedByTheProgress) {
    // Nine of ten steps into mode 0: e = 65 - p / 4; each e-pixel block is
    // one sample of the picture, darkened by p (blue 0x80 x p >> 8).
    CMosaicFade* in = Start(0);
    DrawAt(*in, 9);
    const int32_t p = in->uiCounter.GetValueTo(256);
    const int32_t e = 65 - p / 4;
    ASSERT_GT(e, 1);
    ExpectBlocks(e, "in from black");
    EXPECT_EQ(At(0, 0) & 0xFF, static_cast<uint32_t>(0x80 * p >> 8));
    Release(in);
    // The flash modes copy and whiten: in with flash at the same step adds
    // (255 x (256 - p)) >> 8 of white to each block.
    CMosaicFade* flash = Start(4);
    DrawAt(*flash, 9);
    ExpectBlocks(e, "in with flash");
    EXPECT_EQ(At(0, 0) & 0xFF, std::min(255u, 0x80u + (255u * static_cast<uint32_t>(256 - p) >> 8)));
    Release(flash);
}

TEST_F(MosaicFadeTest, OutModesLeaveTheirColourBehind) {
    ExpectFills([](int32_t mode) { return new CMosaicFade(0, mode); },
                {{0, 0, 0x123456}, {1, 0, 0x123456}, {2, 1, 0}, {3, 1, 0xFFFFFF}, {4, 0, 0x123456}, {5, 1, 0xFFFFFF}});
}

}  // namespace
