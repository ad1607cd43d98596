// The focus of the keys and the pad: its moves by the focused button's kind
// and the direction over a small layout of every bar, where it goes with
// nothing focused, pad D's rounds of the groups, the way in and out of a
// choice menu, and the lists that scroll under it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/setting_id.h"
#include "core/user_settings.h"
#include "input_world.h"
#include "sysui/choice/select_menu.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/input/focus_search.h"
#include "sysui/widgets/scroll_bar.h"
#include "text/backlog.h"

namespace {

using D = FocusDirection;
using K = ButtonKind;
using Id = SystemButtonId;
using M = CSelectMenuManager;

// An owner that counts how often it laid its list out again.
class CListOwner : public CObject {
public:
    void Refresh() override { ++refreshed; }
    int32_t refreshed = 0;
};

class FocusMovesTest : public InputWorld {
protected:
    // What the keys do in a row of the tables.
    enum class Key { Up, Down, Left, Right, PadD };

    void SetUp() override {
        InputWorld::SetUp();
        // The control bar at the bottom, the auto and skip bars above it:
        //   y 450:  40 41 42(slider)        43 44
        //   y 500:  3  4  5
        for (const auto& [id, x] : {std::pair{3, 100}, {4, 150}, {5, 200}})
            Button(id, K::ControlBar, x, 500);
        Button(40, K::AutoBarButton, 100, 450);
        Button(41, K::AutoBarButton, 150, 450);
        Button(42, K::AutoBarSlider, 200, 450);
        Button(43, K::SkipBarButton, 300, 450);
        Button(44, K::SkipBarButton, 350, 450);
        // The save bar down the right edge: its two arrows round two slots.
        Button(14, K::SaveBar, 600, 100);
        Button(15, K::SaveSlot, 600, 150);
        Button(16, K::SaveSlot, 600, 200);
        Button(35, K::SaveBar, 600, 250);
        // The menus' system bar above its tabs.
        for (const auto& [id, x] : {std::pair{37, 400}, {38, 450}, {39, 500}})
            Button(id, K::SystemBar, x, 10);
        for (const auto& [id, x] : {std::pair{56, 400}, {57, 450}, {58, 500}})
            Button(id, K::TabBar, x, 40);
        // The quick configuration bar's two rows at the left.
        Button(46, K::QuickRadio, 10, 300);
        Button(47, K::QuickToggle, 60, 300);
        Button(48, K::QuickSlider, 10, 340);
        Button(49, K::QuickRadio, 60, 340);
        // Three configuration items.
        Button(100, K::ConfigToggle, 100, 100);
        Button(101, K::ConfigToggle, 100, 140);
        Button(102, K::ConfigRadio, 200, 100);
        for (const int32_t id : {Id::OpenBacklog, Id::OpenLoadMenu}) RowOf(id, K::ControlBar);
        g_systemUi.SaveBarHandle = g_pObjectManager->Add(new CPlainOwner(600, 0));
        g_systemUi.QuickConfigBarHandle = g_pObjectManager->Add(new CPlainOwner(0, 300));
        g_pObjectManager->CommitNew();
    }

    void Press(Key key) {
        CMain& m = Main();
        switch (key) {
            case Key::Up:
                m.MoveFocusVertical(D::Up);
                break;
            case Key::Down:
                m.MoveFocusVertical(D::Down);
                break;
            case Key::Left:
                m.MoveFocusHorizontal(D::Left);
                break;
            case Key::Right:
                m.MoveFocusHorizontal(D::Right);
                break;
            case Key::PadD:
                m.CycleFocusGroup();
                break;
        }
    }

