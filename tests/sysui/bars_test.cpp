// The system bars in motion: the bars of play opening at their edges, held
// by pins and the keys, and the bars of the menus coming and going.
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/skip_level.h"
#include "core/input_state.h"
#include "script/game_state.h"
#include "sysui/bars/auto_mode_bar.h"
#include "sysui/bars/control_bar.h"
#include "sysui/bars/quick_config_bar.h"
#include "sysui/bars/save_bar.h"
#include "sysui/bars/sound_bar.h"
#include "sysui/bars/system_bar.h"
#include "sysui/bars/tab_bar.h"
#include "sysui/bars/title_bar.h"
#include "sysui/widgets/system_button_registry.h"
#include "widget_world.h"

namespace {

class BarsTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        // Every bar's ground is the 40 x 10 grey row; the play bars stand at
        // x 10 of the 100 x 80 screen.
        g_gameDef.BarLayout = {kBarRow, 10, kBarRow, 10, kBarRow, 10, kBarRow, 50, kBarRow, 20,
                               kBarRow, kBarRow, kBarRow, kDarkRow};
        g_gameDef.TitleBarRows = {kBarRow, kAnimatedRow, -1, -1, -1, -1, -1, -1};
        g_userSettings.BarPinFlags = {};
        g_gameState.SystemMenuEnabled = 1;
        g_gameState.SaveLoadDisabled = 0;
        g_settings[SettingId::SaveBarEnabled] = 1;
        g_settings[SettingId::QuickConfigBarEnabled] = 1;
        main_.Mode = SystemMode::Play;
        g_inputState = InputState{};
    }
    void TearDown() override {
        g_inputState = InputState{};
        g_gameState.SystemMenuEnabled = 0;
        WidgetWorld::TearDown();
    }
    void Pointer(int32_t x, int32_t y) {
        g_inputState.mouseActive = 1;
        g_inputState.mouseX = x;
        g_inputState.mouseY = y;
    }
};

// Into the bottom band and the bar rises over 8 frames with its buttons;
// away, and it sinks again. A pin keeps it up, but a menu still sends it
// down.
TEST_F(BarsTest, TheControlBarRisesWhileThePointerIsAtTheBottom) {
    Row(SystemButtonId::HideWindows, ButtonKind::ControlBar, kNormalRow).y = 1;
    auto* bar = Added(new CControlBar());
    Frames(1);
    EXPECT_EQ(bar->y, 80);
    EXPECT_EQ(bar->alpha, 0);
    CButton* hide = FindSystemButton(SystemButtonId::HideWindows);
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->GetX(), 10);

    Pointer(50, 75);
    Frames(4);
    EXPECT_EQ(bar->y, 75) << "half-way";
    EXPECT_EQ(bar->alpha, 128);
    Frames(4);
    EXPECT_EQ(bar->y, 70);
    EXPECT_EQ(bar->alpha, 256);
    EXPECT_EQ(hide->GetY(), 71);
    Pointer(50, 30);
    Frames(8);
    EXPECT_EQ(bar->y, 80);
    EXPECT_EQ(bar->state, 5);

    g_userSettings.BarPinFlags[0] = 1;
    Frames(8);
    EXPECT_EQ(bar->y, 70) << "pinned, wherever the pointer is";
    main_.Mode = SystemMode::MenuOpening;
    Frames(8);
    EXPECT_EQ(bar->y, 80) << "a menu comes, pinned or not";
    main_.Mode = SystemMode::Play;
    SkipLevel = 9;
    Frames(8);
    EXPECT_EQ(bar->y, 80) << "fast-forward keeps it down";
}

// The keys bring the focus into a bar: it stays open without the pointer
// until the mouse is used again; CloseUnlessPinned lets it go.
TEST_F(BarsTest, TheFocusKeepsABarOpenUntilTheMouseMoves) {
    auto* bar = Added(new CControlBar());
    bar->Activate();
    EXPECT_EQ(bar->keepOpen, 1);
    Frames(8);
    EXPECT_EQ(bar->y, 70);
    bar->CloseUnlessPinned();
    Frames(8);
    EXPECT_EQ(bar->y, 80);

    bar->Activate();
    Frames(8);
    Pointer(50, 10);
    Frames(1);
    EXPECT_EQ(bar->keepOpen, 0);
    EXPECT_EQ(bar->state, 5);

    main_.Mode = SystemMode::Auto;
    bar->Activate();
    EXPECT_EQ(bar->keepOpen, 0) << "not the control bar's moment";
    EXPECT_EQ(bar->TogglePin(), 1);
    EXPECT_EQ(g_userSettings.BarPinFlags[0], 1);
    EXPECT_EQ(bar->TogglePin(), 0);
}

