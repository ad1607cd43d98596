// The choice menu: its layout above the message window, the answers
// appearing one after another, the pointer's focus and glow, the decision
// with its backlog line or replay value, cancel and time-out, the focus
// moves the keys call, the same menu asked again, and a hidden answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_world.h"
#include "script/field_text.h"
#include "sysui/choice/select_menu.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/widgets/focus_glow.h"

namespace {

class ChoiceMenuTest : public ChoiceWorld {
protected:
    using M = CSelectMenuManager;

    M& Open() {
        EXPECT_TRUE(OpenChoiceMenu());
        M* menu = M::Current();
        EXPECT_TRUE(menu);
        return *menu;
    }

    // Frames until the menu takes answers, at most 100.
    int FramesUntilReady(M& menu) {
        int n = 0;
        while (menu.state != 2 && n < 100) {
            Frame();
            ++n;
        }
        return n;
    }

    static void Point(int32_t px, int32_t py) {
        g_inputState.mouseActive = 1;
        g_inputState.mouseX = px;
        g_inputState.mouseY = py;
    }
};

// The column is as wide as its longest answer (half a cell a byte, 20 more)
// or the game's least width, centred, and stands in the middle of the room
// above the message window, or above the screen's edge band without one.
// An empty slot takes no row; a hidden answer keeps its row.
TEST_F(ChoiceMenuTest, TheColumnStandsCentredAboveTheWindowOneRowPerAnswer) {
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        std::optional<int32_t> windowY;
        int32_t width, x, top;
    };
    const Row rows[] = {
        {"short answers: the least width", {"go", "stay", "", "wait"}, std::nullopt, 200, 220, (440 - 120) / 2},
        {"over the message window", {"go", "stay", "", "wait"}, 400, 200, 220, (400 - 120) / 2},
        {"a long answer", {std::string(30, 'a'), "b"}, std::nullopt, 30 * 8 + 20, (640 - 260) / 2, (440 - 80) / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearGameState(g_gameState, 640, 480);
        SetChoices(row.texts);
        g_gameState.SelectTextFlags[1] = 1;
        CObject window;
        if (row.windowY) {
            window.y = *row.windowY;
            g_messageHandles.window = &window;
        }
        M& menu = Open();
        int32_t y = row.top;
        for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
            CSelectMenu* item = menu.Item(slot);
            const bool empty = slot >= static_cast<int32_t>(row.texts.size()) || row.texts[slot].empty();
            ASSERT_EQ(item != nullptr, !empty) << slot;
            if (!item) continue;
            EXPECT_EQ(item->x, row.x);
            EXPECT_EQ(item->y, y) << slot;
            ASSERT_TRUE(item->NormalImage());
            EXPECT_EQ(item->NormalImage()->GetWidth(), row.width);
            EXPECT_EQ(item->NormalImage()->GetHeight(), 30) << "the normal left cap's height";
            ASSERT_TRUE(item->image);
            EXPECT_EQ(item->image->GetWidth(), row.width + 14 - 10) << "the focused caps are wider";
            EXPECT_EQ(item->image->GetHeight(), 32);
            y += 40;
        }
        g_messageHandles.window.Reset();
        menu.Kill();
        Frame();
    }
}

// Each answer waits (32 - speed) x 2 / 16 frames per slot before it fades in
// over 32 - speed frames; the menu takes answers once all stand, and
// without the mouse it gives the first choice the focus.
TEST_F(ChoiceMenuTest, TheAnswersAppearOneAfterAnotherAndThenTakeTheFocus) {
    SetChoices({"go", "stay", "", "wait"});
    g_gameState.SelectState.InitialChoice = 1;
    M& menu = Open();
    const int32_t slots[] = {0, 1, 3};
    std::vector<int> appeared(4, -1), shown(4, -1);
    int ready = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        for (const int32_t slot : slots) {
            const CSelectMenu* item = menu.Item(slot);
            if (item->state == 3 && appeared[slot] < 0) appeared[slot] = frame;
            if (item->state == 2 && shown[slot] < 0) shown[slot] = frame;
        }
        if (menu.state == 2 && ready < 0) ready = frame;
    }
    EXPECT_EQ(appeared[0], 1) << "at least one frame";
    EXPECT_EQ(appeared[1], 2);
    EXPECT_EQ(appeared[3], 6);
    EXPECT_EQ(shown[0], 1 + 16);
    EXPECT_EQ(shown[3], 6 + 16);
    EXPECT_EQ(ready, shown[3] + 1) << "the manager looks before its answers move";
    ASSERT_TRUE(menu.FocusedItem());
    EXPECT_EQ(menu.FocusedItem()->number, 1) << "the initial choice";
}

