// Command 94, MessageBox: with a1 set the system's own box, which holds the
// game and leaves no wait; with a1 = 0 the game's box over the scene, which
// waits for the player's click once it has faded in.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "command_call.h"
#include "message_world.h"
#include "sysui/dialogs/message_box.h"
#include "sysui/system_ui_state.h"
#include "text/string_object.h"

namespace {

using S = ScriptCommand;

class MessageBoxCommandTest : public MessageWorld {
protected:
    void SetUp() override {
        MessageWorld::SetUp();
        g_systemUi = SystemUiState{};
        g_settings[SettingId::MenuFadeSpeed] = 16;  // the box fades in over 8 frames
    }
    void TearDown() override {
        g_systemUi = SystemUiState{};
        MessageWorld::TearDown();
    }

    CMessageBox* Box() { return static_cast<CMessageBox*>(g_systemUi.PromptBoxHandle.Get()); }
    static constexpr int kFadeFrames = 8;
};

// Every odd argument: a set a1 shows the system's box with the text and
// leaves the script running; a1 = 0 shows the game's box with the text and
// waits, and neither a click while the box fades in nor the frames after
// end the wait; a click once it is shown closes it and the script goes on.
TEST_F(MessageBoxCommandTest, EveryArgumentShowsItsBoxAndOnlyTheGamesBoxWaitsForAClick) {
    const std::vector<std::string> texts = {"", std::string(2000, 'x'), std::string(1, '\x82'), "..\\",
                                            "@n@@@", Sjis("はい@nいいえ")};
    for (const int32_t a0 : kOddIntegers) {
        for (const int32_t a1 : kOddIntegers) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(testing::Message() << "a0 " << a0 << " a1 " << a1 << " text of " << text.size());
                boxes_->shown.clear();
                g_pMain->SetWait(WaitState::Run);
                CallBody(S::MessageBox, {a0, a1}, {text});
                g_pObjectManager->CommitNew();
                if (a1 != 0) {
                    ASSERT_EQ(boxes_->shown.size(), 1u) << "the system's box, modal";
                    EXPECT_EQ(boxes_->shown[0].text, text);
                    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
                    EXPECT_FALSE(Box());
                    continue;
                }
                EXPECT_TRUE(boxes_->shown.empty());
                ASSERT_TRUE(Box());
                ASSERT_TRUE(Box()->Text());
                EXPECT_EQ(static_cast<CString*>(Box()->Text())->GetLayout().text, text);
                EXPECT_EQ(g_pMain->Wait, WaitState::MessageBox);
                Click();
                EXPECT_EQ(g_pMain->Wait, WaitState::MessageBox) << "a click while it fades in is no answer";
                for (int i = 0; i < kFadeFrames + 2; ++i) Frame();
                EXPECT_EQ(Box()->state, 2);
                EXPECT_EQ(g_pMain->Wait, WaitState::MessageBox) << "it waits for the click";
                const CObjectHandle box(Box());
                Click();
                EXPECT_NE(g_pMain->Wait, WaitState::MessageBox);
                EXPECT_FALSE(Box()) << "the handle is let go";
                for (int i = 0; i < kFadeFrames + 2 && box; ++i) Frame();
                EXPECT_FALSE(box) << "the box faded out and went, with its text";
            }
        }
    }
}

// Quick skip records nothing and shows nothing; a box that a load did not
// bring back holds nothing up.
TEST_F(MessageBoxCommandTest, QuickSkipShowsNoBoxAndAWaitWithoutABoxEnds) {
    QuickSkipActive = 1;
    g_pMain->SetWait(WaitState::Run);
    CallBody(S::MessageBox, {0, 0}, {"skipped"});
    CallBody(S::MessageBox, {0, 1}, {"skipped"});
    QuickSkipActive = 0;
    EXPECT_FALSE(Box());
    EXPECT_TRUE(boxes_->shown.empty());
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);

    g_pMain->SetWait(WaitState::MessageBox);
    Frame();
    EXPECT_NE(g_pMain->Wait, WaitState::MessageBox);
}

}  // namespace
