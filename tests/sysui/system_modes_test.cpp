// Opening and closing the menus with what stands around them, and the mode
// machine of the player's system over the windows, the menus, auto and
// skip mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main.h"
#include "app/system_modes.h"
#include "confirm_world.h"
#include "core/input_bits.h"
#include "sysui/menus/config_menu.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/scroll_bar.h"

namespace {

using P = PadButtonBits;
constexpr uint8_t kPress = MouseButtonState::Pressed;

class SystemModesTest : public ConfirmWorld {
protected:
    void SetUp() override {
        ConfirmWorld::SetUp();
        g_gameDef.SaveSlotCount = 10;
        g_gameDef.TitleBarRows.fill(kBarRow);
        main_.SetWait(WaitState::Click);
    }
    void TearDown() override {
        main_.CloseSystemMenu();
        ConfirmWorld::TearDown();
    }

    void Open(int32_t type) {
        main_.Mode = SystemMode::MenuOpening;
        TakeSounds();
        main_.OpenSystemMenu(type, -1);
        g_pObjectManager->CommitNew();
    }
    // One step of the machine with this frame's input.
    void Step(uint8_t right = 0, uint32_t pad = 0, uint8_t left = 0) {
        g_inputState.mouseRight = right;
        g_inputState.mouseLeft = left;
        g_inputState.pad0Repeat = pad;
        main_.UpdateMode();
        g_pObjectManager->CommitNew();
        g_inputState.mouseRight = g_inputState.mouseLeft = 0;
        g_inputState.pad0Repeat = 0;
    }
    const CScrollBar* ScrollBar() { return static_cast<const CScrollBar*>(g_systemUi.ScrollBarHandle.Get()); }
};

// The save and load lists: the list's place from the settings file held to
// its pages, the scroll bar there, the title, no edit mode, the menu sound;
// their system and tab bars once they have opened.
TEST_F(SystemModesTest, TheSaveListOpensWithItsPlaceHeldToItsPages) {
    struct Row {
        int32_t top, held;
    };
    for (const Row row : {Row{500, 109}, Row{-7, 0}, Row{INT32_MIN, 0}, Row{50, 50}}) {
        SCOPED_TRACE(row.top);
        g_userSettings.SaveListTop = row.top;
        g_userSettings.FocusMemory[1] = 40;
        g_systemUi.SaveListEditMode = 2;
        Open(SystemMenu::LoadList);
        EXPECT_EQ(g_userSettings.SaveListTop, row.held);
        ASSERT_TRUE(ScrollBar());
        EXPECT_EQ(ScrollBar()->Position(), row.held);
        EXPECT_EQ(ScrollBar()->Total(), 119);
        EXPECT_EQ(ScrollBar()->Page(), 10);
        EXPECT_TRUE(g_systemUi.TitleBarHandle);
        EXPECT_TRUE(main_.MenuBGHandle);
        EXPECT_EQ(g_systemUi.SaveListEditMode, 0);
        EXPECT_EQ(g_userSettings.FocusMemory[1], SystemButtonId::SaveSlot) << "a remembered slot the list lacks";
        EXPECT_EQ(TakeSounds(), Sound(4));
        Step();
        EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);
        EXPECT_TRUE(g_systemUi.SystemBarHandle);
        EXPECT_TRUE(g_systemUi.TabBarHandle);

        main_.CloseSystemMenu();
        EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::None);
        for (const CObjectHandle* h : {&g_systemUi.ScrollBarHandle, &g_systemUi.TitleBarHandle, &main_.MenuBGHandle,
                                       &g_systemUi.SystemBarHandle, &g_systemUi.TabBarHandle}) {
            EXPECT_FALSE(*h);
        }
        Frames(20);
    }
}

// The configuration menu: its scroll bar over the menu's height, no change
// yet; closing it writes the settings file whether or not a setting changed.
TEST_F(SystemModesTest, ClosingTheConfigurationMenuAlwaysWritesTheSettingsFile) {
    const std::filesystem::path file = folder_.Path() / "Save" / "Config.dat";
    main_.ConfigChanged = 1;
    Open(SystemMenu::Config);
    EXPECT_TRUE(g_systemUi.ConfigMenuHandle);
    EXPECT_EQ(main_.ConfigChanged, 0);
    EXPECT_EQ(TakeSounds(), Sound(4));
    EXPECT_FALSE(std::filesystem::exists(file));
    main_.CloseSystemMenu();
    EXPECT_FALSE(g_systemUi.ConfigMenuHandle);
    EXPECT_TRUE(std::filesystem::exists(file)) << "written without a change";

    // The save list writes nothing when it closes.
    std::filesystem::remove(file);
    Open(SystemMenu::SaveList);
    main_.CloseSystemMenu();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The backlog has no title, no scroll bar of the menus, no menu sound and no
// system or tab bar.
TEST_F(SystemModesTest, TheBacklogOpensWithoutTitleOrMenuSound) {
    g_systemUi.TitleBarHandle = Added(new CObject());
    Open(SystemMenu::Backlog);
    EXPECT_FALSE(g_systemUi.TitleBarHandle) << "a title left open goes";
    EXPECT_FALSE(g_systemUi.ScrollBarHandle);
    EXPECT_EQ(TakeSounds(), 0u);
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);
    EXPECT_FALSE(g_systemUi.SystemBarHandle);
    EXPECT_FALSE(g_systemUi.TabBarHandle);
}

