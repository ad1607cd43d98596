// The rewind history: the snapshots kept, the back step, the backlog jump
// with its replay of the values the script received, and the flows that run
// them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "choice_player.h"
#include "command_call.h"
#include "core/user_settings.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/pending_flow.h"
#include "scene/scene_handles.h"
#include "scene/object_manager.h"
#include "script/rewind_history.h"
#include "text/message_display.h"
#include "script_world.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"

namespace {

using S = ScriptCommand;

class RewindHistoryTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        savedSettings_ = g_userSettings;
        g_userSettings.RewindDepth = 3;
        g_userSettings.BacklogMaxLines = 200;
    }
    void TearDown() override {
        g_userSettings = savedSettings_;
        ScriptWorld::TearDown();
    }

    // A choice that goes into the backlog, a random number, a message, then
    // another random number and a second message. Each command stands in a
    // block of its own, as a compiled line does.
    void PlayToFirstMessage() {
        ScriptBuilder s;
        s.Bank(0).Block(0).Call(S::SetSelectText, {{0}, s.Text("go"), {0}});
        s.Block(1).Call(S::SelectMenu, {{0}, {0}, {1}, {0}}).Keep(2);
        s.Block(2).Call(S::Random, {{1000000}}).Keep(0);
        s.Block(3).Call(S::MessageName, {{-1}, {-1}, s.Text(""), s.Text("hello")});
        s.Block(4).Call(S::Random, {{1000000}}).Keep(1);
        s.Block(5).Call(S::MessageName, {{-1}, {-1}, s.Text(""), s.Text("bye")});
        s.Block(6).End();
        Write("m.bin", s);
        Play("m.bin", 0);
        ASSERT_EQ(g_pMain->Wait, WaitState::SelectMenu);
        ASSERT_TRUE(AnswerChoiceMenu(0));
        ASSERT_EQ(RewindSnapshots.size(), 1u) << "the answer in the backlog took its snapshot";
        RunOn();  // the choice is over; the script runs to the first message
        ASSERT_EQ(FieldText(g_gameState.MessageText), "hello");
    }

    // The wait ends and the script runs until it waits again.
    void RunOn() {
        g_pMain->SetWait(WaitState::Run);
        g_pMain->UpdateWaitState();
    }

    // The flow's fade and the message window are over, as the frames would
    // end them.
    void EndFadeAndWindow() {
        if (CObject* t = TransitionHandle.Get()) t->Kill();
        if (CObject* w = g_messageHandles.window.Get()) w->Kill();
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
    }

    // What the scene rebuild does with the wait once it exists.
    void ResumeSavedWait() { g_pMain->SetWait(static_cast<WaitState>(g_gameState.SavedWaitState)); }

    const BacklogEntry* EntryWithText(const std::string& text) {
        for (const BacklogEntry& e : BacklogList) {
            if (FieldText(e.text) == text) return &e;
        }
        return nullptr;
    }

    UserSettings savedSettings_;
};

TEST_F(RewindHistoryTest, APushTakesTheLiveBlockAndTheFourthDropsTheOldestWhole) {
    ScriptBuilder s;
    s.Bank(0).Block(0).Set(3, 33).Block(7).End();
    Write("m.bin", s);
    ASSERT_TRUE(g_pMain->LoadScriptFile("m.bin", 0));
    for (int i = 0; i < 4; ++i) Main().Step();  // the bank, block 0, v3 := 33
    ASSERT_EQ(Main().CurrentBlock(), 0);
    ASSERT_EQ(Var(3), 33);

    for (int32_t i = 1; i <= 4; ++i) {
        g_gameState.CommandCounter = 50;
        g_pMain->SetWait(i == 4 ? WaitState::Click : WaitState::Run);
        AddBacklogEntry("line " + std::to_string(i), -1, -1, i, 1);
        ObjectImageCopies[5].assign(static_cast<size_t>(i), Pixel32{static_cast<uint32_t>(i)});
        g_pMain->RecordHistory(&g_gameState);
        LogReplayValue(100 + i);
    }
    ASSERT_EQ(RewindSnapshots.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        const Snapshot& snap = RewindSnapshots[k];
        const int32_t id = static_cast<int32_t>(k) + 2;
        SCOPED_TRACE(id);
        EXPECT_EQ(snap.state->SnapshotId, id) << "oldest first, the first push gone";
        EXPECT_EQ(snap.backlog.size(), static_cast<size_t>(id)) << "its backlog went with it";
        EXPECT_EQ(snap.imageCopies[5].size(), static_cast<size_t>(id)) << "and its pixel copies";
        EXPECT_EQ(snap.replayLog, std::vector<int32_t>{100 + id}) << "each log holds the values since its push";
        EXPECT_EQ(snap.state->CommandCounter, 1);
        EXPECT_EQ(snap.state->CurrentBlock, 0);
        EXPECT_EQ(snap.state->ScriptPosition.variables[3], 33);
    }
    EXPECT_EQ(RewindSnapshots.back().state->SavedWaitState, static_cast<int32_t>(WaitState::Click));
    EXPECT_EQ(g_gameState.SnapshotId, 4) << "the live block took each new id";
    EXPECT_EQ(g_pNewestReplayLog, &RewindSnapshots.back().replayLog);

    // A block from elsewhere (a save file) is kept as it stands.
    GameState other{};
    other.SnapshotId = 70;
    other.CommandCounter = 9;
    PushHistory(&other, {}, ObjectImageCopies);
    EXPECT_EQ(RewindSnapshots.back().state->SnapshotId, 70);
    EXPECT_EQ(RewindSnapshots.back().state->CommandCounter, 9);
    EXPECT_EQ(g_gameState.SnapshotId, 4);
    EXPECT_TRUE(HasRewindSnapshot(70));
    EXPECT_FALSE(HasRewindSnapshot(2)) << "pushed out";

    ClearHistory();
    EXPECT_EQ(g_pNewestReplayLog, nullptr);
}

