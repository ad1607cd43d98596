#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/user_vectors.h"
#include "platform/message_pump.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "scene/object_manager.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/script_command.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"
#include "text/text_globals.h"
#include "text/text_kind.h"

namespace {

// The texts of every message the sample game's script showed, and how many
// click waits it reached.
std::vector<std::string> g_messages;
int g_clickWaits = 0;

int32_t RecordMessage(const CommandCall& call) {
    g_messages.push_back(platform::Cp932ToUtf8(call.s[3]));
    return 0;
}

// A click wait lasts while a page of text is shown: an empty one here.
int32_t WaitForClick(const CommandCall&) {
    ++g_clickWaits;
    g_pMain->SetWait(WaitState::Click);
    if (!g_messageHandles.text) {
        g_messageHandles.text = g_pObjectManager->Add(
            new CString(TextKind::Message, "", 0, 0, 100, Pixel32{0xFFFFFFFF}, -1, nullptr));
    }
    return 0;
}

// The sample game's timed page waits pass at once here: these tests follow
// its click waits.
int32_t NoWait(const CommandCall&) { return 0; }

class MainScriptFlowTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_messages.clear();
        g_clickWaits = 0;
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
    }

    void TearDown() override {
        for (const auto& [id, body] : saved_) ReplaceCommandBody(id, body);
        delete g_pMain;
        g_pMain = nullptr;
        ResetTextGlobals();
    }

    void Watch(ScriptCommand id, CommandBody body) {
        const int32_t n = static_cast<int32_t>(id);
        saved_.push_back({n, ReplaceCommandBody(n, body)});
    }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    std::vector<std::pair<int32_t, CommandBody>> saved_;
};

TEST_F(MainScriptFlowTest, TheStartEntersTheStartScriptAndRuns) {
    EXPECT_EQ(FieldText(g_gameState.CurrentScriptName), "main.bin");
    EXPECT_EQ(g_gameState.CurrentBank, g_gameDef.ScriptEntries[0].Label);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
}

TEST_F(MainScriptFlowTest, TheScriptRunsUntilACommandWaitsAndGoesOnWhenTheWaitEnds) {
    Watch(ScriptCommand::MessageName, &RecordMessage);
    Watch(ScriptCommand::ClickWait, &WaitForClick);
    Watch(ScriptCommand::PageWait, &NoWait);
    Watch(ScriptCommand::PlayMovie, &NoWait);
    // The opening object scene waits for its figures before the first page.
    Watch(ScriptCommand::WaitFadeObject, &NoWait);
    Watch(ScriptCommand::WaitMoveObject, &NoWait);
    Watch(ScriptCommand::WaitObject, &NoWait);

    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    EXPECT_EQ(g_messages, std::vector<std::string>{"ようこそ。vemra のサンプルゲームです。"});

    // Still waiting: nothing runs.
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_clickWaits, 1);

    g_pMain->SetWait(WaitState::Run);
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_clickWaits, 2);
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], "@vHeroine01はじめまして。この顔と名前が、いま話している人のしるしです。");
}

TEST_F(MainScriptFlowTest, AtTheEndTheScriptIdlesOrRestartsWithoutHoldingTheFrame) {
    Watch(ScriptCommand::PageWait, &NoWait);
    // The opening object scene waits for its figures, the second visit's
    // stage for its transitions, characters and effects; the end is what
    // this test looks at.
    Watch(ScriptCommand::WaitFadeObject, &NoWait);
    Watch(ScriptCommand::WaitObject, &NoWait);
    for (const ScriptCommand waits : {ScriptCommand::FadeOut, ScriptCommand::FadeIn, ScriptCommand::CrossFade,
                                      ScriptCommand::RuleOut, ScriptCommand::RuleIn, ScriptCommand::ChangeStandSimple,
                                      ScriptCommand::TintScreen, ScriptCommand::ShakeScreen}) {
        Watch(waits, &NoWait);
    }
    Watch(ScriptCommand::PlayMovie, &NoWait);
    // The guide's questions after the movie take their first answers here.
    Watch(ScriptCommand::SelectMenu, &NoWait);
    Watch(ScriptCommand::SelectObject, &NoWait);
    Watch(ScriptCommand::MessageName, &RecordMessage);
    Watch(ScriptCommand::ClickWait, &NoWait);
    EXPECT_FALSE(platform::GetMessagePump().PeekMessage());
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
    // After the closing movie the game's last line, and then the game ends
    // itself (it has no title menu to go back to).
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back(), "おしまい");
    EXPECT_TRUE(platform::GetMessagePump().PeekMessage()) << "the program is asked to end";
    EXPECT_EQ(platform::GetMessagePump().QuitCode(), 0);

    // A game that restarts at the end runs its start entry again, once per
    // pass: a script that comes to its end again without waiting goes on in
    // the next pass instead of looping inside this one.
    g_gameDef.RestartAtScriptEnd = 1;
    ASSERT_TRUE(g_pMain->LoadScriptFile("main", 0));
    g_pMain->SetWait(WaitState::Run);
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_EQ(FieldText(g_gameState.CurrentScriptName), "main.bin");
    g_gameDef.RestartAtScriptEnd = 0;
}

TEST_F(MainScriptFlowTest, TheSampleGamesTourReadsItsTableCountsFramesAndKeepsAFlag) {
    // The first visit's tour, before the first click wait: the price of row
    // 1, a call object counting the frames of a half-second page wait, and
    // the flags kept for later plays.
    Watch(ScriptCommand::MessageName, &RecordMessage);
    Watch(ScriptCommand::ClickWait, &WaitForClick);
    for (int frame = 0; frame < 300 && g_clickWaits < 1; ++frame) g_pMain->Update();
    ASSERT_EQ(g_clickWaits, 1);
    EXPECT_EQ(g_gameState.GameVariables[0], 1);
    EXPECT_EQ(g_gameState.GameVariables[1], 120);
    EXPECT_EQ(g_userVectors.SystemFlags[0], 1);
    EXPECT_EQ(g_userVectors.SystemFlags[1], 1);
    // The object lived through the wait's 30 frames, give or take the frame
    // of its creation and of its deletion.
    EXPECT_GE(g_gameState.GameVariables[3], 28) << g_gameState.GameVariables[2];
    EXPECT_LE(g_gameState.GameVariables[3], 31);
    EXPECT_EQ(g_gameState.CallDepth, -1) << "the tour returned";
    EXPECT_EQ(g_gameState.CallObjects[0].UpdateBank, kFreeRecord);
}

TEST_F(MainScriptFlowTest, AMissingFileOrBankIsRefused) {
    g_gameState.CurrentBank = 0;
    EXPECT_FALSE(g_pMain->LoadScriptFile("no-such-script", 0));
    EXPECT_FALSE(g_pMain->LoadScriptFile("main.vss", 70));  // the extension becomes "bin"; no bank 70
    EXPECT_EQ(g_gameState.CurrentBank, 0);
    EXPECT_TRUE(g_pMain->JumpToBank(0));
    EXPECT_FALSE(g_pMain->JumpToBank(70));
}

}  // namespace
