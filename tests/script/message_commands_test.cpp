// The message commands and the page on screen: named messages typing out and
// advancing on a click, by auto mode's delay and by skip pacing; the backlog
// records; the fixed text fields; the choice commands and their menu.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "choice_player.h"
#include "command_call.h"
#include "message_world.h"
#include "script/command_dispatcher.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/text_encoding.h"
#include "script/choice_history.h"
#include "script/field_text.h"
#include "script/replay_log.h"
#include "script_world.h"
#include "core/system_button_table.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/backlog.h"
#include "text/backlog_entry_button.h"
#include "text/backlog_manager.h"
#include "text/glyph_cache.h"
#include "text/message_display.h"
#include "text/string_object.h"
#include "core/text_size_table.h"

namespace {

using S = ScriptCommand;

using MessageCommandsTest = MessageWorld;

template <size_t N>
bool Terminated(const char (&field)[N]) {
    return FieldText(field).size() < N;
}

// Every command of the family with every odd argument a script could pass:
// each does what it should or nothing, and none crashes, hangs, overruns a
// field or reads out of bounds (the sanitizer build runs this too).
TEST_F(MessageCommandsTest, EveryMessageCommandSurvivesOddArguments) {
    // Event 0 has a balloon, with a cast that runs out of the character
    // table.
    EventTable.assign(1, EventDef{});
    EventTable[0].texts = {"t", "u", "v"};
    EventTable[0].characters = {0, 1, 99, -1, -1, -1, -1, -1};
    EventInfoTable.assign(1, EventInfoDef{"cast", 255, 0, 0});
    CharacterTable.assign(2, CharacterDef{"n"});
    g_gameDef.EventInfoWidth = 200;
    ForEachOddArgument({68, 69, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94},
                       [this](int32_t id, int32_t v, const std::string& t) {
        // With and without a window and a page, in and out of quick skip.
        if (v == 0) Do(S::ShowMessageWindow, {0});
        if (v == 0 || v == 99999) Do(S::MessageName, {0, 0}, {"", "", "n", "a"});
        g_pObjectManager->CommitNew();
        g_pMain->SetWait(WaitState::Run);
        QuickSkipActive = v == -1 ? 1 : 0;
        for (const uint32_t mask : {0u, 0x1FFFu, 1u, 2u, 0xCu}) {
            RunWith(static_cast<S>(id), std::vector<int32_t>(13, v), std::vector<std::string>(13, t), mask);
            g_pObjectManager->CommitNew();
            Frame();
        }
        QuickSkipActive = 0;
        EXPECT_TRUE(Terminated(g_gameState.MessageText));
        EXPECT_TRUE(Terminated(g_gameState.SpeakerName));
        EXPECT_TRUE(Terminated(g_gameState.SelectTitle));
        for (const auto& s : g_gameState.SelectTexts) EXPECT_TRUE(Terminated(s));
        EXPECT_LE(BacklogList.size(), 200u);
        for (const BacklogEntry& e : BacklogList) EXPECT_TRUE(Terminated(e.text));
        ClearBacklog();
        Do(S::HideMessageWindow);
        Frame();
    });
    EventTable.clear();
    EventInfoTable.clear();
    CharacterTable.clear();
}

TEST_F(MessageCommandsTest, ANamedMessageTypesOutAndAClickCompletesThenEndsThePage) {
    OpenWindowAndSay(0, "Ann", Sjis("あああ"));
    ASSERT_TRUE(Page());
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    EXPECT_EQ(Page()->state, 0) << "typing";
    ASSERT_TRUE(g_messageHandles.nameText);
    EXPECT_EQ(static_cast<CString*>(g_messageHandles.nameText.Get())->GetLayout().text, "[Ann]");
    EXPECT_TRUE(g_messageHandles.nameWindow);
    EXPECT_EQ(FieldText(g_gameState.SpeakerName), "Ann");

    // The first click completes the typing; the page stays.
    Frame();
    Click();
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->state, 2);
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);

    // Without input the page waits; the next click ends it and the script
    // runs on.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    Click();
    EXPECT_FALSE(Page());
    EXPECT_FALSE(g_messageHandles.nameText);
    EXPECT_NE(g_pMain->Wait, WaitState::Click);
    EXPECT_EQ(FieldText(g_gameState.MessageText), "");
}