// A settings file without a depth keeps the usual three; one asking for
// more than the bound cannot make the history grow with the play.
TEST_F(RewindHistoryTest, TheDepthKeptStaysInItsBounds) {
    for (const auto& [setting, kept] : {std::pair{0, 3}, {-5, 3}, {1, 1}, {7, 7}, {INT32_MAX, kMaxRewindDepth}}) {
        g_userSettings.RewindDepth = setting;
        ClearHistory();
        for (int32_t i = 0; i < kMaxRewindDepth + 2; ++i) PushHistory(&g_gameState, {}, ObjectImageCopies);
        EXPECT_EQ(RewindSnapshots.size(), static_cast<size_t>(kept)) << setting;
    }
}

// The jump to the message after a choice runs the commands between them
// again and gets the same random numbers back; the game then waits for a
// click on that message, and the script goes on after it with new values.
TEST_F(RewindHistoryTest, ABacklogJumpReplaysTheSameValuesAndWaitsOnThatMessage) {
    PlayToFirstMessage();
    const int32_t firstRandom = Var(0);
    const BacklogEntry* hello = EntryWithText("hello");
    ASSERT_TRUE(hello);
    const BacklogJumpTarget target{hello->snapshotId, hello->commandCounter};
    EXPECT_EQ(target.snapshotId, 1);
    RunOn();
    ASSERT_EQ(FieldText(g_gameState.MessageText), "bye");
    const int32_t secondRandom = Var(1);
    g_gameState.GameVariables[9] = 99;  // what the play did after the message

    g_pMain->BacklogJumpTarget = target;
    g_pMain->RewindToSnapshot();
    EXPECT_EQ(Var(0), firstRandom);
    EXPECT_EQ(Var(2), 0) << "the choice's answer came back with the snapshot";
    EXPECT_EQ(g_gameState.CommandCounter, target.commandCounter);
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Click));
    EXPECT_EQ(FieldText(g_gameState.MessageText), "hello");
    EXPECT_EQ(g_gameState.GameVariables[9], 0);
    EXPECT_EQ(g_pMain->CurrentSaveNumber, -96);
    EXPECT_EQ(QuickSkipActive, 0);
    EXPECT_EQ(ReplayingValues, 0);
    ASSERT_EQ(RewindSnapshots.size(), 1u) << "the snapshot stays to be jumped to again";
    EXPECT_EQ(RewindSnapshots.back().replayLog, std::vector<int32_t>{firstRandom}) << "cut to the values used";
    ASSERT_EQ(BacklogList.size(), 2u);
    EXPECT_TRUE(EntryWithText("hello"));
    EXPECT_FALSE(EntryWithText("bye"));

    ResumeSavedWait();
    RunOn();
    EXPECT_EQ(FieldText(g_gameState.MessageText), "bye") << "the script goes on after that message";
    EXPECT_NE(Var(1), secondRandom) << "a value past the jump is a new one";
    EXPECT_EQ(RewindSnapshots.back().replayLog, (std::vector<int32_t>{firstRandom, Var(1)}));
}

// The choice line jumps to its own snapshot: the snapshot and the line are
// used up, and making the choice again pushes it anew under the same id.
TEST_F(RewindHistoryTest, AJumpToTheChoiceLineConsumesItsSnapshotAndTheChoiceTakesItAgain) {
    PlayToFirstMessage();
    const BacklogEntry& choice = BacklogList.front();
    ASSERT_EQ(choice.commandCounter, 1);
    const int32_t id = choice.snapshotId;

    g_pMain->BacklogJumpTarget = {choice.snapshotId, choice.commandCounter};
    g_pMain->RewindToSnapshot();
    EXPECT_TRUE(RewindSnapshots.empty());
    EXPECT_TRUE(BacklogList.empty()) << "the choice's line goes with its snapshot";
    EXPECT_EQ(g_gameState.SnapshotId, id - 1);
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::SelectMenu));

    // The rebuilt choice is decided again.
    g_pMain->SetWait(WaitState::Run);
    RunWith(S::SelectMenu, {0, 0, 1, 0}, {}, 0);
    ASSERT_TRUE(AnswerChoiceMenu(0));
    ASSERT_EQ(RewindSnapshots.size(), 1u);
    EXPECT_EQ(RewindSnapshots.back().state->SnapshotId, id);
    ASSERT_EQ(BacklogList.size(), 1u);
    EXPECT_EQ(BacklogList.back().snapshotId, id);
}

