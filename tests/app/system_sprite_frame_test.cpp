// The sample game's system sprite sheet comes from System.pac at start-up,
// and a rendered frame shows its cursor patterns through the object layers.
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/definition_tables.h"
#include "core/system_button_table.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "sample_game.h"
#include "sysui/overlays/mouse_cursor.h"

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
        EXPECT_FALSE(g_systemSprite);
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
    // The first rows: the cursor, the buttons, the mark, the message and name
    // windows and the backlog's; the widgets' and the overlays' rows follow
    // them.
    EXPECT_GT(g_systemSprite->GetPatternCount(), 11);
    const std::vector<int32_t> heights = SystemSpriteAnimationHeights();
    ASSERT_GE(heights.size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(heights.begin(), heights.begin() + 10),
              (std::vector<int32_t>{24, 24, 24, 24, 150, 150, 2, 36, 4, 4}));
    ASSERT_TRUE(MouseCursorHandle);
    EXPECT_EQ(MouseCursorHandle->GetCell(), g_systemSprite->GetFramePattern(0, g_gameDef.CursorRows[0]));

    // The script shows the cursor; the mouse moving makes it the pointing
    // device, and the arrow fades in at the pointer.
    MouseCursorHandle->Show();
    g_inputState.mouseX = 100;
    g_inputState.mouseY = 50;
    for (int frame = 0; frame < 9; ++frame) g_pMain->Update();
    g_pMain->Render();
    // The arrow's tip is its outline, its body white, and nothing lies left
    // of the tip or far below it.
    EXPECT_EQ(g_pScreen->GetPixel(100, 50), 0xFF202020u);
    EXPECT_EQ(g_pScreen->GetPixel(102, 56), 0xFFFFFFFFu);
    EXPECT_EQ(g_pScreen->GetPixel(99, 56), 0xFF000000u);
    EXPECT_EQ(g_pScreen->GetPixel(102, 80), 0xFF000000u);

    // Style 1 is a gold arrow whose spark shows after 100 ticks of its row.
    MouseCursorHandle->SetNumber(1);
    const int32_t row = g_gameDef.CursorRows[1];
    EXPECT_EQ(MouseCursorHandle->GetCell(), g_systemSprite->GetFramePattern(0, row));
    for (int frame = 0; frame < 100; ++frame) g_pMain->Update();
    EXPECT_EQ(MouseCursorHandle->GetCell(), g_systemSprite->GetFramePattern(1, row));
    g_pMain->Render();
    EXPECT_EQ(g_pScreen->GetPixel(102, 56), 0xFFF0C040u);
}

// The start builds the buttons before the sheet is loaded, so the config
// pages lie over each other; a reload while the game runs stacks each page
// below the frames of the pages above it (the sample game's four pages are
// each as high as the 496-pixel list area).
TEST_F(SystemSpriteFrameTest, AReloadWhileTheGameRunsStacksTheConfigPages) {
    g_pMain = new CMain();
    ASSERT_TRUE(g_pMain->Init(false));
    const int32_t ids[] = {166, 167, 211, 222, 260};
    std::vector<int32_t> before;
    for (int32_t id : ids) before.push_back(SystemButtonTable[id].y);

    ASSERT_TRUE(ReloadGameDefinition("System.dat"));
    constexpr int32_t kPage = 496;
    const int32_t expectedShift[] = {0, kPage, 2 * kPage, 3 * kPage, 3 * kPage};
    for (size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(SystemButtonTable[ids[i]].y, before[i] + expectedShift[i]) << "button " << ids[i];
    }

    // Without the sheet a reload leaves the pages where the table put them.
    g_systemSprite.reset();
    ASSERT_TRUE(ReloadGameDefinition("System.dat"));
    for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(SystemButtonTable[ids[i]].y, before[i]);
}

}  // namespace
