// The system input of one frame: which of its steps ends the frame for an
// input, what a click or a pad button does to the focus, how the pointer
// takes the focus, and what the focus shows and plays as it arrives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "input_world.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/overlays/help_chip.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/slider.h"
#include "text/backlog.h"
#include "text/backlog_manager.h"

namespace {

using Step = SystemInputStep;
using S = MouseButtonState;
using P = PadButtonBits;
using K = ButtonKind;
using Id = SystemButtonId;

// A list scroll bar that has come in.
CScrollBar* ShownBar() {
    auto* bar = new CScrollBar(100, 0, 10);
    bar->state = 2;
    return bar;
}

// A menu or window on its way in.
class CComing : public CObject {
public:
    CComing() { state = 3; }
};

class SystemInputTest : public InputWorld {
protected:
    void SetUp() override {
        InputWorld::SetUp();
        // A slider of the auto bar with a maximum of 10 over 100 pixels.
        // The control bar's hide and save buttons, and its voice button that
        // reacts only at a click wait.
        Button(Id::HideWindows, K::ControlBar, 100, 400);
        Button(Id::OpenSaveMenu, K::ControlBar, 300, 400);
        Button(Id::ReplayVoice, K::ControlBar, 200, 400, nullptr, -1, WaitStateMask{WaitState::Click}.Bits());
        SystemButtonDef& slider = RowOf(Id::AutoSpeed, K::AutoBarSlider);
        slider.setting = {SettingRef::Target::Setting, SettingId::AutoSpeed};
        slider.value = 10;
        slider.width = 100;
        slider.x = 10;
        slider.y = 300;
        owner_ = new CPlainOwner(0, 0);
        g_pObjectManager->Add(owner_);
        g_pObjectManager->CommitNew();
        g_pObjectManager->AddChild(owner_, new CSlider(owner_, Id::AutoSpeed));
        g_pObjectManager->CommitNew();
        g_settings[SettingId::AutoSpeed] = 5;
        g_settings[SettingId::HotKey + 4] = kF2;  // the save menu's key
        // The backlog's and auto mode's buttons are not on screen, but their
        // rows let the keys and the input actions open them.
        for (const int32_t id : {Id::OpenBacklog, Id::AutoMode}) RowOf(id, K::ControlBar);
    }