// The menu opens once nothing is in transition; the right button backs out
// of an edit mode first, then closes the menu; after it the play goes on
// where it was, or the script that opened the menu does.
TEST_F(SystemModesTest, AMenuOpensClosesAndReturns) {
    CObject fading;
    fading.state = 3;
    g_systemUi.SelectMenuManagerHandle = &fading;
    Open(SystemMenu::SaveList);
    EXPECT_TRUE(IsMenuInTransition());
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpening) << "the choice menu still fades";
    fading.state = 2;
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);

    g_systemUi.SaveListEditMode = 1;
    TakeSounds();
    Step(kPress);
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);
    EXPECT_EQ(g_systemUi.SaveListEditMode, 0);
    EXPECT_EQ(TakeSounds(), Sound(2));
    g_inputState.clearInputRequest = 1;
    Step(kPress);
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen) << "a held click is no answer";
    g_inputState.clearInputRequest = 0;
    Step(0, P::Button(4));
    EXPECT_EQ(main_.Mode, SystemMode::MenuClosing);
    EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::None);
    EXPECT_EQ(TakeSounds(), Sound(2));
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::WindowsReturning);
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::Play);

    // Opened by the script, which waits for it: it goes on at once.
    g_systemUi.SelectMenuManagerHandle.Reset();
    g_systemUi.AutoModeFlag = 1;
    main_.SetWait(WaitState::SystemMenu);
    Open(SystemMenu::LoadList);
    Step();
    Step(kPress);
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::Auto);
    EXPECT_EQ(main_.Wait, WaitState::Run);
}

// Hidden windows come back on a click once the held input is let go, with
// the select sound; the play returns to auto mode, or to play at a choice.
TEST_F(SystemModesTest, HiddenWindowsComeBackOnAClick) {
    CObject choice;
    for (const bool atChoice : {false, true}) {
        SCOPED_TRACE(atChoice);
        g_systemUi.AutoModeFlag = 1;
        if (atChoice) g_systemUi.SelectButtonManagerHandle = &choice;
        main_.Mode = SystemMode::WindowsHidden;
        g_inputState.clearInputRequest = 1;
        Step(0, 0, kPress);
        EXPECT_EQ(main_.Mode, SystemMode::WindowsHidden);
        g_inputState.clearInputRequest = 0;
        Step();
        EXPECT_EQ(main_.Mode, SystemMode::WindowsHidden) << "nothing pressed";
        TakeSounds();
        Step(0, P::C);
        EXPECT_EQ(main_.Mode, SystemMode::WindowsReturning);
        EXPECT_EQ(TakeSounds(), Sound(1));
        Step();
        EXPECT_EQ(main_.Mode, atChoice ? SystemMode::Play : SystemMode::Auto);
        g_systemUi.SelectButtonManagerHandle.Reset();
    }
}

// Auto mode ends with the right button or pad B unless a button has the
// focus; skip mode ends with them too.
TEST_F(SystemModesTest, AutoAndSkipModeEndOnTheRightButton) {
    main_.Mode = SystemMode::Auto;
    g_systemUi.AutoModeFlag = 1;
    CButton& focused = AddButton(SystemButtonId::StopAuto, ButtonKind::AutoBarButton);
    main_.FocusHandle = &focused;
    Step(kPress);
    EXPECT_EQ(main_.Mode, SystemMode::Auto) << "the focused button takes the right button";
    main_.FocusHandle.Reset();
    Step(0, P::B);
    EXPECT_EQ(main_.Mode, SystemMode::Play);
    EXPECT_EQ(g_systemUi.AutoModeFlag, 0);

    main_.Mode = SystemMode::Skip;
    g_systemUi.SkipModeFlag = 1;
    Step();
    EXPECT_EQ(main_.Mode, SystemMode::Skip);
    Step(kPress);
    EXPECT_EQ(main_.Mode, SystemMode::Play);
    EXPECT_EQ(g_systemUi.SkipModeFlag, 0);
}

}  // namespace
