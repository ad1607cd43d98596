// The object choice: the nearest button in each direction on a small grid,
// the outermost ones, nothing to go to; the pointer and a click; the
// decision, cancel and time-out with their callbacks; the script deciding
// from its callback; and the main script resuming right after its command
// whether a callback moved it or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_world.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "script/field_text.h"
#include "script/script_command.h"
#include "script/script_op.h"
#include "sysui/choice/select_button_manager.h"

namespace {

using B = CSelectButtonManager;
using S = ScriptCommand;

// The grid of buttons, 40 x 20 each:
//    0 (100, 100)   1 (200, 100)   2 (300, 100)
//    3 (100, 200)   4 (220, 200)   5 (300, 200)
constexpr int32_t kGrid[6][2] = {{100, 100}, {200, 100}, {300, 100}, {100, 200}, {220, 200}, {300, 200}};

class ObjectChoiceTest : public ChoiceWorld {
protected:
    void SetUp() override {
        ChoiceWorld::SetUp();
        g_gameState.SelectCallbackBank = -1;
    }
    void TearDown() override {
        for (CObjectHandle& h : ScriptObjectHandles) h.Reset();
        ChoiceWorld::TearDown();
    }

    static CScriptObject& AddButton(int32_t n, int32_t px, int32_t py) {
        auto* o = new CScriptObject(n, px, py, 40, 20, 0xFF2040C0, 0, 0, 0, 0, 0);
        o->selectable = 1;
        o->EnableInput();
        ScriptObjectHandles[n] = g_pObjectManager->Add(o);
        std::snprintf(g_gameState.ScriptObjects[n].ButtonText, sizeof g_gameState.ScriptObjects[n].ButtonText,
                      "b%d", n);
        g_gameState.ScriptObjects[n].Attribute = 0;
        return *o;
    }
    static void AddGrid() {
        for (int32_t n = 0; n < 6; ++n) AddButton(n, kGrid[n][0], kGrid[n][1]);
        g_pObjectManager->CommitNew();
    }