TEST_F(MessageCommandsTest, ANameTextStaysForTheNextPageOnlyWhenItIsTheBareName) {
    // A kept page ("@e") leaves its name up; the next page of the same
    // speaker keeps that name text only when its whole text is the bare name,
    // so a decorated name is made again.
    struct Row {
        std::array<std::string, 2> decoration;
        bool kept;
    } rows[] = {{{"[", "]"}, false}, {{"", ""}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.decoration[0]);
        g_gameDef.NameDecoration = row.decoration;
        OpenWindowAndSay(0, "Ann", Sjis("あ@e"));
        EXPECT_LE(FramesUntilRun(50), 10);
        CObjectHandle before(g_messageHandles.nameText.Get());
        ASSERT_TRUE(before);
        Do(S::MessageName, {0, -1}, {"", "", "Ann", Sjis("い")});
        g_pObjectManager->CommitNew();
        ASSERT_TRUE(g_messageHandles.nameText);
        EXPECT_EQ(g_messageHandles.nameText.Get() == before.Get(), row.kept);
        EXPECT_EQ(static_cast<CString*>(g_messageHandles.nameText.Get())->GetLayout().text,
                  row.decoration[0] + "Ann" + row.decoration[1]);
        if (!row.kept) {
            EXPECT_EQ(before->state, 6) << "the old one fades out";
        }
        Click();
        Click();
        Frame();
    }
}

TEST_F(MessageCommandsTest, TheClickThatHidesTheWindowsDoesNotAlsoAdvanceThePage) {
    OpenWindowAndSay(-1, "", Sjis("ああ"));
    Settle();
    // The player's hide comes before the message logic in the frame.
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    HideGameWindows();
    EXPECT_EQ(g_inputState.clearInputRequest, 1);
    Frame();
    EXPECT_TRUE(Page());
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    // Once the input is read again, a click goes on as ever.
    g_inputState.clearInputRequest = 0;
    ShowGameWindows();
    Click();
    EXPECT_FALSE(Page());
}

TEST_F(MessageCommandsTest, AutoModeAdvancesAfterItsDelayOnceTheTextIsComplete) {
    struct Case {
        int32_t speed;
        int glyphs;
        int frames;  // (32 - speed) x (glyph bytes + 100) / 20 + 1
    } cases[] = {{32, 3, 1}, {0, 40, 32 * 180 / 20 + 1}, {16, 10, 16 * 120 / 20 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        g_settings[SettingId::AutoSpeed] = c.speed;
        g_pMain->Mode = SystemMode::Auto;
        std::string text;
        for (int i = 0; i < c.glyphs; ++i) text += Sjis("あ");
        OpenWindowAndSay(-1, "", text);
        Settle();
        EXPECT_EQ(AutoDelayFrames(), c.frames);
        EXPECT_EQ(FramesUntilRun(1000), c.frames);
        EXPECT_FALSE(Page());
    }
}

TEST_F(MessageCommandsTest, SkipPacingAdvancesEveryNineMinusLevelFramesAndFastForwardEveryFrame) {
    for (const auto& [level, frames] : {std::pair{1, 8}, {4, 5}, {8, 1}, {9, 1}}) {
        SCOPED_TRACE(level);
        g_pMain->SkipPacing = 0;
        SkipLevel = level;
        OpenWindowAndSay(-1, "", Sjis("あああ"));
        EXPECT_EQ(Page()->state, 2) << "skipping shows the text at once";
        EXPECT_EQ(FramesUntilRun(100), frames);
        SkipLevel = 0;
    }
}

TEST_F(MessageCommandsTest, AKeptPageAdvancesWhenCompleteAndAVoiceMarkWithoutVoiceWaitsForAClick) {
    OpenWindowAndSay(-1, "", Sjis("ああ@e"));
    EXPECT_EQ(g_pMain->Wait, WaitState::ClickKeep);
    EXPECT_LE(FramesUntilRun(50), 10);
    EXPECT_TRUE(Page()) << "the text stays on screen";

    // No voice plays: the mark is a click wait in the page; the click goes
    // on with the text after it, and the page then waits as before.
    Do(S::MessageName, {-1, -1}, {"", "", "", Sjis("あ@t0100あ")});
    g_pObjectManager->CommitNew();
    EXPECT_EQ(g_pMain->Wait, WaitState::ClickInline);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(g_pMain->Wait, WaitState::ClickInline) << "nothing goes on by itself";
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 1u);
    Click();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 2u);
}

