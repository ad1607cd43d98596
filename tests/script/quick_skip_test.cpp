/*
 * Builds small scripts, runs them with QuickSkip and checks where the skip ended: which variables
 * were set, which wait was saved for play to resume in, and which number marks the reason. The
 * stops covered are a choice, an unread block, a QuickSkipStop command, a used-up budget and the
 * script's end. A script must be loaded before its read marks are set, and the marks before
 * QuickSkip runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/user_settings.h"
#include "script/command_dispatcher.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

// A choice stands in for every command that makes the player act.
int32_t OpenChoice(const CommandCall&) {
    g_pMain->SetWait(WaitState::SelectMenu);
    return 0;
}

class QuickSkipTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        saved_ = ReplaceCommandBody(static_cast<int32_t>(S::SelectMenu), &OpenChoice);
    }
    void TearDown() override {
        ReplaceCommandBody(static_cast<int32_t>(S::SelectMenu), saved_);
        g_settings[SettingId::QuickSkipStopsAtUnread] = 0;
        ScriptWorld::TearDown();
    }

    // Blocks 0 to 2 read, block 3 not; a page wait, a choice after it.
    void Load() {
        ScriptBuilder s;
        s.Bank(0).Block(0).Call(S::SetVariable, {{0}, {1}}).Block(1).Call(S::PageWait, {{500}, {0}});
        s.Block(2).Set(5, 55).Call(S::SetVariable, {{1}, {1}}).Block(3).Call(S::SelectMenu).Block(4).End();
        Write("m.bin", s);
        ASSERT_TRUE(g_pMain->LoadScriptFile("m.bin", 0));
        // Marks go by block number. Each Load sets these three again, so a test that wants one
        // unread must clear it afterwards.
        for (int b = 0; b < 3; ++b) Main().ReadMarks()[static_cast<size_t>(b)] = 1;
    }

    CommandBody saved_ = nullptr;
};

TEST_F(QuickSkipTest, RunsOverTheWaitsOfTheShowToTheFirstChoiceAndSavesItsWait) {
    Load();
    // Block 3 is unread, but with the setting off that does not stop the skip before the choice.
    g_pMain->QuickSkip();
    EXPECT_EQ(g_gameState.GameVariables[0], 1);
    EXPECT_EQ(g_gameState.GameVariables[1], 1) << "the page wait did not hold it";
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::SelectMenu));
    EXPECT_EQ(QuickSkipActive, 0);
    EXPECT_EQ(g_gameState.ScriptPosition.variables[5], 55) << "the registers are kept for the rebuild";
}

TEST_F(QuickSkipTest, StopsAtTheFirstUnreadLineWhenTheSettingAsks) {
    Load();
    g_settings[SettingId::QuickSkipStopsAtUnread] = 1;
    Main().ReadMarks()[2] = 0;
    g_pMain->QuickSkip();
    EXPECT_EQ(g_gameState.GameVariables[1], 1) << "the command of the unread block ran; the next did not";
    EXPECT_EQ(g_pMain->CurrentSaveNumber, -99);
    // With no message text the saved wait is an effect wait of 0 frames; with a text on the page,
    // as below, it is a click.
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Effect));
    EXPECT_EQ(g_pMain->EffectWait, 0);

    Load();
    Main().ReadMarks()[2] = 0;
    std::strcpy(g_gameState.MessageText, "a line on the page");
    g_pMain->QuickSkip();
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Click));
}

TEST_F(QuickSkipTest, QuickSkipStopEndsItAfterThatCommand) {
    ScriptBuilder s;
    // The variable after the stop must stay 0, and the saved Run state lets the script go on from
    // there.
    s.Bank(0).Call(S::QuickSkipStop, {s.Text("found")}).Call(S::SetVariable, {{0}, {1}}).End();
    Write("m.bin", s);
    ASSERT_TRUE(g_pMain->LoadScriptFile("m.bin", 0));
    g_pMain->QuickSkip();
    EXPECT_EQ(g_pMain->CurrentSaveNumber, -98);
    EXPECT_EQ(g_pMain->ResultText, "found");
    EXPECT_EQ(g_gameState.GameVariables[0], 0);
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Run));
}

TEST_F(QuickSkipTest, AScriptThatNeverStopsEndsTheSkipWhereTheBudgetRanOut) {
    ScriptBuilder s;
    // The label and the jump form an endless loop with no wait in it, so nothing but the budget
    // can end the skip.
    s.Bank(0).Op(ScriptOp::Label, 0x10001).Call(S::GetVariable, {{0}}).Op(ScriptOp::Jump, 0x10001).End();
    Write("m.bin", s);
    ASSERT_TRUE(g_pMain->LoadScriptFile("m.bin", 0));
    g_pMain->QuickSkip();
    EXPECT_EQ(QuickSkipActive, 0);
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Run)) << "play goes on from there";

    ScriptBuilder ends;
    ends.Bank(0).Call(S::SetVariable, {{0}, {3}}).End();
    Write("e.bin", ends);
    ASSERT_TRUE(g_pMain->LoadScriptFile("e.bin", 0));
    g_pMain->QuickSkip();
    // A script that reaches its end saves Idle, unlike the Run of one cut off midway.
    EXPECT_EQ(g_gameState.SavedWaitState, static_cast<int32_t>(WaitState::Idle));
}

}  // namespace