// A decision into the backlog writes one line listing every answer with the
// taken one marked, which jumps to the snapshot taken right after it; one
// that does not goes into the replay log. Either way the answer is in A and
// the read marks keep it, and the menu goes.
TEST_F(ChoiceMenuTest, ADecisionGoesIntoTheBacklogWithASnapshotOrIntoTheReplayLog) {
    for (const bool backlog : {true, false}) {
        SCOPED_TRACE(backlog ? "into the backlog" : "into the replay log");
        ClearGameState(g_gameState, 640, 480);
        ClearBacklog();
        ClearHistory();
        CurrentChoiceRecords.clear();
        g_pMain->RecordHistory(&g_gameState);
        const int32_t snapshot = g_gameState.SnapshotId;
        SetChoices({"go", "stay"});
        g_gameState.SelectBacklogFlag = backlog ? 1 : 0;
        M& menu = Open();
        FramesUntilReady(menu);
        ASSERT_TRUE(menu.MoveFocus(M::kLast));
        g_inputState.mouseLeft = MouseButtonState::Pressed;
        Frame();
        EXPECT_EQ(menu.state, 4);
        EXPECT_EQ(g_pMain->MainScript->RegA(), 1);
        EXPECT_EQ(IsChoiceTaken(1), 1);
        EXPECT_TRUE(menu.Item(1)->IsTaken());
        if (backlog) {
            ASSERT_EQ(BacklogList.size(), 1u);
            EXPECT_EQ(FieldText(BacklogList.back().text), Sjis("【選択肢】@n　go@n＞stay@n"));
            EXPECT_EQ(BacklogList.back().snapshotId, snapshot + 1);
            EXPECT_EQ(BacklogList.back().commandCounter, 1);
            ASSERT_EQ(RewindSnapshots.size(), 2u);
            EXPECT_EQ(RewindSnapshots.back().state->SnapshotId, snapshot + 1);
            EXPECT_TRUE(RewindSnapshots.back().replayLog.empty());
        } else {
            EXPECT_TRUE(BacklogList.empty());
            ASSERT_EQ(RewindSnapshots.size(), 1u);
            EXPECT_EQ(RewindSnapshots.back().replayLog, std::vector<int32_t>{1});
        }
        Frames(20);
        EXPECT_FALSE(g_systemUi.SelectMenuManagerHandle) << "gone once its answers have faded";
    }
}

