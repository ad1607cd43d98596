// What the pointer and the pad drag through the system input: the list's
// thumb held by the left button and the middle button's single jump, and a
// slider dragged by the pointer, whose text colour takes effect at once.
#include <gtest/gtest.h>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "sysui/input/system_input.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/slider.h"
#include "widget_world.h"

namespace {

using S = MouseButtonState;
using Step = SystemInputStep;

class COwnedList : public CObject {
public:
    void Refresh() override { ++refreshed; }
    int32_t refreshed = 0;
};

class DragTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        g_inputState = InputState{};
        // The save list is open; its 119 saves show ten at a time on the
        // 60-pixel track (a thumb of 5).
        main_.Mode = SystemMode::MenuOpen;
        g_systemUi.SystemMenuType = SystemMenu::SaveList;
        bar_ = Added(new CScrollBar(119, 0, 10));
        Frames(8);
        owner_ = Added(new COwnedList());
        g_systemUi.MenuListTable[1].owner = owner_;
        g_userSettings.SaveListTop = 0;
    }
    void TearDown() override {
        g_inputState = InputState{};
        WidgetWorld::TearDown();
    }

    CScrollBar* bar_ = nullptr;
    COwnedList* owner_ = nullptr;
};

// Held by the left button, the thumb moves the list by its share of the
// rest of the track and the list follows; let go, the drag ends and the
// frame's input goes on.
TEST_F(DragTest, TheLeftButtonDragsTheThumbAndTheListFollows) {
    ASSERT_EQ(bar_->ThumbHeight(), 5);
    main_.ThumbDrag = 1;
    main_.ThumbDragPosition = 3;
    main_.ThumbDragPointerY = 12;
    g_inputState.mouseLeft = S::Held;
    struct Row {
        int32_t pointerY, position;
    };
    // (119 - 10) x (y - 12) / (60 - 5) + 3, held to 0 ... 109.
    const Row rows[] = {{12, 3}, {23, 24}, {13, 4}, {0, 0}, {500, 109}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pointerY);
        g_inputState.mouseY = row.pointerY;
        EXPECT_EQ(RunSystemInput(main_), Step::ThumbDrag);
        EXPECT_EQ(bar_->Position(), row.position);
        EXPECT_EQ(g_userSettings.SaveListTop, row.position);
    }
    EXPECT_EQ(owner_->refreshed, 5);
    EXPECT_EQ(RunSystemInput(main_), Step::ThumbDrag);
    EXPECT_EQ(owner_->refreshed, 5) << "a list at the bar's place stays";

    g_inputState.mouseLeft = S::Released;
    EXPECT_NE(RunSystemInput(main_), Step::ThumbDrag);
    EXPECT_EQ(main_.ThumbDrag, 0);
}

// The middle button makes one jump that puts the thumb's middle under the
// pointer, and holding it does not drag.
TEST_F(DragTest, TheMiddleButtonJumpsOncePerPress) {
    main_.ThumbDrag = 1;
    g_inputState.mouseMiddle = S::Held;
    g_inputState.mouseY = 40;
    EXPECT_EQ(RunSystemInput(main_), Step::ThumbDrag);
    EXPECT_EQ(bar_->Position(), 119 * (40 - 2 - 35) / 60);
    EXPECT_EQ(main_.ThumbDrag, 0);
    g_inputState.mouseY = 70;
    EXPECT_NE(RunSystemInput(main_), Step::ThumbDrag);
    EXPECT_EQ(bar_->Position(), 5) << "still held, no drag";
}

// A slider dragged by the pointer follows it while the left button holds
// it; a text colour's slider recolours its group's characters at once.
TEST_F(DragTest, ASliderFollowsThePointerAndItsColourTakesEffect) {
    main_.Mode = SystemMode::Play;
    UseGroups(1, 0, 0, 0);
    const auto savedCharacters = CharacterTable;
    const UserVectors savedVectors = g_userVectors;
    CharacterTable.assign(1, CharacterDef{});
    g_userVectors.TextColorGroups = {{0, 0, 0}};
    g_userVectors.CharTextColor = {0};
    SystemButtonTable.resize(FirstFlagButtonId);
    SystemButtonDef& def = Row(FirstColourButtonId, ButtonKind::ConfigSlider, kKnobRow);
    def.setting = {SettingRef::Target::TextColorRed, 0};
    def.value = 16;
    def.width = 64;
    COwner* owner = Added(new COwner(20, 30, 256));
    auto* slider = AddedChild(owner, new CSlider(owner, FirstColourButtonId));
    main_.FocusHandle = slider;
    main_.SliderState = 1;
    g_inputState.mouseLeft = S::Held;
    g_inputState.mouseX = 20 + 64;
    EXPECT_EQ(RunSystemInput(main_), Step::Slider);
    EXPECT_EQ(g_userVectors.TextColorGroups[0].red, 16);
    EXPECT_EQ(g_userVectors.CharTextColor[0], 0xFF0000) << "applied to the group's character";

    g_inputState.mouseLeft = S::Released;
    RunSystemInput(main_);
    EXPECT_EQ(main_.SliderState, 0);
    CharacterTable = savedCharacters;
    g_userVectors = savedVectors;
}

}  // namespace