// The save bar enters from the right edge; the auto bar lives only while the
// player's auto mode runs.
TEST_F(BarsTest, TheSaveBarEntersFromTheRightAndTheAutoBarOnlyInAutoMode) {
    auto* save = Added(new CSaveBar());
    auto* autoBar = Added(new CAutoModeBar());
    Frames(1);
    EXPECT_EQ(save->x, 100);
    Pointer(97, 40);
    Frames(8);
    EXPECT_EQ(save->x, 60);
    EXPECT_EQ(save->alpha, 256);
    g_gameState.SaveLoadDisabled = 1;
    Frames(1);
    EXPECT_EQ(save->state, 2) << "what is open stays while the pointer is in it";
    Pointer(50, 40);
    Frames(8);
    EXPECT_EQ(save->x, 100);
    Pointer(97, 40);
    Frames(8);
    EXPECT_EQ(save->x, 100) << "saves forbidden: it does not open";

    Pointer(50, 79);
    Frames(8);
    EXPECT_EQ(autoBar->y, 80);
    main_.Mode = SystemMode::Auto;
    g_systemUi.AutoModeFlag = 1;
    Frames(8);
    EXPECT_EQ(autoBar->y, 70);
}

// The quick config bar slides in from the left, slowing as it comes, and
// stays while a slider of it is dragged beyond its edge.
TEST_F(BarsTest, TheQuickConfigBarSlidesInAndADragKeepsIt) {
    auto* quick = Added(new CQuickConfigBar());
    EXPECT_EQ(quick->x, -40);
    EXPECT_EQ(quick->y, 70);
    EXPECT_EQ(quick->alpha, 256);
    Pointer(5, 75);
    Frames(1);
    EXPECT_EQ(quick->state, 2);
    const int32_t firstStep = quick->x + 40;
    Frames(6);
    const int32_t beforeLast = quick->x;
    Frames(1);
    EXPECT_EQ(quick->x, 0);
    EXPECT_LT(quick->x - beforeLast, firstStep) << "it slows as it comes";

    main_.SliderState = 1;
    Pointer(70, 20);
    Frames(8);
    EXPECT_EQ(quick->x, 0);
    main_.SliderState = 0;
    Frames(9);
    EXPECT_EQ(quick->state, 5);
    EXPECT_EQ(quick->x, -40);
}

// The menus' bars: the system bar rises and, closed, sinks and goes; the tabs
// are the save and load lists' or the config menu's; the title descends,
// stands, and rises away; the gallery's sound bar lives on hidden.
TEST_F(BarsTest, TheMenusBarsComeAndGo) {
    Row(SystemButtonId::SavePage, ButtonKind::TabBar, kNormalRow);
    Row(SystemButtonId::ConfigPage, ButtonKind::TabBar, kNormalRow);
    auto* system = Added(new CSystemBar());
    Frames(8);
    EXPECT_EQ(system->y, 70);
    EXPECT_EQ(system->x, 50);
    system->Close();
    CObjectHandle systemWatch(system);
    Frames(8);
    EXPECT_FALSE(systemWatch);

    g_systemUi.SystemMenuType = SystemMenu::LoadList;
    auto* tabs = Added(new CTabBar());
    EXPECT_EQ(tabs->Row(), kBarRow);
    EXPECT_NE(FindSystemButton(SystemButtonId::SavePage), nullptr);
    EXPECT_EQ(FindSystemButton(SystemButtonId::ConfigPage), nullptr);
    Frames(8);
    EXPECT_EQ(tabs->x, 0);
    EXPECT_EQ(tabs->y, kListBottom);
    EXPECT_EQ(tabs->state, 3);
    tabs->Kill();
    g_systemUi.SystemMenuType = SystemMenu::Config;
    auto* configTabs = Added(new CTabBar());
    EXPECT_EQ(configTabs->Row(), kDarkRow);
    EXPECT_NE(FindSystemButton(SystemButtonId::ConfigPage), nullptr);

    auto* title = Added(new CTitleBar(1));
    EXPECT_EQ(title->GetNumber(), 1);
    EXPECT_EQ(title->y, -8);
    Frames(4);
    EXPECT_EQ(title->y, -4);
    EXPECT_EQ(title->GetCell(), 0) << "its row plays: two ticks of each frame";
    Frames(4);
    EXPECT_EQ(title->y, 0);
    EXPECT_EQ(title->state, 2);
    title->Close();
    CObjectHandle titleWatch(title);
    Frames(8);
    EXPECT_FALSE(titleWatch);
    auto* untitled = Added(new CTitleBar(7));
    EXPECT_EQ(untitled->GetCell(), -1) << "a title without a row shows nothing";

    auto* sound = Added(new CSoundBar());
    sound->Open();
    Frames(8);
    EXPECT_EQ(sound->y, 70);
    sound->Close();
    CObjectHandle soundWatch(sound);
    Frames(16);
    EXPECT_TRUE(soundWatch);
    EXPECT_EQ(sound->y, 80);
}

}  // namespace
