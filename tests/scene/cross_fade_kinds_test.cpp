// The cross transitions that keep the old picture still, on a 32 x 24
// screen: the new picture through a dying ripple, a rule image, a slide and
// a shrinking mosaic, each as golden frames at progress 0, 128 and 256.
#include <gtest/gtest.h>

#include <string>

#include "core/pack.h"
#include "cross_fixture.h"
#include "rule_file_fixture.h"
#include "scene/mosaic_cross_fade.h"
#include "scene/rule_cross_fade.h"
#include "scene/scroll_cross_fade.h"
#include "scene/wave_cross_fade.h"
#include "support/scoped_temp_folder.h"

namespace {

using namespace transition_test;

// Time word 17 runs 10 frames, so five steps reach progress 128.
constexpr int32_t kTime = 17;

class CrossKindsTest : public CrossFixture {
protected:
    void SetUp() override {
        CrossFixture::SetUp();
        folder.WriteFile("Rule01.fil", RuleBytes(kW, kH, RuleColumns));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        ChangeScene();
    }
    void TearDown() override {
        g_pPack = nullptr;
        CrossFixture::TearDown();
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(CrossKindsTest, TheRippleStartsOnTheOldPictureAndEndsOnTheNewOne) {
    // Half-way (L = 128) with amplitude shift 0, every pixel is the old one
    // with half of a new pixel at most one pixel away.
    CWaveCrossFade* wave = Publish(new CWaveCrossFade(0, 9, kTime));
    DrawAt(*wave, 0);
    ExpectFrame(Pattern, "start");
    DrawAt(*wave, 5);
    ExpectWithinOnePixel(
        [](int32_t sx, int32_t sy, int32_t x, int32_t y) {
            return MixChannels(NewPattern(sx, sy), Pattern(x, y), 128);
        },
        "half-way");
    DrawAt(*wave, 5);
    EXPECT_EQ(wave->state, kTransitionEndState);
    ExpectFrame(NewPattern, "end, without a ripple");
}

TEST_F(CrossKindsTest, TheRuleRevealsTheNewPictureInItsOrderWithoutTheWhiteToggle) {
    // Half-way the old picture's share is 512 - 2 x 128 - level = 256 - level:
    // column 0 (level 0) is still old. Bit 18 inverts (no toggle as the white
    // rule fades have); a missing rule is level 0 everywhere.
    struct Case {
        int32_t rule;
        int32_t (*level)(int32_t);
    } cases[] = {
        {0, [](int32_t x) { return x * 8; }},
        {0x40000, [](int32_t x) { return 255 - x * 8; }},
        {40, [](int32_t) { return 0; }},
    };
    for (const Case& c : cases) {
        CRuleCrossFade* rule = Publish(new CRuleCrossFade(kTime, c.rule));
        const std::string what = "rule word " + std::to_string(c.rule);
        DrawAt(*rule, 0);
        ExpectFrame(Pattern, what + " start");
        DrawAt(*rule, 5);
        ExpectFrame(
            [&](int32_t x, int32_t y) {
                return MixChannels(NewPattern(x, y), Pattern(x, y), static_cast<uint32_t>(256 - c.level(x)));
            },
            what + " half-way");
        DrawAt(*rule, 5);
        ExpectFrame(NewPattern, what + " end");
        Release(rule);
        ChangeSceneAgain();
    }
}

TEST_F(CrossKindsTest, TheSlidesMoveBothPicturesOnBlackBlendingOrNot) {
    // Half-way each moving picture is half a screen along: the old one going
    // left (direction 5) covers x < 16 with old x + 16, the new one coming
    // from the right (1) covers x >= 16 with new x - 16; from below (3) it
    // covers y >= 12. With blending the moving old picture darkens to 128 and
    // the new one comes in at 128 over what lies under it.
    struct Case {
        uint8_t blend;
        int32_t newDirection, oldDirection;
        uint32_t (*half)(int32_t, int32_t);
    } cases[] = {
        {0, 1, 5, [](int32_t x, int32_t y) { return x < 16 ? Pattern(x + 16, y) : NewPattern(x - 16, y); }},
        {1, 1, 5,
         [](int32_t x, int32_t y) {
             return x < 16 ? PerChannel(Pattern(x + 16, y), [](uint32_t v) { return v * 128 >> 8; })
                           : HalfChannels(NewPattern(x - 16, y), 0);
         }},
        {1, 3, 0,  // the old picture stays, so it keeps its brightness
         [](int32_t x, int32_t y) {
             return y < 12 ? Pattern(x, y) : HalfChannels(NewPattern(x, y - 12), Pattern(x, y));
         }},
        {0, 9, 0, [](int32_t x, int32_t y) { return NewPattern(x, y); }},  // unknown numbers stay put
    };
    for (const Case& c : cases) {
        CScrollCrossFade* scroll = Publish(new CScrollCrossFade(c.blend, kTime, c.newDirection, c.oldDirection));
        const std::string what = "blend " + std::to_string(c.blend) + " new " + std::to_string(c.newDirection) +
                                 " old " + std::to_string(c.oldDirection);
        if (c.newDirection != 9) {
            DrawAt(*scroll, 0);
            ExpectFrame(Pattern, what + " start");
        }
        DrawAt(*scroll, 5);
        ExpectFrame(c.half, what + " half-way");
        DrawAt(*scroll, 5);
        ExpectFrame(NewPattern, what + " end");
        Release(scroll);
        ChangeSceneAgain();
    }
}

TEST_F(CrossKindsTest, TheMosaicSharpensWhileTheNewPictureComesIn) {
    // Block size 65 - p / 4: at 128 one 33-pixel cell (at least one on this
    // small screen) of new pixel (0, 0); nine steps in (p = 230) 8-pixel
    // blocks of their top-left new pixel, each at opacity 230.
    CMosaicCrossFade* mosaic = Publish(new CMosaicCrossFade(kTime));
    DrawAt(*mosaic, 0);
    ExpectFrame(Pattern, "start: opacity 0");
    DrawAt(*mosaic, 5);
    ExpectFrame([](int32_t x, int32_t y) { return MixChannels(NewPattern(0, 0), Pattern(x, y), 128); }, "half-way");
    DrawAt(*mosaic, 4);
    ExpectFrame([](int32_t x, int32_t y) { return MixChannels(NewPattern(x / 8 * 8, y / 8 * 8), Pattern(x, y), 26); },
                "nine steps in");
    DrawAt(*mosaic, 1);
    ExpectFrame(NewPattern, "end: sharp and opaque");
}

}  // namespace
