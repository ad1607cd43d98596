// The focus look the widgets share: the fade in and out over 8 frames, the
// 64-frame pulse that starts again at its brightest when the focus comes,
// and the tint of the first interface colour.
#include <gtest/gtest.h>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "sysui/widgets/focus_glow.h"

namespace {

class FocusGlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildMathTables();
        saved_ = g_gameDef;
        g_gameDef.UIColorTriples[0] = {255, 128, 16};
    }
    void TearDown() override { g_gameDef = saved_; }
    GameDefinition saved_;
};

// The tint runs from the fade's strength down to nothing half-way through
// the pulse and back; a channel at full strength stays full at the peak.
TEST_F(FocusGlowTest, TheTintFollowsTheFadeAndThePulse) {
    struct Row {
        const char* name;
        int32_t fade, step;
        Pixel32 colour;
    };
    const Row rows[] = {
        {"the peak, the fade in", 256, 0, 0xFF8010},
        {"no fade, no glow", 0, 0, 0x000000},
        {"half the fade", 128, 0, 0x804008},
        {"half-way through the pulse", 256, 32, 0x000000},
        {"a quarter: half the strength", 256, 16, 0x804008},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CFocusGlow::ColourAt(row.fade, row.step), row.colour);
    }
}

TEST_F(FocusGlowTest, TheFadeRisesOverEightFramesAndThePulseRestartsWithTheFocus) {
    CFocusGlow glow;
    EXPECT_EQ(glow.Fade(), 0);
    glow.SetFocus(true);
    for (int i = 1; i <= 8; ++i) {
        glow.Step();
        EXPECT_EQ(glow.Fade(), 256 * i / 8) << i;
    }
    glow.Step();
    EXPECT_EQ(glow.Fade(), 256);
    EXPECT_EQ(glow.Colour(), CFocusGlow::ColourAt(256, 9));
    for (int i = 0; i < 60; ++i) glow.Step();
    EXPECT_EQ(glow.Pulse().current, (9 + 60) % 64) << "the pulse wraps";
    glow.SetFocus(false);
    glow.SetFocus(true);
    EXPECT_EQ(glow.Pulse().current, 0) << "a new focus starts at the peak";
    glow.SetFocus(false);
    for (int i = 0; i < 8; ++i) glow.Step();
    EXPECT_EQ(glow.Fade(), 0) << "and fades out over 8 frames";
    EXPECT_EQ(glow.Colour(), 0u);
}

}  // namespace