TEST_F(MessageCommandsTest, TheBacklogRecordsNamesAppendsAndDropsTheOldestBeyondItsLimit) {
    // Before any record, an appended text goes nowhere.
    Do(S::Message, {}, {"lost"});
    EXPECT_TRUE(BacklogList.empty());
    EXPECT_EQ(FieldText(g_gameState.MessageText), "lost") << "the page's text takes it";

    QuickSkipActive = 1;
    g_gameState.SnapshotId = 7;
    g_gameState.CommandCounter = 3;
    Do(S::MessageName, {2, 5}, {"", "", "Bo", "hi"});
    ASSERT_EQ(BacklogList.size(), 1u);
    EXPECT_EQ(FieldText(BacklogList.back().text), "<Bo>@nhi");
    EXPECT_EQ(BacklogList.back().character, 2);
    EXPECT_EQ(BacklogList.back().picture, 5);
    EXPECT_EQ(BacklogList.back().snapshotId, 7);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "quick skip shows nothing and waits for nothing";

    g_gameState.CommandCounter = 9;
    Do(S::Message, {}, {" there"});
    EXPECT_EQ(FieldText(BacklogList.back().text), "<Bo>@nhi there");
    EXPECT_EQ(BacklogList.back().commandCounter, g_gameState.CommandCounter) << "the place moved on";

    // A narrator's line is the bare text; with the face hidden no picture,
    // with the cancel label armed no place to jump back to; an empty text
    // makes no record.
    g_gameState.FaceHidden = 1;
    g_gameState.CancelLabelActive = 1;
    Do(S::MessageName, {-1, 4}, {"", "", "", "plain"});
    EXPECT_EQ(FieldText(BacklogList.back().text), "plain");
    EXPECT_EQ(BacklogList.back().picture, -1);
    EXPECT_EQ(BacklogList.back().snapshotId, -1);
    Do(S::MessageName, {-1, -1}, {"", "", "", ""});
    EXPECT_EQ(BacklogList.size(), 2u);
    g_gameState.FaceHidden = 0;
    g_gameState.CancelLabelActive = 0;

    ClearBacklog();
    for (int i = 1; i <= 201; ++i) Do(S::MessageName, {-1, -1}, {"", "", "", "#" + std::to_string(i)});
    ASSERT_EQ(BacklogList.size(), 200u);
    EXPECT_EQ(FieldText(BacklogList.front().text), "#2");
    EXPECT_EQ(FieldText(BacklogList.back().text), "#201");
}

TEST_F(MessageCommandsTest, AppendedTextIsCutAtTheFieldsEndNeverOverIt) {
    QuickSkipActive = 1;
    Do(S::MessageName, {-1, -1}, {"", "", std::string(100, 'n'), std::string(1000, 'a')});
    EXPECT_EQ(FieldText(g_gameState.SpeakerName).size(), 63u);
    // A double-byte character that does not fit whole is left out whole.
    Do(S::Message, {}, {std::string(22, 'b') + Sjis("あ") + std::string(50, 'c')});
    EXPECT_EQ(FieldText(g_gameState.MessageText), std::string(1000, 'a') + std::string(22, 'b'));
    const std::string_view backlog = FieldText(BacklogList.back().text);
    EXPECT_EQ(backlog.size(), 1023u);
    EXPECT_EQ(FieldText(g_gameState.MessageText).size(), 1022u);
    Do(S::Message, {}, {"more"});
    EXPECT_EQ(FieldText(BacklogList.back().text).size(), 1023u);
}

