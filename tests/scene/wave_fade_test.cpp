// The rippling transition on a 32 x 24 screen: the solid opening frame of the
// in modes, the picture itself where the wave has no strength, displacement
// bounded by the amplitude shift, and the fills the out modes leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scene/wave_fade.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class WaveFadeTest : public TransitionFixture {
protected:
    // Time word 17 runs 10 frames, so five steps reach progress 128.
    CWaveFade* Start(int32_t mode, int32_t frequency = 3, int32_t amplitude = 9) {
        return Publish(new CWaveFade(frequency, amplitude, mode, 17));
    }
};

TEST_F(WaveFadeTest, InModesOpenOnASolidFrameAndEndOnThePicture) {
    // At the end of mode 0 the level is 256 and the strength 256 - 256 = 0:
    // no displacement, every channel c x 256 >> 8 = c. Mode 1 falls to level
    // 0 with strength 0: c + 0.
    for (const auto& [mode, solid] : {std::pair{0, 0u}, std::pair{1, 0xFFFFFFu}}) {
        CWaveFade* wave = Start(mode);
        DrawAt(*wave, 0);
        ExpectFrame([solid](int32_t, int32_t) { return solid; }, "solid opening " + std::to_string(mode));
        DrawAt(*wave, 10);
        ExpectFrame(Pattern, "end of mode " + std::to_string(mode));
        Release(wave);
    }
}

TEST_F(WaveFadeTest, OutModesStartOnThePictureWithoutASolidFrame) {
    // Mode 2 at p = 0: level 256, strength 0; mode 3: level 0, strength 0.
    for (int32_t mode : {2, 3}) {
        CWaveFade* wave = Start(mode);
        DrawAt(*wave, 0);
        ExpectFrame(Pattern, "start of mode " + std::to_string(mode));
        Release(wave);
    }
}

TEST_F(WaveFadeTest, OutToWhiteEndsWithEverySampledPixelWhite) {
    // Full strength and level 256: each pixel whose source lies on the
    // capture becomes white, the others keep the black the target held.
    // Amplitude shift 3 moves pixels by up to 4, so most sources stay on
    // the capture (shift 9 would throw them up to 256 pixels away).
    CWaveFade* wave = Start(3, 3, 3);
    target.Clear(0xFF000000u);
    DrawAt(*wave, 10);
    int white = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const uint32_t c = At(x, y);
            ASSERT_TRUE(c == 0xFFFFFFu || c == 0u) << x << ", " << y << ": " << std::hex << c;
            white += c == 0xFFFFFFu;
        }
    EXPECT_GT(white, kW * kH / 2);
}

TEST_F(WaveFadeTest, AmplitudeShiftZeroMovesPixelsByAtMostOne) {
    // Half-way into mode 0 (level 128): every output pixel is a neighbour
    // within one pixel of the capture, each channel halved.
    for (int32_t amplitude : {0, -4}) {  // below 0 is held to 0
        CWaveFade* wave = Start(0, 9, amplitude);
        DrawAt(*wave, 0);
        DrawAt(*wave, 5);
        ExpectWithinOnePixel(
            [](int32_t sx, int32_t sy, int32_t, int32_t) {
                return PerChannel(Pattern(sx, sy), [](uint32_t c) { return c * 128 >> 8; });
            },
            "amplitude " + std::to_string(amplitude));
        Release(wave);
    }
}

TEST_F(WaveFadeTest, OutModesLeaveTheirColourBehind) {
    ExpectFills([](int32_t mode) { return new CWaveFade(0, 0, mode, 0); },
                {{0, 0, 0x123456}, {1, 0, 0x123456}, {2, 1, 0}, {3, 1, 0xFFFFFF}});
}

}  // namespace