// A snapshot taken while the script ran (a save point) is reached again by
// nothing: the back step keeps it. One taken at a wait is used up and its id
// given back. A jump to a snapshot's own count uses it up either way and
// gives the id back only for a wait.
TEST_F(RewindHistoryTest, OnlyASnapshotTakenAtAWaitGivesItsIdBack) {
    struct Case {
        WaitState wait;
        bool byJump;
        size_t left;
        int32_t id;
    };
    for (const Case c : {Case{WaitState::Run, false, 1, 1}, Case{WaitState::Click, false, 0, 0},
                         Case{WaitState::Run, true, 0, 1}, Case{WaitState::Click, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int32_t>(c.wait) << (c.byJump ? " jump" : " back"));
        ClearHistory();
        ClearBacklog();
        ClearGameState(g_gameState, 640, 480);
        g_pMain->SetWait(c.wait);
        g_pMain->RecordHistory(&g_gameState);
        g_gameState.GameVariables[4] = 7;
        ObjectImageCopies[1].assign(3, Pixel32{1});
        AddBacklogEntry("later", -1, -1, 1, 5);

        if (c.byJump) {
            g_pMain->BacklogJumpTarget = {1, 1};
            g_pMain->RewindToSnapshot();
        } else {
            ASSERT_TRUE(RestoreNewestSnapshot());
        }
        EXPECT_EQ(RewindSnapshots.size(), c.left);
        EXPECT_EQ(g_gameState.SnapshotId, c.id);
        EXPECT_EQ(g_gameState.GameVariables[4], 0) << "the play as it was at the snapshot";
        EXPECT_TRUE(ObjectImageCopies[1].empty());
        EXPECT_TRUE(BacklogList.empty());
    }
}

TEST_F(RewindHistoryTest, NothingToGoBackToLeavesThePlayAlone) {
    g_gameState.GameVariables[4] = 7;
    AddBacklogEntry("now", -1, -1, 3, 2);
    EXPECT_FALSE(RestoreNewestSnapshot());
    g_pMain->RecordHistory(&g_gameState);
    g_pMain->BacklogJumpTarget = {12, 1};
    g_pMain->RewindToSnapshot();
    EXPECT_EQ(g_gameState.GameVariables[4], 7);
    EXPECT_EQ(BacklogList.size(), 1u);
    EXPECT_EQ(RewindSnapshots.size(), 1u);
}

// The flows run from the mode machine: the jump once the scene is gone,
// then the result line and play again.
TEST_F(RewindHistoryTest, FlowsRunFromThePendingModeAndEndInPlay) {
    PlayToFirstMessage();
    const BacklogEntry hello = *EntryWithText("hello");
    RunOn();

    g_pMain->BacklogJumpTarget = {hello.snapshotId, hello.commandCounter};
    BeginPendingFlow(*g_pMain, PendingFlow::BacklogJump);
    EXPECT_EQ(g_pMain->Mode, SystemMode::FlowPending);
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::FlowPending) << "the flow waits for the scene's fade";
    EndFadeAndWindow();
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::FlowResult);
    EXPECT_EQ(FieldText(g_gameState.MessageText), "hello");
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::FlowResult) << "the result waits for the rebuild's fade in";
    EndFadeAndWindow();
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);

    // The back step from there: the choice's snapshot, taken at the choice's
    // wait, is used up.
    BeginPendingFlow(*g_pMain, PendingFlow::RewindNewest);
    EXPECT_EQ(g_pMain->CurrentSaveNumber, -97);
    EndFadeAndWindow();
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::FlowResult);
    EXPECT_TRUE(RewindSnapshots.empty());
    EXPECT_EQ(g_gameState.SnapshotId, 0);
    EndFadeAndWindow();
    g_pMain->UpdateMode();

    // With nothing left the back step plays on where it is.
    g_gameState.GameVariables[4] = 7;
    BeginPendingFlow(*g_pMain, PendingFlow::RewindNewest);
    EndFadeAndWindow();
    g_pMain->UpdateMode();
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
    EXPECT_EQ(g_gameState.GameVariables[4], 7);
}

TEST_F(RewindHistoryTest, TheResetCommandForgetsTheHistoryAndTheBacklog) {
    AddBacklogEntry("old", -1, -1, 1, 1);
    g_pMain->RecordHistory(&g_gameState);
    RunWith(S::ResetGame, {}, {}, 0);
    EXPECT_TRUE(RewindSnapshots.empty());
    EXPECT_TRUE(BacklogList.empty());
    EXPECT_EQ(g_pNewestReplayLog, nullptr);
}

}  // namespace