    // The moment of a row: the play with the system menu, both bars of the
    // play switched on, a new player's focus memory but the quick
    // configuration bar's first button and the save bar's top arrow.
    void Reset() {
        CMain& m = Main();
        m.ClearFocus();
        m.Mode = SystemMode::Play;
        m.SetWait(WaitState::Idle);
        g_systemUi.SystemMenuType = SystemMenu::None;
        g_gameState.SystemMenuEnabled = 1;
        g_gameState.SaveLoadDisabled = 0;
        g_settings[SettingId::SaveBarEnabled] = 1;
        g_settings[SettingId::QuickConfigBarEnabled] = 1;
        g_userSettings.FocusMemory = {4, 14, 38, 46, 41, 44, 88, 76, 80};
        BacklogList.clear();
    }
};

// From each kind of button, each way: the moves inside its bar, rounding
// where the bar does, and the ways out of it.
TEST_F(FocusMovesTest, TheKeysMoveByTheFocusedKindAndTheDirection) {
    struct Row {
        const char* name;
        int32_t from;
        Key key;
        int32_t to;
        std::function<void()> prepare = nullptr;
    };
    const auto menu = [] {
        g_pMain->Mode = SystemMode::MenuOpen;
        g_systemUi.SystemMenuType = SystemMenu::Config;
    };
    const Row rows[] = {
        {"control bar: left", 4, Key::Left, 3},
        {"control bar: left from the first rounds to the last", 3, Key::Left, 5},
        {"control bar: right from the last rounds to the first", 5, Key::Right, 3},
        {"control bar: up leaves the bar", 4, Key::Up, -1},
        {"control bar: down leaves it too", 4, Key::Down, -1},
        {"auto bar: right to its slider", 41, Key::Right, 42},
        {"auto bar: right from the slider rounds", 42, Key::Right, 40},
        {"auto bar: up leaves it", 41, Key::Up, -1},
        {"skip bar: left", 44, Key::Left, 43},
        {"skip bar: down leaves it", 43, Key::Down, -1},
        {"save bar: down from its arrow to the first slot", 14, Key::Down, 15},
        {"save bar: down from the last arrow rounds to the top", 35, Key::Down, 14},
        {"save bar: up from a slot", 16, Key::Up, 15},
        {"save bar: left leaves it for nothing without a choice", 15, Key::Left, -1},
        {"save bar: right goes round to the quick configuration bar", 15, Key::Right, 46},
        {"save bar: right with that bar switched off leaves it", 15, Key::Right, -1,
         [] { g_settings[SettingId::QuickConfigBarEnabled] = 0; }},
        {"system bar: down to the tab below", 37, Key::Down, 56},
        {"tab bar: up to the system bar", 57, Key::Up, 38},
        {"system bar: up rounds to the tabs", 38, Key::Up, 57},
        {"system bar: right from the last keeps to its row and rounds", 39, Key::Right, 37},
        {"tab bar: left", 58, Key::Left, 57},
        {"quick config: down", 46, Key::Down, 48},
        {"quick config: up rounds", 46, Key::Up, 48},
        {"quick config: right along its row", 46, Key::Right, 47},
        {"quick config: right at its end leaves the bar", 47, Key::Right, -1},
        {"quick config: left at its end goes to the save bar", 48, Key::Left, 14},
        {"quick config: left at its end without saves leaves the bar", 48, Key::Left, -1,
         [] { g_gameState.SaveLoadDisabled = 1; }},
        {"config item: right along its row", 100, Key::Right, 102, menu},
        {"config item: right rounds on its row", 102, Key::Right, 100, menu},
        {"config item: down in its list", 100, Key::Down, 101, menu},
        {"config item: up from the top of the list rounds to its bottom", 102, Key::Up, 101, menu},
        {"nothing focused, down: the control bar's remembered button", -1, Key::Down, 4},
        {"nothing focused, up without a backlog: nothing", -1, Key::Up, -1},
        {"nothing focused, down without the system menu: nothing", -1, Key::Down, -1,
         [] { g_gameState.SystemMenuEnabled = 0; }},
        {"nothing focused in auto mode, down: the auto bar", -1, Key::Down, 41,
         [] { g_pMain->Mode = SystemMode::Auto; }},
        {"nothing focused in skip mode, up: the skip bar", -1, Key::Up, 44,
         [] { g_pMain->Mode = SystemMode::Skip; }},
        {"nothing focused, right: the save bar", -1, Key::Right, 14},
        {"nothing focused, left: the quick configuration bar", -1, Key::Left, 46},
        {"nothing focused in a menu: its list's first item, remembered or not", -1, Key::Left, 100,
         menu},
        {"a question asked holds the keys", 4, Key::Left, 4,
         [] { g_systemUi.CheckWindowHandle = g_pObjectManager->Add(new CPlainOwner(0, 0)); }},
        {"the windows hidden hold them too", 4, Key::Right, 4,
         [] { g_pMain->Mode = SystemMode::WindowsHidden; }},
        {"pad D from nothing: the control bar", -1, Key::PadD, 4},
        {"pad D from the control bar: the save bar", 4, Key::PadD, 14},
        {"pad D from the control bar without the save bar: the quick configuration bar", 4,
         Key::PadD, 46, [] { g_settings[SettingId::SaveBarEnabled] = 0; }},
        {"pad D from the save bar: the quick configuration bar", 15, Key::PadD, 46},
        {"pad D from the quick configuration bar: no choice to go to", 47, Key::PadD, -1},
        {"pad D from the auto bar: the save bar", 40, Key::PadD, 14},
        {"pad D from the skip bar leaves it", 43, Key::PadD, -1},
        {"pad D from a config item: the system bar's remembered button", 101, Key::PadD, 38, menu},
        {"pad D from the system bar: back to the list", 38, Key::PadD, 100, menu},
        {"pad D from the save bar in a menu: the system bar's first tab when none is remembered",
         15, Key::PadD, 56,
         [] {
             g_pMain->Mode = SystemMode::MenuOpen;
             g_systemUi.SystemMenuType = SystemMenu::SaveList;
             g_userSettings.FocusMemory[2] = 0;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        if (row.from >= 0) Main().SetFocus(row.from);
        ASSERT_EQ(Focused(), row.from);
        if (row.prepare) row.prepare();
        Press(row.key);
        EXPECT_EQ(Focused(), row.to);
        if (CObject* check = g_systemUi.CheckWindowHandle.Get()) check->Kill();
        g_systemUi.CheckWindowHandle.Reset();
    }
}

// Up with nothing focused opens the backlog when it holds records, in the
// play and in auto mode; left opens the load list when neither bar of the
// play can take the focus.
TEST_F(FocusMovesTest, TheKeysOpenTheBacklogAndTheLoadList) {
    struct Row {
        const char* name;
        SystemMode mode;
        Key key;
        bool backlog;
        bool quickBar;
        bool opens;
    };
    const Row rows[] = {
        {"up in the play, with records", SystemMode::Play, Key::Up, true, true, true},
        {"up in auto mode, with records", SystemMode::Auto, Key::Up, true, true, true},
        {"up without records", SystemMode::Play, Key::Up, false, true, false},
        {"left without the quick configuration bar", SystemMode::Play, Key::Left, false, false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_pMain->Mode = row.mode;
        if (row.backlog) BacklogList.emplace_back();
        g_settings[SettingId::QuickConfigBarEnabled] = row.quickBar ? 1 : 0;
        Press(row.key);
        EXPECT_EQ(Main().Mode == SystemMode::MenuOpening, row.opens);
        EXPECT_EQ(Focused(), -1);
    }
}

// Over a choice menu the keys move among its answers; past its last answer
// they go on to the control bar, and back up from there to its last answer.
// Without the system menu they go round the answers instead. Left and right
// from an answer lead to the load list and the save bar.
TEST_F(FocusMovesTest, TheKeysGoThroughAChoiceMenuToTheControlBarAndBack) {
    Reset();
    Main().SetWait(WaitState::SelectMenu);
    SetChoices({"sea", "town", "home"});
    ASSERT_TRUE(OpenChoiceMenu());
    M& menu = *M::Current();
    for (int i = 0; i < 100 && menu.state != 2; ++i) Frame();
    ASSERT_EQ(menu.state, 2);
    const auto answer = [&menu] { return menu.FocusedItem() ? menu.FocusedItem()->number : -1; };
    EXPECT_EQ(answer(), 0) << "without the mouse the first answer takes the focus itself";
    menu.ClearFocus();

    Press(Key::Down);
    EXPECT_EQ(answer(), 0) << "the keys give it its default focus first";
    Press(Key::Down);
    EXPECT_EQ(answer(), 1);
    EXPECT_EQ(Heard(), std::vector<int32_t>({kCursorSound}));
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(answer(), -1) << "past the last answer";
    EXPECT_EQ(Focused(), 4) << "the control bar's remembered button";
    Press(Key::Up);
    EXPECT_EQ(Focused(), -1);
    EXPECT_EQ(answer(), 2) << "back at the last answer";
    Press(Key::Up);
    EXPECT_EQ(answer(), 1);

    g_gameState.SystemMenuEnabled = 0;
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_EQ(answer(), 2) << "round to the last answer";
    EXPECT_EQ(Focused(), -1);
    g_gameState.SystemMenuEnabled = 1;

    Press(Key::Right);
    EXPECT_EQ(Focused(), 14) << "the save bar";
    EXPECT_EQ(answer(), -1) << "the menu lets its focus go";
    Press(Key::Left);
    EXPECT_EQ(Focused(), -1);
    EXPECT_EQ(answer(), 2) << "back to the answer it had";
    Press(Key::Left);
    EXPECT_EQ(Main().Mode, SystemMode::MenuOpening)
        << "the quick configuration bar is not there over a choice";
}

// The save list in a menu scrolls by whole slots under the focus: at the
// last slot down goes on by one save while there is more, then round to
// save 0 and the first slot; the wheel, the page keys, Home and End move
// it too, and the list's owner lays it out at each step.
TEST_F(FocusMovesTest, TheSaveListScrollsUnderTheFocus) {
    Reset();
    CMain& m = Main();
    m.Mode = SystemMode::MenuOpen;
    g_systemUi.SystemMenuType = SystemMenu::SaveList;
    // Two more slots: four visible, 100 to 250; the page is four saves.
    Button(17, K::SaveSlot, 600, 300);
    Button(18, K::SaveSlot, 600, 350);
    for (const int32_t id : {14, 35}) FindSystemButton(id)->DisableInput();
    g_gameDef.ListAreaBottom = 400;
    auto* bar = new CScrollBar(119, 0, 4);
    bar->state = 2;
    g_systemUi.ScrollBarHandle = g_pObjectManager->Add(bar);
    auto* owner = new CListOwner();
    g_systemUi.MenuListTable[1].owner = g_pObjectManager->Add(owner);
    g_pObjectManager->CommitNew();
    g_userSettings.SaveListTop = 0;

    m.SetFocus(18);
    Heard();
    Press(Key::Down);
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(g_userSettings.SaveListTop, 1);
    EXPECT_EQ(owner->refreshed, 1);
    EXPECT_EQ(Focused(), 18);
    EXPECT_EQ(Heard(), std::vector<int32_t>({kCursorSound}))
        << "the slot shows another save: focused again";

    Press(Key::Up);
    EXPECT_EQ(Focused(), 17) << "inside the page the focus moves";
    m.SetFocus(15);
    Press(Key::Up);
    EXPECT_EQ(bar->Position(), 0) << "at the first slot up scrolls back";
    Press(Key::Up);
    EXPECT_EQ(bar->Position(), 115) << "at save 0 up goes round to the end";
    EXPECT_EQ(Focused(), 18);
    Press(Key::Down);
    EXPECT_EQ(bar->Position(), 0) << "and down from the end round to save 0";
    EXPECT_EQ(Focused(), 15);

    // The wheel: a slot a step, the focus dropped; nothing past the start.
    EXPECT_TRUE(m.ScrollDown(true));
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(Focused(), -1);
    EXPECT_TRUE(m.ScrollUp(true));
    EXPECT_FALSE(m.ScrollUp(true));
    EXPECT_EQ(bar->Position(), 0);

    // Page Down: the first press to the page's last slot, the next a page on.
    m.SetFocus(16);
    m.PageDown(false);
    EXPECT_EQ(Focused(), 18);
    EXPECT_EQ(bar->Position(), 0);
    m.PageDown(false);
    EXPECT_EQ(bar->Position(), 4);
    EXPECT_EQ(Focused(), 18);
    m.PageUp(true);
    EXPECT_EQ(bar->Position(), 0) << "page only: the focus stays";
    EXPECT_EQ(Focused(), 18);
    m.ScrollToEnd();
    EXPECT_EQ(bar->Position(), 115);
    EXPECT_EQ(Focused(), 18);
    m.ScrollToTop();
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(Focused(), 15);
    EXPECT_EQ(g_userSettings.SaveListTop, 0);
}

// A list that scrolls by pixels brings the focused item just into view;
// the focus memory of a menu brings the focus back to its remembered item,
// or to the first when that one is gone.
TEST_F(FocusMovesTest, APixelListScrollsTheFocusIntoView) {
    Reset();
    CMain& m = Main();
    m.Mode = SystemMode::MenuOpen;
    g_systemUi.SystemMenuType = SystemMenu::Config;
    g_gameDef.ListAreaBottom = 120;
    auto* bar = new CScrollBar(1000, 0, 100);
    bar->state = 2;
    g_systemUi.ScrollBarHandle = g_pObjectManager->Add(bar);
    g_pObjectManager->CommitNew();

    g_userSettings.FocusMemory[6] = 101;
    EXPECT_EQ(m.FocusMenuDefault(), 3);
    EXPECT_EQ(Focused(), 101);
    EXPECT_EQ(bar->Position(), 28) << "its bottom (148) to the list's bottom (120)";
    EXPECT_EQ(g_userSettings.ConfigListScroll, 28);

    m.ClearFocus();
    g_userSettings.FocusMemory[6] = 999;
    EXPECT_EQ(m.FocusMenuDefault(), 3);
    EXPECT_EQ(Focused(), 100) << "the first item";
    EXPECT_EQ(g_userSettings.FocusMemory[6], 100);

    m.Mode = SystemMode::Play;
    EXPECT_EQ(m.FocusMenuDefault(), -1);
}

}  // namespace
