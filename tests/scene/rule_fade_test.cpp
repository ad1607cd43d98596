// The rule transition on a 32 x 24 screen: the rule's levels set the order in
// which pixels appear, its mode bits mirror and invert it, and a rule of
// another size than the screen is clipped, the rest of the screen at level 0.
#include <gtest/gtest.h>

#include <string>

#include "core/pack.h"
#include "rule_file_fixture.h"
#include "scene/rule_fade.h"
#include "support/scoped_temp_folder.h"
#include "transition_fixture.h"

namespace {

using namespace transition_test;

class RuleFadeTest : public TransitionFixture {
protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        folder.WriteFile("Rule01.fil", RuleBytes(kW, kH, RuleColumns));
        folder.WriteFile("Rule02.fil", RuleBytes(8, 4, [](int32_t, int32_t) -> uint8_t { return 255; }));
        folder.WriteFile("Rule03.fil", RuleBytes(64, 48, RuleColumns));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
    }
    void TearDown() override {
        g_pPack = nullptr;
        TransitionFixture::TearDown();
    }
    // Time word 17 runs 10 frames, so five steps reach progress 128.
    CRuleFade* Start(int32_t mode, int32_t rule) { return Publish(new CRuleFade(17, mode, rule)); }
    // In from black half-way: level = rule level + 2 x 128 - 256, so a pixel
    // of level 0 is black and any other is scaled by its level.
    static uint32_t HalfDark(uint32_t colour, int32_t level) {
        if (level <= 0) return 0;
        const uint32_t k = static_cast<uint32_t>(level);
        return ((colour >> 16 & 255) * k >> 8) << 16 | ((colour >> 8 & 255) * k >> 8) << 8 | ((colour & 255) * k >> 8);
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(RuleFadeTest, InFromBlackRevealsTheHighLevelsFirst) {
    CRuleFade* rule = Start(0, 0);
    DrawAt(*rule, 0);
    ExpectFrame([](int32_t, int32_t) { return 0u; }, "start");
    DrawAt(*rule, 5);
    ExpectFrame([](int32_t x, int32_t y) { return HalfDark(Pattern(x, y), x * 8); }, "half-way");
    DrawAt(*rule, 5);
    ExpectFrame(Pattern, "end");
}

TEST_F(RuleFadeTest, MirrorAndInvertBitsTurnTheOrderAround) {
    // Mirrored left-right the right column has level 0; inverted the left
    // column has 255 - 0. In from white toggles the invert bit itself.
    struct Case {
        int32_t rule;
        int32_t (*level)(int32_t);
    } cases[] = {
        {0x10000, [](int32_t x) { return (kW - 1 - x) * 8; }},
        {0x40000, [](int32_t x) { return 255 - x * 8; }},
        {0x50000, [](int32_t x) { return 255 - (kW - 1 - x) * 8; }},
    };
    for (const Case& c : cases) {
        CRuleFade* rule = Start(0, c.rule);
        DrawAt(*rule, 5);
        ExpectFrame([&](int32_t x, int32_t y) { return HalfDark(Pattern(x, y), c.level(x)); },
                    "rule word " + std::to_string(c.rule));
        Release(rule);
    }
}

TEST_F(RuleFadeTest, RulesOfAnotherSizeAreClippedAndAMissingOneIsLevelZero) {
    struct Case {
        int32_t rule;
        int32_t (*level)(int32_t, int32_t);
    } cases[] = {
        {1, [](int32_t x, int32_t y) { return x < 8 && y < 4 ? 255 : 0; }},  // smaller: the rest at level 0
        {2, [](int32_t x, int32_t) { return x * 8; }},                       // larger: its top-left part
        {40, [](int32_t, int32_t) { return 0; }},                            // no such file
    };
    for (const Case& c : cases) {
        CRuleFade* rule = Start(0, c.rule);
        DrawAt(*rule, 5);
        ExpectFrame([&](int32_t x, int32_t y) { return HalfDark(Pattern(x, y), c.level(x, y)); },
                    "rule " + std::to_string(c.rule));
        DrawAt(*rule, 5);
        ExpectFrame(Pattern, "end of rule " + std::to_string(c.rule));
        Release(rule);
    }
}

TEST_F(RuleFadeTest, OutModesLeaveTheirColourBehind) {
    ExpectFills([](int32_t mode) { return new CRuleFade(0, mode, 0); },
                {{0, 0, 0x123456}, {1, 0, 0x123456}, {2, 1, 0}, {3, 1, 0xFFFFFF}});
}

}  // namespace