// -1 by cancel only where the script allows it and the system menu is off;
// -2 when the time-out runs out, counted in every mode but fired only in
// the play; a time-out of 0 never fires.
TEST_F(ChoiceMenuTest, CancelAndTimeOutGiveTheirResultsOnlyWhereTheyMay) {
    enum class Input { None, RightClick, PadB };
    struct Row {
        const char* name;
        uint8_t cancel, systemMenu;
        int32_t timeOut;
        Input input;
        int menuFrames;  // frames spent in a menu first
        int32_t result;  // 99 for no result within 300 frames
        int frame;       // the frame that gives it
    };
    const Row rows[] = {
        {"right click cancels", 1, 0, 0, Input::RightClick, 0, -1, 24},
        {"pad B cancels", 1, 0, 0, Input::PadB, 0, -1, 24},
        {"not while the system menu is on", 1, 1, 0, Input::RightClick, 0, 99, 0},
        {"not without the script's leave", 0, 0, 0, Input::RightClick, 0, 99, 0},
        {"the time-out runs out", 0, 0, 30, Input::None, 0, -2, 30},
        {"the time-out counts in a menu too", 0, 0, 30, Input::None, 40, -2, 41},
        {"no time-out", 0, 0, 0, Input::None, 0, 99, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearGameState(g_gameState, 640, 480);
        SetChoices({"go", "stay"});
        g_gameState.SelectCancelFlag = row.cancel;
        g_gameState.SystemMenuEnabled = row.systemMenu;
        g_gameState.SelectState.TimeOut = row.timeOut;
        g_pMain->MainScript->SetRegA(99);
        M& menu = Open();
        int gave = 0;
        for (int frame = 1; frame <= 300 && gave == 0; ++frame) {
            g_pMain->Mode = frame <= row.menuFrames ? SystemMode::MenuOpen : SystemMode::Play;
            if (frame >= 24 && row.input == Input::RightClick) g_inputState.mouseRight = MouseButtonState::Pressed;
            if (frame >= 24 && row.input == Input::PadB) g_inputState.pad0Repeat = PadButtonBits::B;
            Frame();
            if (menu.state == 4) gave = frame;
        }
        EXPECT_EQ(g_pMain->MainScript->RegA(), row.result);
        EXPECT_EQ(gave, row.frame);
        menu.Kill();
        Frame();
    }
}

// With the mouse in use the answer under the pointer takes the focus and
// glows; off every answer none has it and a click does nothing. A system
// button holding the focus keeps the pointer's focus off the answers.
TEST_F(ChoiceMenuTest, ThePointerFocusesTheAnswerUnderItWhichGlows) {
    SetChoices({"go", "stay"});
    g_inputState.mouseActive = 1;
    M& menu = Open();
    EXPECT_EQ(FramesUntilReady(menu), 19);
    EXPECT_FALSE(menu.FocusedItem()) << "the mouse is in use: no first focus";
    const CSelectMenu& stay = *menu.Item(1);
    const Pixel32 unfocused = Drawn(stay.x + 2, stay.y + 2);
    EXPECT_EQ(unfocused, 0xFFC00000) << "the normal left cap";

    Point(stay.x + 2, stay.y + 2);
    Frame();
    ASSERT_EQ(menu.FocusedItem(), &stay);
    EXPECT_EQ(menu.Index(), 1);
    Frames(8);
    EXPECT_EQ(stay.Glow().Fade(), 256) << "the glow is in after 8 frames";
    // The focused frame (white) tinted by the glow, added over the normal
    // one (red).
    const Pixel32 tint = CFocusGlow::ColourAt(256, 9);
    EXPECT_EQ(stay.Glow().Colour(), tint);
    const Pixel32 glowing = Drawn(stay.x + 2, stay.y + 2);
    EXPECT_EQ(glowing >> 16 & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>(glowing >> 8 & 0xFF), static_cast<int>(tint >> 8 & 0xFF), 1);
    EXPECT_EQ(glowing & 0xFF, 0u);

    Point(10, 10);
    Frame();
    EXPECT_FALSE(menu.FocusedItem());
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    Frame();
    EXPECT_EQ(menu.state, 2) << "a click with no answer focused does nothing";

    CObject systemButton;
    g_pMain->FocusHandle = &systemButton;
    Point(stay.x + 2, stay.y + 2);
    Frame();
    EXPECT_FALSE(menu.FocusedItem()) << "a system button has the focus";
    g_pMain->FocusHandle.Reset();
}

// What the keys call: up and down move over the shown answers and stop at
// the ends, where the caller takes the focus elsewhere; first and last;
// the default focus takes the current answer, or the first shown one when
// the current one is hidden. The hidden answer is never focused.
TEST_F(ChoiceMenuTest, TheFocusMovesOverTheShownAnswersAndStopsAtTheEnds) {
    SetChoices({"a", "b", "c", "d"});
    g_gameState.SelectTextFlags[2] = 1;
    g_gameState.SelectState.InitialChoice = 2;
    g_inputState.mouseActive = 1;
    M& menu = Open();
    FramesUntilReady(menu);
    EXPECT_EQ(menu.Item(2)->state, 8);
    EXPECT_TRUE(menu.MoveFocus(M::kDefaultFocus)) << "the initial choice is hidden";
    EXPECT_EQ(menu.Index(), 0);

    struct Row {
        int32_t from, direction;
        bool moved;
        int32_t index;
    };
    const Row rows[] = {
        {0, M::kNext, true, 1},      {1, M::kNext, true, 3},      {3, M::kNext, false, 3},
        {0, M::kPrevious, false, 0}, {3, M::kPrevious, true, 1},  {1, M::kFirst, true, 0},
        {1, M::kLast, true, 3},      {3, M::kDefaultFocus, true, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "from " << row.from << " direction " << row.direction);
        ASSERT_TRUE(menu.MoveFocus(M::kFirst));
        while (menu.Index() < row.from && menu.MoveFocus(M::kNext)) {
        }
        ASSERT_EQ(menu.Index(), row.from);
        EXPECT_EQ(menu.MoveFocus(row.direction), row.moved);
        EXPECT_EQ(menu.Index(), row.index);
        EXPECT_EQ(menu.FocusedItem() != nullptr, row.moved);
        if (menu.FocusedItem()) {
            EXPECT_EQ(menu.FocusedItem()->number, row.index);
        }
    }
    menu.ClearFocus();
    EXPECT_FALSE(menu.FocusedItem());
    EXPECT_FALSE(ChoiceHasFocus());
    EXPECT_TRUE(FocusChoiceDefault()) << "the choice's default focus, from the front";
    EXPECT_EQ(menu.FocusedItem()->number, 3);
    ClearChoiceFocus();
    EXPECT_FALSE(menu.FocusedItem());

    Point(menu.Item(2)->x + 2, menu.Item(2)->y + 2);
    Frame();
    EXPECT_FALSE(menu.FocusedItem()) << "the pointer passes over the hidden answer";
}

// The script asks the same answers again: the open menu takes the new
// hidden flags; a hidden answer that had the focus loses it to the initial
// choice. Other answers make a new menu.
TEST_F(ChoiceMenuTest, TheSameAnswersAskedAgainReuseTheMenuWithTheirNewStates) {
    SetChoices({"go", "stay", "wait"});
    M& menu = Open();
    FramesUntilReady(menu);
    ASSERT_TRUE(menu.MoveFocus(M::kLast));
    EXPECT_TRUE(menu.HasSameChoices());

    g_gameState.SelectTextFlags[2] = 1;
    g_gameState.SelectState.InitialChoice = 1;
    g_gameState.SelectState.TimeOut = 50;
    EXPECT_FALSE(OpenChoiceMenu()) << "reused";
    EXPECT_EQ(M::Current(), &menu);
    EXPECT_FALSE(menu.FocusedItem());
    EXPECT_EQ(menu.Index(), 1);
    EXPECT_TRUE(menu.TimeOutActive());
    EXPECT_EQ(menu.FramesLeft(), 50);
    Frames(20);
    EXPECT_EQ(menu.Item(2)->state, 8);

    g_gameState.SelectTextFlags[2] = 0;
    EXPECT_FALSE(OpenChoiceMenu());
    Frames(20);
    EXPECT_EQ(menu.Item(2)->state, 2) << "shown again";

    g_gameState.SelectTexts[2][0] = '\0';
    EXPECT_FALSE(menu.HasSameChoices()) << "an answer the texts no longer have";
    SetChoices({"go", "stay", "wait", "more"});
    EXPECT_FALSE(menu.HasSameChoices()) << "an answer the menu lacks";
    EXPECT_TRUE(OpenChoiceMenu());
    EXPECT_NE(M::Current(), &menu);
    EXPECT_EQ(menu.state, 6) << "the old menu goes";
}

// Hiding the windows hides the menu and its focus; showing them brings the
// answers back, but not one the script hides.
TEST_F(ChoiceMenuTest, HidingTheWindowsHidesTheMenuAndAHiddenAnswerStaysHidden) {
    SetChoices({"go", "stay", "wait"});
    g_gameState.SelectTextFlags[1] = 1;
    M& menu = Open();
    FramesUntilReady(menu);
    ASSERT_TRUE(menu.FocusedItem());
    menu.Hide();
    EXPECT_EQ(menu.state, 8);
    EXPECT_FALSE(menu.FocusedItem());
    Frames(20);
    for (const int32_t slot : {0, 1, 2}) EXPECT_EQ(menu.Item(slot)->state, 8) << slot;
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    Frame();
    EXPECT_EQ(menu.state, 8) << "no answer while hidden";

    menu.Show();
    FramesUntilReady(menu);
    EXPECT_EQ(menu.Item(0)->state, 2);
    EXPECT_EQ(menu.Item(1)->state, 8) << "the script's hidden answer";
    EXPECT_EQ(menu.Item(2)->state, 2);
}

// A middle piece of no width is not repeated (it would never get across):
// the caps stand, the frame between them stays clear.
TEST_F(ChoiceMenuTest, AMiddlePieceOfNoWidthIsNotRepeated) {
    g_gameDef.ChoiceRows = {0, kNoSizeRow, 2, 3, kNoSizeRow, 5};
    SetChoices({"go"});
    M& menu = Open();
    const CSelectMenu& item = *menu.Item(0);
    ASSERT_TRUE(item.NormalImage());
    CSurface& normal = *item.NormalImage();
    EXPECT_EQ(normal.GetPixel(0, 0), 0xFFC00000u);
    EXPECT_EQ(normal.GetPixel(100, 10) >> 24, 0u) << "no middle";
    EXPECT_EQ(normal.GetPixel(199, 10), 0xFF0000C0u);
}

}  // namespace