    // The main script: its bank 0 asks the object choice and keeps the answer
    // in v0, then sets game variable 5 to 77 (the command after the choice);
    // the choice may be cancelled and times out after the time word; bank 1,
    // the callback, answers 4 for the player when `decides`, and
    // sets game variable 6 to 1 either way.
    void LoadScript(bool decides, int32_t timeOut = 0) {
        CompiledScriptFile f;
        f.variableNames = {"v0"};
        f.strings = {"where"};
        const auto op = [&f](ScriptOp o, int32_t operand = 0) {
            f.code.push_back({static_cast<int32_t>(o), operand});
        };
        const auto call = [&](S id, std::vector<std::pair<int32_t, int32_t>> args) {
            for (const auto& [value, text] : args) {
                op(ScriptOp::LoadImmediate, value);
                op(ScriptOp::PushArgument, text);
            }
            op(ScriptOp::CallCommand, static_cast<int32_t>(args.size() << 16 | static_cast<uint32_t>(id)));
        };
        op(ScriptOp::Bank, 0);
        op(ScriptOp::Block, 0);
        call(S::SelectObject, {{0, 1}, {g_gameState.SelectCallbackBank, 0}, {0, 0}, {1, 0}, {0, 0}, {timeOut, 0}});
        op(ScriptOp::StoreVariable, 0);
        op(ScriptOp::Block, 1);
        call(S::SetVariable, {{5, 0}, {77, 0}});
        op(ScriptOp::Block, 2);
        op(ScriptOp::End);
        op(ScriptOp::Bank, 1);
        op(ScriptOp::Block, 3);
        call(S::SetVariable, {{6, 0}, {1, 0}});
        if (decides) {
            op(ScriptOp::Block, 4);
            call(S::DecideSelect, {{4, 0}});
        }
        op(ScriptOp::End);
        const std::vector<uint8_t> bytes = f.Write();
        folder_.WriteFile("choice.bin", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(g_pMain->LoadScriptFile("choice.bin", 0));
    }

    // The script runs to its choice.
    void RunToChoice() {
        g_pMain->SetWait(WaitState::Run);
        g_pMain->UpdateWaitState();
        ASSERT_EQ(g_pMain->Wait, WaitState::SelectObject);
    }

    // Frames, each with the wait state first, until the script has run past
    // the choice; at most 20.
    void PlayOn() {
        for (int i = 0; i < 20 && g_gameState.GameVariables[5] != 77; ++i) {
            g_pMain->UpdateWaitState();
            Frame();
        }
    }

    static void Point(int32_t px, int32_t py) {
        g_inputState.mouseActive = 1;
        g_inputState.mouseX = px;
        g_inputState.mouseY = py;
    }

    int32_t Var0() { return g_pMain->MainScript->Variables().at(0); }
};

// The nearest button beside the focused one: strictly on that side, the
// nearest row (or column) there, then the one nearest across it; the
// outermost ones, the lowest number on a tie. Nothing beside it drops the
// focus.
TEST_F(ObjectChoiceTest, TheFocusGoesToTheNearestButtonThatWay) {
    AddGrid();
    struct Row {
        int32_t from, direction;
        bool moved;
        int32_t to;
    };
    const Row rows[] = {
        {1, B::kLeft, true, 0},       {1, B::kRight, true, 4},       {1, B::kDown, true, 4},
        {1, B::kUp, false, -1},       {4, B::kLeft, true, 1},        {5, B::kLeft, true, 4},        {4, B::kUp, true, 1},
        {0, B::kLeft, false, -1},     {5, B::kDown, false, -1},      {4, B::kLeftmost, true, 0},
        {4, B::kTopmost, true, 0},    {4, B::kRightmost, true, 2},   {1, B::kBottommost, true, 3},
        {4, B::kDefaultFocus, true, 4}, {2, B::kDown, true, 5},       {3, B::kRight, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "from " << row.from << " direction " << row.direction);
        g_gameState.SelectState.InitialChoice = row.from;
        B choice;
        ASSERT_TRUE(choice.FindNearestChoice(B::kDefaultFocus));
        ASSERT_EQ(choice.Index(), row.from);
        EXPECT_EQ(choice.FindNearestChoice(row.direction), row.moved);
        const CScriptObject* focused = choice.FocusedObject();
        EXPECT_EQ(focused ? focused->number : -1, row.to);
    }
}

// With no live button there is nothing to focus in any direction; with the
// focus gone, a move starts from the kept index; one that is gone hands the
// focus to the first button.
TEST_F(ObjectChoiceTest, WithoutALiveButtonNothingTakesTheFocus) {
    B& choice = *static_cast<B*>(g_pObjectManager->Add(new B()));
    g_systemUi.SelectButtonManagerHandle = &choice;
    for (const int32_t direction : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99}) {
        SCOPED_TRACE(direction);
        EXPECT_FALSE(choice.FindNearestChoice(direction));
        EXPECT_FALSE(choice.FocusedObject());
    }
    AddGrid();
    EXPECT_TRUE(choice.FindNearestChoice(B::kRightmost));
    choice.ClearFocus();
    EXPECT_TRUE(choice.FindNearestChoice(B::kDown)) << "from the kept index, button 2";
    EXPECT_EQ(choice.FocusedObject()->number, 5);
    ScriptObjectHandles[5].Get()->Kill();
    EXPECT_TRUE(choice.FindNearestChoice(B::kDefaultFocus));
    EXPECT_EQ(choice.FocusedObject()->number, 0);
    EXPECT_TRUE(FocusChoiceDefault()) << "the same from the front";
}

// A click on the button under the pointer answers with its number: A holds
// it, the backlog lists the buttons' texts under the title, and the script
// goes on with the command after its choice (no callback bank has moved it
// back, so nothing is passed over).
TEST_F(ObjectChoiceTest, AClickAnswersAndTheScriptGoesOnRightAfterItsChoice) {
    AddGrid();
    LoadScript(false);
    g_inputState.mouseActive = 1;
    RunToChoice();
    g_gameState.SelectBacklogFlag = 1;
    B* choice = B::Current();
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->FocusedObject()) << "the mouse is in use: no first focus";