TEST_F(MessageCommandsTest, MessageWaitsOnlyWithAPageOnScreenAndContinuesIt) {
    Do(S::Message, {}, {"x"});
    EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "no page: the script goes on";

    OpenWindowAndSay(-1, "", Sjis("ああ"));
    Settle();
    Do(S::Message, {}, {Sjis("あ")});
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 3u);
    EXPECT_EQ(Page()->state, 0) << "the appended text types on";
}

// The choice commands record their state and open the menu; the script
// waits until the player answers, and the answer is in register A when it
// goes on. The same answers asked again reuse the open menu.
TEST_F(MessageCommandsTest, AChoiceMenuOpensWaitsForTheAnswerAndGivesItToTheScript) {
    Do(S::SetSelectText, {0, 0, 1}, {"", "go"});
    Do(S::SetSelectText, {1}, {"", "stay"});
    Do(S::SetSelectText, {2}, {"", "wait"});
    Do(S::SetSelectText, {16}, {"", "outside"});
    EXPECT_EQ(g_gameState.SelectTextFlags[0], 1);
    EXPECT_EQ(FieldText(g_gameState.SelectTexts[1]), "stay");

    g_pMain->Mode = SystemMode::Auto;
    EXPECT_EQ(Do(S::SelectMenu, {1, 1, 1, 0}), 0);
    EXPECT_EQ(g_gameState.SelectState.InitialChoice, 1);
    EXPECT_EQ(g_gameState.SelectState.TimeOut, 0);
    EXPECT_EQ(g_gameState.SelectCancelFlag, 1);
    EXPECT_EQ(g_pMain->Wait, WaitState::SelectMenu);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play) << "the player answers in the play";
    CObject* menu = g_systemUi.SelectMenuManagerHandle.Get();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(IsChoiceOpen());
    EXPECT_TRUE(BacklogList.empty()) << "nothing is answered yet";

    Do(S::SelectMenu, {2, 0, 1, 0});
    EXPECT_EQ(g_systemUi.SelectMenuManagerHandle.Get(), menu) << "the same answers: the same menu";
    Do(S::SetSelectText, {1}, {"", "leave"});
    Do(S::SelectMenu, {2, 0, 1, 0});
    EXPECT_NE(g_systemUi.SelectMenuManagerHandle.Get(), menu) << "other answers: a new menu";

    ASSERT_TRUE(AnswerChoiceMenu(2));
    ASSERT_EQ(BacklogList.size(), 1u);
    EXPECT_EQ(FieldText(BacklogList.back().text), Sjis("【選択肢】@n　go@n　leave@n＞wait@n"));
    EXPECT_EQ(BacklogList.back().character, -1);
    EXPECT_EQ(g_pMain->MainScript->RegA(), 2);
    EXPECT_EQ(IsChoiceTaken(2), 1) << "the read marks keep it";
    EXPECT_EQ(FramesUntilRun(200) < 200, true) << "the wait ends once the menu has gone";
    EXPECT_EQ(FieldText(g_gameState.SelectTexts[0]), "") << "the choice is over";

    // A rewind's replay hands back the logged choice and opens nothing.
    std::vector<int32_t> log{1};
    g_pNewestReplayLog = &log;
    ReplayingValues = 1;
    g_pMain->ReplayIndex = 0;
    g_pMain->SetWait(WaitState::Run);
    EXPECT_EQ(Do(S::SelectObject, {0, 3, 0, 0, 0, 0}, {"t"}), 1);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_FALSE(g_systemUi.SelectButtonManagerHandle);
    ReplayingValues = 0;
    g_pNewestReplayLog = nullptr;

    EXPECT_EQ(Do(S::DecideSelect, {5}), 0) << "no object choice is open";
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
}

TEST_F(MessageCommandsTest, BoxesSpeedAndLayout) {
    g_pMain->SetWait(WaitState::Run);
    Do(S::MessageBox, {0, 1}, {"note"});
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    ASSERT_EQ(boxes_->shown.size(), 1u);
    EXPECT_EQ(boxes_->shown[0].text, "note");
    Do(S::MessageBox, {0, 0}, {"prompt"});
    EXPECT_EQ(g_pMain->Wait, WaitState::MessageBox);

    for (const auto& [fade, speed] : {std::pair{32, 1}, {16, 26}, {40, 1}, {0, 53}}) {
        g_settings[SettingId::WindowFadeSpeed] = fade;
        EXPECT_EQ(Do(S::GetMessageSpeed), speed) << fade;
    }

    Do(S::SetMessageLayout, {5, 6, -1});
    EXPECT_EQ(g_gameState.MessageLayout.Width, -1);
    Do(S::MessageName, {-1, -1}, {"", "", "", Sjis("あ")});
    ASSERT_TRUE(Page()) << "without a window the text stands centred on the screen";
    EXPECT_EQ(Page()->x, (g_gameDef.ScreenWidth - 400) / 2);
}

