// The capture of a key or a joypad button that the player assigns: the
// exchanges that keep every key in one place, and the capture's waits for
// the keys to be let go, its cancels, and the keyboard and joypad that
// follow the new maps at once.
#include <gtest/gtest.h>

#include <vector>

#include "core/input.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_input.h"
#include "sysui/input/key_capture.h"
#include "sysui/input/system_input.h"
#include "sysui_world.h"

namespace {

using Id = SystemButtonId;

// Scan codes with names, and two without (Enter, Escape).
constexpr uint8_t kA = 0x1E, kC = 0x2E, kX = 0x2D, kZ = 0x2C, kS = 0x1F, kF12 = 0x58, kF4 = 0x3E;
constexpr uint8_t kEnter = 0x1C, kEscape = 0x01;

// The assignments of the sample game's defaults: Z, X, A, S for the pad
// functions, joypad buttons 0 to 3, and F12, F, F11, F4, F2, F3, F1 for the
// hot keys (the system voice's key none).
KeyAssignments Defaults() {
    KeyAssignments a;
    a.keys[8] = kZ, a.keys[9] = kX, a.keys[10] = kA, a.keys[11] = kS;
    for (uint8_t b = 0; b < 12; ++b) a.padButtons[b] = b;
    a.hotKeys = {kF12, 0x21, 0x57, kF4, 0x3C, 0x3D, 0x3B, 0};
    return a;
}

TEST(KeyCapture, AnAssignedKeyIsExchangedNeverHeldTwice) {
    struct Row {
        const char* name;
        void (*prepare)(KeyAssignments&);
        int32_t id;
        int32_t captured;
        void (*expect)(KeyAssignments&);
        std::vector<int32_t> labels;
        bool keysChanged, padChanged;
    };
    const Row rows[] = {
        {"pad function A takes C's key: C gets A's old key, and so does the hot key that had it",
         [](KeyAssignments& a) { a.hotKeys[2] = kA; }, Id::AssignKeyA, kA,
         [](KeyAssignments& a) {
             a.keys[8] = kA, a.keys[10] = kZ;
             a.hotKeys[2] = kZ;
         },
         {4, 12, 2}, true, false},
        {"a free key goes to the function alone", nullptr, Id::AssignKeyA + 3, kC,
         [](KeyAssignments& a) { a.keys[11] = kC; }, {5}, true, false},
        {"its own key again changes nothing", nullptr, Id::AssignKeyA + 1, kX, nullptr, {3, 3}, false, false},
        {"a hot key takes a pad function's key: the function moves to the hot key's old one", nullptr,
         Id::AssignKeyPanic, kX,
         [](KeyAssignments& a) {
             a.keys[9] = kF12;
             a.hotKeys[0] = kX;
         },
         {3, 10}, true, false},
        {"a hot key takes another hot key's key: they change places", nullptr, Id::AssignKeyFast, kF4,
         [](KeyAssignments& a) {
             a.hotKeys[1] = kF4;
             a.hotKeys[3] = 0x21;
         },
         {13, 11}, false, false},
        {"the system voice's key gives way too", [](KeyAssignments& a) { a.hotKeys[7] = kC; }, Id::AssignKeyConfigMenu,
         kC,
         [](KeyAssignments& a) {
             a.hotKeys[6] = kC;
             a.hotKeys[7] = 0x3B;
         },
         {17, 16}, false, false},
        {"a joypad button changes places with the function that had it", nullptr, Id::AssignPadA + 1, 0,
         [](KeyAssignments& a) { a.padButtons[0] = 1, a.padButtons[1] = 0; }, {6, 7}, false, true},
        {"a joypad button no function had", nullptr, Id::AssignPadA + 3, 9,
         [](KeyAssignments& a) { a.padButtons[3] = 9; }, {9}, false, true},
        {"no prompt, no change", nullptr, Id::AssignKeyConfigMenu + 1, kC, nullptr, {}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyAssignments a = Defaults();
        if (row.prepare) row.prepare(a);
        KeyAssignments expected = a;
        if (row.expect) row.expect(expected);
        const CaptureOutcome outcome = AssignCaptured(a, row.id, row.captured);
        EXPECT_EQ(a.keys, expected.keys);
        EXPECT_EQ(a.padButtons, expected.padButtons);
        EXPECT_EQ(a.hotKeys, expected.hotKeys);
        EXPECT_EQ(outcome.labels, row.labels);
        EXPECT_EQ(outcome.keysChanged, row.keysChanged);
        EXPECT_EQ(outcome.padChanged, row.padChanged);
    }
}

// The prompt the capture answers: it says when it is closed.
class CPrompt : public CObject {
public:
    void Close() override { closed = true; }
    bool closed = false;
};

// The capture as the system input runs it: the focused button is the
// prompt's, the player's maps are the sample game's defaults, the keyboard
// and a joypad are fakes behind the input hub.
class KeyCaptureTest : public SysuiWorld {
public:
    void SetUp() override {
        SysuiWorld::SetUp();
        savedSettings_ = g_userSettings;
        g_inputState = InputState{};
        Defaults().ToSettings();
        display_->monitors = {{{0, 0, 640, 480}, {0, 0, 640, 480}, {640, 480, 32, 60}, {}}};
        ASSERT_TRUE(input_.Init(nullptr));
        fake_->joysticks.resize(1);
        ASSERT_TRUE(input_.CreateJoypad(0, g_userSettings.PadButtonMap.data()));
        input_.SetKeyMap(0, g_userSettings.KeyButtonMap.data(), nullptr, nullptr, nullptr);
        g_pInput = &input_;
    }
    void TearDown() override {
        g_pInput = nullptr;
        g_inputState = InputState{};
        g_userSettings = savedSettings_;
        SysuiWorld::TearDown();
    }

    // The prompt of that id is open and its button focused.
    void Prompt(int32_t id, int32_t state = 2) {
        main_.FocusHandle = &AddButton(id, ButtonKind::ConfigRadio, SystemMode::MenuOpen);
        g_systemUi.PromptBoxHandle = &prompt_;
        main_.KeyCaptureState = state;
    }
    // One frame: the devices read, then the system input.
    SystemInputStep Frame() {
        g_inputState.clearInputRequest = 0;
        input_.GetButtons(0);  // the joypad's state of this frame
        input_.ReadKeyboardRaw(g_inputState.keyStates);
        return RunSystemInput(main_);
    }
    void Pad(int32_t button, bool down) { fake_->joysticks[0].state.buttons[button] = down ? 0x80 : 0; }

    platform::ScopedFakeInput fake_;
    platform::ScopedFakeDisplay display_;
    CInput input_;
    CPrompt prompt_;
    UserSettings savedSettings_;
};

// The capture waits until every key with a name and the joypad's first
// twelve buttons are let go; a key without a name neither holds it nor is
// taken. The key taken goes to its function, the keyboard follows at once,
// and the capture waits for the key to be let go again.
TEST_F(KeyCaptureTest, AKeyIsTakenOnceEverythingWasLetGo) {
    Prompt(Id::AssignKeyA, 1);
    fake_->SetKey(kC, true);
    fake_->SetKey(kEnter, true);
    EXPECT_EQ(Frame(), SystemInputStep::KeyCapture);
    EXPECT_EQ(main_.KeyCaptureState, 1) << "C is still down";
    EXPECT_EQ(g_inputState.clearInputRequest, 1);
    fake_->SetKey(kC, false);
    Pad(11, true);
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 1) << "a joypad button of the twelve";
    Pad(11, false);
    Pad(12, true);
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 2) << "Enter has no name, button 13 is not read";

    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 2) << "Enter is not taken";
    EXPECT_EQ(g_userSettings.KeyButtonMap[8], kZ);
    fake_->SetKey(kC, true);
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 3);
    EXPECT_EQ(g_userSettings.KeyButtonMap[8], kC);
    EXPECT_TRUE(prompt_.closed);
    EXPECT_FALSE(g_systemUi.PromptBoxHandle);
    EXPECT_NE(input_.GetButtons(0) & PadButtonBits::A, 0u) << "the keyboard reads C as pad A at once";
    fake_->SetKey(kZ, true);
    fake_->SetKey(kC, false);
    EXPECT_EQ(input_.GetButtons(0) & PadButtonBits::A, 0u) << "and Z no longer";

    fake_->SetKey(kZ, false);
    g_inputState.pad0Held = PadButtonBits::A;
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 3) << "pad A still held";
    g_inputState.pad0Held = 0;
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 0);
    EXPECT_EQ(Frame(), SystemInputStep::None) << "the input goes on as usual";
}

