// The sample game's system sprite sheet comes from System.pac at start-up,
// and a rendered frame shows its cursor pattern through the object layers.
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "sample_game.h"
#include "sysui/mouse_cursor.h"

namespace {

class SystemSpriteFrameTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
    }
    void TearDown() override {
        delete g_pMain;
        g_pMain = nullptr;
        EXPECT_FALSE(g_systemSpriteAnimationHeight);
        g_inputState = InputState{};
    }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
};

TEST_F(SystemSpriteFrameTest, TheCursorPatternOfTheSheetIsDrawnAtThePointer) {
    g_pMain = new CMain();
    ASSERT_TRUE(g_pMain->Init(false));
    ASSERT_TRUE(g_systemSprite);
    EXPECT_EQ(g_systemSprite->GetName(), "system.spm");
    EXPECT_EQ(g_systemSprite->GetPatternCount(), 5);
    EXPECT_EQ(g_systemSprite->GetAnimationLength(g_gameDef.CursorRows[0]), 60);
    ASSERT_TRUE(MouseCursorHandle);
    EXPECT_EQ(MouseCursorHandle->GetCell(), 0);
    // The button table reads the sheet's row heights while it is loaded.
    ASSERT_TRUE(g_systemSpriteAnimationHeight);
    EXPECT_EQ(g_systemSpriteAnimationHeight(1), 24);
    EXPECT_EQ(g_systemSpriteAnimationHeight(9), 0);

    g_inputState.mouseX = 100;
    g_inputState.mouseY = 50;
    g_pMain->Update();
    g_pMain->Render();
    // The arrow's tip is its outline, its body white, and nothing lies left
    // of the tip or far below it.
    EXPECT_EQ(g_pScreen->GetPixel(100, 50), 0xFF202020u);
    EXPECT_EQ(g_pScreen->GetPixel(102, 56), 0xFFFFFFFFu);
    EXPECT_EQ(g_pScreen->GetPixel(99, 56), 0xFF000000u);
    EXPECT_EQ(g_pScreen->GetPixel(102, 80), 0xFF000000u);

    // Half a second on, the row shows its second, yellow pattern.
    for (int frame = 0; frame < 30; ++frame) g_pMain->Update();
    EXPECT_EQ(MouseCursorHandle->GetCell(), 1);
    g_pMain->Render();
    EXPECT_EQ(g_pScreen->GetPixel(102, 56), 0xFFFFE060u);
}

}  // namespace