// The backlog screen stands its entries from the bottom of the screen up,
// newest first; a record with a picture is at least as tall as the face
// picture, and it and a voiced record get a voice button; scrolling moves
// every button; a record that cannot be jumped to does not jump.
TEST_F(MessageCommandsTest, TheBacklogScreenStacksEntriesFromTheBottomAndScrollsThem) {
    g_gameDef.BacklogLayout = {};
    g_gameDef.BacklogLayout[10] = 0;   // pictures shown
    g_gameDef.BacklogLayout[17] = 100; // entry x
    g_gameDef.BacklogLayout[19] = 5;   // margin
    g_faceImageHeight = 90;
    g_gameDef.ScreenHeight = 480;
    AddBacklogEntry("one", 0, -1, 4, 1);
    AddBacklogEntry("two@vv001", 0, -1, 5, 1);
    AddBacklogEntry("three", 1, 2, -1, 1);
    for (int i = 0; i < 20; ++i) AddBacklogEntry("filler", -1, -1, 6, 1);
    const std::vector<SystemButtonDef> table = SystemButtonTable;
    SystemButtonTable.assign(SystemButtonId::FixedCount, SystemButtonDef{});
    ResetSystemButtonRegistry();
    OpenBacklogScreen();
    g_pObjectManager->CommitNew();
    auto* screen = static_cast<CBackLogManager*>(BackLogManagerHandle.Get());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Entries().size(), 23u);
    int32_t bottom = 480;
    for (const CObjectHandle& h : screen->Entries()) {
        const CObject* e = h.Get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->y + e->height, bottom) << "each entry stands on the one below";
        bottom = e->y;
    }
    const CObject* three = screen->Entries()[20].Get();
    EXPECT_EQ(three->height, 90 + 2 * 5) << "the face picture's height with the margins";
    EXPECT_EQ(screen->Entries()[0].Get()->height, 20 + 2 * 5) << "one line of text";
    EXPECT_EQ(screen->VoiceButtons().size(), 2u) << "the record with a picture and the voiced one";
    EXPECT_EQ(screen->ContentHeight(), 480 - bottom);
    ASSERT_GT(screen->ContentHeight(), 480);
    EXPECT_EQ(screen->ScrollPosition(), screen->ContentHeight() - 480) << "the newest at the bottom";

    screen->ScrollTo(0);
    EXPECT_EQ(screen->Entries().back().Get()->y, 0) << "position 0 shows the oldest entry's top";
    screen->ScrollTo(-50);
    EXPECT_EQ(screen->ScrollPosition(), 0);

    // A record's jump is its button's command; the entries took the numbers
    // after the button table's.
    ASSERT_GE(screen->Entries()[20].Get()->GetNumber(), SystemButtonId::FixedCount);
    g_pMain->BacklogJumpTarget = {};
    g_pMain->ExecuteSystemCommand(screen->Entries()[20].Get()->GetNumber());
    EXPECT_EQ(g_pMain->BacklogJumpTarget.snapshotId, -1) << "a record made under the cancel label stays put";
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
    g_pMain->ExecuteSystemCommand(screen->Entries()[21].Get()->GetNumber());
    EXPECT_EQ(g_pMain->BacklogJumpTarget.snapshotId, 5);

    const CObjectHandle watched = BackLogManagerHandle;
    const CObjectHandle entry = screen->Entries()[0];
    CloseBacklogScreen();
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(watched) << "the screen goes once its entries are gone";
    EXPECT_FALSE(entry);
    SystemButtonTable = table;
    ResetSystemButtonRegistry();
}

}  // namespace