// The right button, Escape, or for a key the joypad's cancel button (pad
// function B's) cancel the capture and change nothing; a pad button's
// capture takes that joypad button like any other.
TEST_F(KeyCaptureTest, TheRightButtonEscapeOrTheJoypadsCancelEndIt) {
    struct Row {
        const char* name;
        int32_t id;
        void (*press)(KeyCaptureTest&);
        bool cancelled;
    };
    const Row rows[] = {
        {"the right button held", Id::AssignKeyA,
         [](KeyCaptureTest&) { g_inputState.mouseRight = MouseButtonState::Held; }, true},
        {"the right button let go this frame", Id::AssignPadA,
         [](KeyCaptureTest&) { g_inputState.mouseRight = MouseButtonState::Released; }, true},
        {"Escape", Id::AssignKeyPanic, [](KeyCaptureTest& t) { t.fake_->SetKey(kEscape, true); }, true},
        {"the joypad's cancel button, for a key", Id::AssignKeyA + 2, [](KeyCaptureTest& t) { t.Pad(1, true); }, true},
        {"the joypad's cancel button, for a pad button", Id::AssignPadA + 2, [](KeyCaptureTest& t) { t.Pad(1, true); },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const UserSettings before = g_userSettings;
        prompt_.closed = false;
        Prompt(row.id);
        row.press(*this);
        Frame();
        EXPECT_EQ(main_.KeyCaptureState, 3);
        EXPECT_TRUE(prompt_.closed);
        if (row.cancelled) {
            EXPECT_EQ(g_userSettings.KeyButtonMap, before.KeyButtonMap);
            EXPECT_EQ(g_userSettings.PadButtonMap, before.PadButtonMap);
        } else {
            EXPECT_EQ(g_userSettings.PadButtonMap[2], 1);
            EXPECT_EQ(g_userSettings.PadButtonMap[1], 2) << "B takes C's old button";
        }
        g_inputState = InputState{};
        fake_->SetKey(kEscape, false);
        Pad(1, false);
        Defaults().ToSettings();
    }
}

// A capture whose button has lost the focus has nothing to assign to: it
// ends as a cancel would, rather than waiting for ever.
TEST_F(KeyCaptureTest, ACaptureWithoutItsFocusEnds) {
    Prompt(Id::AssignKeyA);
    main_.FocusHandle.Reset();
    fake_->SetKey(kC, true);
    Frame();
    EXPECT_EQ(main_.KeyCaptureState, 3);
    EXPECT_TRUE(prompt_.closed);
    EXPECT_EQ(g_userSettings.KeyButtonMap[8], kZ);
}

}  // namespace