    Point(kGrid[4][0] + 5, kGrid[4][1] + 5);
    Frame();
    ASSERT_TRUE(choice->FocusedObject());
    EXPECT_EQ(choice->FocusedObject()->number, 4);
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    Frame();
    EXPECT_FALSE(B::Current()) << "answered";
    ASSERT_EQ(BacklogList.size(), 1u);
    EXPECT_EQ(FieldText(BacklogList.back().text), Sjis("【where】@n　b0@n　b1@n　b2@n　b3@n＞b4@n　b5@n"));
    PlayOn();
    EXPECT_EQ(Var0(), 4);
    EXPECT_EQ(g_gameState.GameVariables[5], 77) << "the command after the choice ran";
}

// The callback hears every step; the script answering from it (DecideSelect)
// ends the choice with that answer, and the script resumes after its
// choice once more, not at its start.
TEST_F(ObjectChoiceTest, TheScriptAnswersFromItsCallbackAndResumesAfterItsChoice) {
    AddGrid();
    g_gameState.SelectCallbackBank = 1;
    LoadScript(true);
    RunToChoice();
    EXPECT_EQ(g_gameState.GameVariables[6], 1) << "the first focus ran the callback";
    PlayOn();
    EXPECT_EQ(Var0(), 4);
    EXPECT_EQ(g_gameState.GameVariables[5], 77);
    EXPECT_FALSE(IsChoiceOpen());
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle) << "the script ended";
}

// A step of the keys or the wheel goes to the callback and leaves the
// choice open; cancel gives -1 and time-out -2, both through the callback,
// and the script goes on after its choice.
TEST_F(ObjectChoiceTest, CancelAndTimeOutEndTheChoiceThroughTheCallback) {
    struct Row {
        const char* name;
        int32_t timeOut;
        bool cancel;
        int32_t result;
    };
    for (const Row& row : {Row{"cancel", 0, true, -1}, Row{"time-out", 10, false, -2}}) {
        SCOPED_TRACE(row.name);
        ClearGameState(g_gameState, 640, 480);
        AddGrid();
        g_gameState.SelectCallbackBank = 1;
        LoadScript(false, row.timeOut);
        RunToChoice();
        g_gameState.GameVariables[6] = 0;
        g_inputState.pad0Repeat = PadButtonBits::Up;
        Frame();
        EXPECT_TRUE(B::Current()) << "a step for the script alone";
        EXPECT_EQ(g_gameState.GameVariables[6], 1);
        if (row.cancel) g_inputState.mouseRight = MouseButtonState::Pressed;
        PlayOn();
        EXPECT_EQ(Var0(), row.result);
        EXPECT_EQ(g_gameState.GameVariables[5], 77);
        for (CObjectHandle& h : ScriptObjectHandles) {
            if (CObject* o = h.Get()) o->Kill();
        }
        Frame();
    }
}

// A button whose input is off refuses the decision and the choice stays.
TEST_F(ObjectChoiceTest, AButtonWithItsInputOffIsNoAnswer) {
    AddGrid();
    LoadScript(false);
    RunToChoice();
    B* choice = B::Current();
    ASSERT_TRUE(choice);
    ASSERT_TRUE(choice->FocusedObject()) << "without the mouse the initial choice takes the focus";
    choice->FocusedObject()->DisableInput();
    g_inputState.pad0Repeat = PadButtonBits::A;
    Frame();
    EXPECT_EQ(B::Current(), choice);
    EXPECT_EQ(g_pMain->Wait, WaitState::SelectObject);
}

}  // namespace