    static constexpr uint8_t kF2 = 0x3C, kLeftShift = 0x2A, kPageDown = 0xD1;
    CPlainOwner* owner_ = nullptr;
};

// Each step that acts ends the frame's system input, in their order: the
// first that applies to the input wins.
TEST_F(SystemInputTest, TheFirstStepThatAppliesEndsTheFrame) {
    struct Row {
        const char* name;
        std::function<void(CMain&, InputState&)> prepare;
        Step step;
        std::function<void(CMain&)> check;
    };
    const Row rows[] = {
        {"the backlog screen on its way in holds everything",
         [](CMain&, InputState& in) {
             BackLogManagerHandle = g_pObjectManager->Add(new CComing());
             in.pad0Repeat = P::Down;
         },
         Step::MenuTransition, [](CMain& m) { EXPECT_FALSE(m.FocusHandle); }},
        {"a thumb held by the left button",
         [](CMain& m, InputState& in) {
             g_systemUi.ScrollBarHandle = g_pObjectManager->Add(ShownBar());
             m.ThumbDrag = 1;
             in.mouseLeft = S::Held;
             in.pad0Repeat = P::Down;
         },
         Step::ThumbDrag, [](CMain& m) { EXPECT_EQ(m.ThumbDrag, 1); }},
        {"a thumb let go: the drag ends and the frame goes on",
         [](CMain& m, InputState& in) {
             g_systemUi.ScrollBarHandle = g_pObjectManager->Add(ShownBar());
             m.ThumbDrag = 1;
             in.pad0Repeat = P::Down;
         },
         Step::Direction,
         [](CMain& m) {
             EXPECT_EQ(m.ThumbDrag, 0);
             EXPECT_EQ(m.FocusHandle.Get()->GetNumber(), Id::HideWindows);
         }},
        {"a slider adjusted with pad A held: right steps it by one",
         [](CMain& m, InputState& in) {
             m.SetFocus(Id::AutoSpeed);
             m.SliderState = 2;
             in.pad0Held = P::A;
             in.pad0Repeat = P::Right;
         },
         Step::Slider, [](CMain&) { EXPECT_EQ(g_settings[SettingId::AutoSpeed], 6); }},
        {"a slider whose pad A is let go stops",
         [](CMain& m, InputState& in) {
             m.SetFocus(Id::AutoSpeed);
             m.SliderState = 2;
             in.pad0Repeat = P::Left;
         },
         Step::Slider,
         [](CMain& m) {
             EXPECT_EQ(m.SliderState, 0);
             EXPECT_EQ(g_settings[SettingId::AutoSpeed], 5);
         }},
        {"a key capture waiting for the release", [](CMain& m, InputState& in) {
             m.KeyCaptureState = 3;
             in.pad0Repeat = P::Down;
         },
         Step::KeyCapture, nullptr},
        {"an open message box, the wheel turned", [](CMain&, InputState& in) {
             g_systemUi.PromptBoxHandle = g_pObjectManager->Add(new CPlainOwner(0, 0));
             in.pad0Repeat = P::Down;
             in.wheel = 1;
         },
         Step::PromptBox, [](CMain& m) { EXPECT_NE(m.Mode, SystemMode::MenuOpening) << "no backlog"; }},
        {"the wheel lets the frame go on", [](CMain&, InputState& in) {
             in.wheel = -1;
             in.pad0Repeat = P::Down;
         },
         Step::Direction, nullptr},
        {"a hot key in the frame of up keeps the focus where it is",
         [](CMain&, InputState& in) {
             BacklogList.emplace_back();
             in.keyPressed[kF2] = 1;
             in.pad0Repeat = P::Up;
         },
         Step::None,
         [](CMain& m) {
             EXPECT_EQ(Commands(), std::vector<int32_t>{Id::OpenSaveMenu}) << "the hot key's command";
             EXPECT_EQ(m.Mode, SystemMode::Play) << "up would have opened the backlog";
             BacklogList.clear();
         }},
        {"up alone opens the backlog", [](CMain&, InputState& in) {
             BacklogList.emplace_back();
             in.pad0Repeat = P::Up;
         },
         Step::Direction,
         [](CMain& m) {
             EXPECT_EQ(m.Mode, SystemMode::MenuOpening);
             BacklogList.clear();
         }},
        {"a hot key in the frame of down does not hold the down",
         [](CMain&, InputState& in) {
             in.keyPressed[kF2] = 1;
             in.pad0Repeat = P::Down;
         },
         Step::Direction, [](CMain& m) { EXPECT_EQ(m.FocusHandle.Get()->GetNumber(), Id::HideWindows); }},
        {"a direction comes before a click on the focus",
         [](CMain& m, InputState& in) {
             m.SetFocus(Id::HideWindows);
             in.mouseLeft = S::Pressed;
             in.pad0Repeat = P::Right;
         },
         Step::Direction,
         [](CMain& m) {
             EXPECT_TRUE(Commands().empty());
             EXPECT_EQ(m.FocusHandle.Get()->GetNumber(), Id::ReplayVoice);
         }},
        {"a click on the focus runs its command", [](CMain& m, InputState& in) {
             m.SetFocus(Id::OpenSaveMenu);
             in.mouseLeft = S::Pressed | S::DoubleClick;
         },
         Step::Activation, [](CMain&) { EXPECT_EQ(Commands(), std::vector<int32_t>{Id::OpenSaveMenu}); }},
        {"pad A on the focus runs its command", [](CMain& m, InputState& in) {
             m.SetFocus(Id::HideWindows);
             in.pad0Repeat = P::A;
         },
         Step::Activation, [](CMain&) { EXPECT_EQ(Commands(), std::vector<int32_t>{Id::HideWindows}); }},
        {"the right button on the focus", [](CMain& m, InputState& in) {
             m.SetFocus(Id::HideWindows);
             in.mouseRight = S::Pressed;
         },
         Step::Activation, [](CMain&) { EXPECT_TRUE(Commands().empty()); }},
        {"Shift on the focus is the middle button's", [](CMain& m, InputState& in) {
             m.SetFocus(Id::HideWindows);
             in.keyPressed[kLeftShift] = 1;
         },
         Step::Activation, nullptr},
        {"a click on a focus that does not react now falls through", [](CMain& m, InputState& in) {
             m.SetFocus(Id::ReplayVoice);
             in.mouseLeft = S::Pressed;
         },
         Step::None, [](CMain&) { EXPECT_TRUE(Commands().empty()); }},
        {"the same at a click wait", [](CMain& m, InputState& in) {
             m.SetFocus(Id::ReplayVoice);
             m.SetWait(WaitState::Click);
             in.mouseLeft = S::Pressed;
         },
         Step::Activation, [](CMain&) { EXPECT_EQ(Commands(), std::vector<int32_t>{Id::ReplayVoice}); }},
        {"pad D", [](CMain&, InputState& in) { in.pad0Repeat = P::D; }, Step::CycleGroup,
         [](CMain& m) { EXPECT_EQ(m.FocusHandle.Get()->GetNumber(), Id::HideWindows) << "to the control bar"; }},
        {"the hide input action", [](CMain& m, InputState&) { m.InputAction = 1; }, Step::InputAction,
         [](CMain& m) {
             EXPECT_EQ(m.Mode, SystemMode::WindowsHidden);
             EXPECT_EQ(g_inputState.clearInputRequest, 1);
         }},
        {"the hide input action without the system menu",
         [](CMain& m, InputState&) {
             m.InputAction = 1;
             g_gameState.SystemMenuEnabled = 0;
         },
         Step::None, [](CMain& m) { EXPECT_EQ(m.Mode, SystemMode::Play); }},
        {"the auto input action", [](CMain& m, InputState&) { m.InputAction = 2; }, Step::InputAction,
         [](CMain& m) {
             EXPECT_EQ(m.Mode, SystemMode::Auto);
             EXPECT_EQ(g_systemUi.AutoModeFlag, 1);
         }},
        {"the auto input action over a choice",
         [](CMain& m, InputState&) {
             m.InputAction = 2;
             g_systemUi.SelectButtonManagerHandle = g_pObjectManager->Add(new CSelectButtonManager());
         },
         Step::None, [](CMain& m) { EXPECT_EQ(m.Mode, SystemMode::Play); }},
        {"Page Down", [](CMain&, InputState& in) { in.keyPressed[kPageDown] = 1; }, Step::PageKey, nullptr},
        {"the pointer in use: the hover", [](CMain&, InputState& in) {
             in.mouseActive = 1;
             in.mouseX = 102;
             in.mouseY = 402;
         },
         Step::Hover, [](CMain& m) { EXPECT_EQ(m.FocusHandle.Get()->GetNumber(), Id::HideWindows); }},
        {"nothing at all", nullptr, Step::None, [](CMain& m) { EXPECT_FALSE(m.FocusHandle); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMain& m = Main();
        m.ClearFocus();
        m.Mode = SystemMode::Play;
        m.SetWait(WaitState::Idle);
        m.InputAction = m.KeyCaptureState = m.SliderState = m.ThumbDrag = 0;
        g_userSettings.FocusMemory[0] = Id::HideWindows;
        g_settings[SettingId::AutoSpeed] = 5;
        g_gameState.SystemMenuEnabled = 1;
        g_inputState = InputState{};
        if (row.prepare) row.prepare(m, g_inputState);
        Commands().clear();
        EXPECT_EQ(Input(), row.step);
        if (row.check) row.check(m);
        for (CObjectHandle* h : {&BackLogManagerHandle, &g_systemUi.ScrollBarHandle, &g_systemUi.PromptBoxHandle,
                                 &g_systemUi.SelectButtonManagerHandle}) {
            if (CObject* o = h->Get()) o->Kill();
            h->Reset();
        }
        g_systemUi.AutoModeFlag = 0;
        Frames(1);
    }
}

// The pointer focuses the topmost button under it that takes input and
// reacts now; off every button the focus goes, unless a confirmation asks.
TEST_F(SystemInputTest, ThePointerFocusesTheTopmostButtonUnderIt) {
    // Over the hide button's cell, drawn above it one above the other: the
    // back step, the load button that reacts only in auto mode, and the
    // configuration button that takes no input.
    CButton& back = Button(Id::BackStep, K::ControlBar, 102, 402);
    back.priority += 5;
    Button(Id::OpenLoadMenu, K::ControlBar, 104, 404, nullptr, static_cast<int32_t>(SystemMode::Auto)).priority += 10;
    CButton& off = Button(Id::OpenConfigMenu, K::ControlBar, 104, 404);
    off.priority += 20;
    off.DisableInput();
    g_inputState.mouseActive = 1;
    g_inputState.mouseX = 106;
    g_inputState.mouseY = 406;
    EXPECT_EQ(Input(), Step::Hover);
    EXPECT_EQ(Focused(), Id::BackStep);
    EXPECT_EQ(Heard(), std::vector<int32_t>{kCursorSound});
    Input();
    EXPECT_EQ(Heard(), std::vector<int32_t>{}) << "the focus it has already";

    back.DisableInput();
    Input();
    EXPECT_EQ(Focused(), Id::HideWindows) << "the lowest is the one left";

    g_inputState.mouseX = 200;
    g_systemUi.CheckWindowHandle = g_pObjectManager->Add(new CPlainOwner(0, 0));
    Input();
    EXPECT_EQ(Focused(), Id::HideWindows) << "kept while a confirmation asks";
    g_systemUi.CheckWindowHandle.Reset();
    Input();
    EXPECT_EQ(Focused(), -1);
}

// A button that takes the focus shows its help balloon beside it, is
// remembered for its bar, and plays the cursor sound; the scroll track takes
// it silently; a disabled button only sounds; an id without a live button
// fails. Losing the focus closes the balloon and ends a drag.
TEST_F(SystemInputTest, TheFocusShowsItsBalloonRemembersItsBarAndSounds) {
    CMain& m = Main();
    g_userSettings.FocusMemory[0] = 0;
    m.SetFocus(Id::OpenSaveMenu);
    EXPECT_EQ(Focused(), Id::OpenSaveMenu);
    auto* chip = dynamic_cast<CHelpChip*>(g_systemUi.HelpChipHandle.Get());
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->link.Get(), m.FocusHandle.Get()) << "beside its button";
    EXPECT_LT(chip->Bottom(), 400) << "above the control bar";
    EXPECT_EQ(g_userSettings.FocusMemory[0], Id::OpenSaveMenu);
    EXPECT_EQ(Heard(), std::vector<int32_t>{kCursorSound});
    EXPECT_TRUE(static_cast<CButton*>(m.FocusHandle.Get())->IsFocused());

    m.SetFocus(Id::OpenSaveMenu);
    EXPECT_EQ(Heard(), std::vector<int32_t>{}) << "not again";
    m.SetFocus(Id::OpenSaveMenu, true);
    EXPECT_EQ(Heard(), std::vector<int32_t>{kCursorSound}) << "again when forced";

    m.SliderState = 2;
    m.ThumbDrag = 1;
    CButton& previous = *static_cast<CButton*>(m.FocusHandle.Get());
    m.ClearFocus();
    EXPECT_FALSE(m.FocusHandle);
    EXPECT_FALSE(previous.IsFocused());
    EXPECT_FALSE(g_systemUi.HelpChipHandle) << "the balloon goes with the focus";
    EXPECT_EQ(chip->state, 6);
    EXPECT_EQ(m.SliderState, 0);
    EXPECT_EQ(m.ThumbDrag, 0);

    // The scroll track: no balloon, no sound.
    Button(Id::ScrollTrack, K::ScrollBar, 600, 100);
    m.SetFocus(Id::ScrollTrack);
    EXPECT_EQ(Focused(), Id::ScrollTrack);
    EXPECT_FALSE(g_systemUi.HelpChipHandle);
    EXPECT_EQ(Heard(), std::vector<int32_t>{});

    // An id without a button: the fail sound and no focus.
    m.SetFocus(Id::ExitGame);
    EXPECT_EQ(Focused(), -1);
    EXPECT_EQ(Heard(), std::vector<int32_t>{kFailSound});
    m.SetFocus(-1);
    m.SetFocus(100000);
    EXPECT_EQ(Heard(), std::vector<int32_t>{}) << "an id outside the registry is nothing at all";

    // A balloon of the script's (an event's) stays while nothing had the
    // focus to lose.
    ShowHelpChip("event", nullptr, HelpChipPlacement::Above, true);
    ASSERT_TRUE(g_systemUi.HelpChipHandle);
    m.ClearFocus();
    EXPECT_TRUE(g_systemUi.HelpChipHandle);
}

// A disabled button takes the focus and sounds, but says nothing and is not
// remembered.
TEST_F(SystemInputTest, ADisabledButtonOnlySounds) {
    class CDisabled : public CButton {
    public:
        explicit CDisabled(int32_t id) : CButton(nullptr, id) {}
        bool IsDisabled() const override { return true; }
    };
    RowOf(Id::BackStep, K::ControlBar);
    g_pObjectManager->Add(new CDisabled(Id::BackStep));
    g_pObjectManager->CommitNew();
    Main().SetFocus(Id::BackStep);
    EXPECT_EQ(Focused(), Id::BackStep);
    EXPECT_FALSE(g_systemUi.HelpChipHandle);
    EXPECT_EQ(g_userSettings.FocusMemory[0], 4);
    EXPECT_EQ(Heard(), std::vector<int32_t>{kCursorSound});
}

// A command that drops the focus also drops its balloon.
TEST_F(SystemInputTest, ACommandThatDropsTheFocusClosesTheBalloon) {
    ReplaceSystemCommandBody(Id::HideWindows, [](const SystemCommandCall& call) {
        // As the hide button does: the focus goes without its balloon.
        call.main.FocusHandle.Reset();
        return SystemCommandOutcome::Silent;
    });
    Main().SetFocus(Id::HideWindows);
    ASSERT_TRUE(g_systemUi.HelpChipHandle);
    g_inputState.pad0Repeat = P::A;
    EXPECT_EQ(Input(), Step::Activation);
    EXPECT_FALSE(g_systemUi.HelpChipHandle);
}

}  // namespace
