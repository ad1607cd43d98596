// What an answered question does: every confirmed action on yes and on no,
// what it calls, the mode it leaves, the sound and the line it shows, and
// what a save, delete or exchange that fails on the disk leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "confirm_world.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "platform/fake/fake_message_pump.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/save_files.h"
#include "sysui/dialogs/check_window.h"
#include "text/backlog.h"

namespace {

using A = ConfirmAction;

class ConfirmResultTest : public ConfirmWorld {
protected:
    // The action answered: the window gone, the answer left.
    void Answer(ConfirmAction action, bool yes) {
        g_systemUi.ConfirmAction = action;
        g_systemUi.ConfirmedFlag = yes ? 1 : 0;
        main_.Mode = SystemMode::Confirming;
        TakeSounds();
        main_.UpdateMode();
    }
};

// Every action on yes and on no: the mode it leaves and the flow it starts.
TEST_F(ConfirmResultTest, EveryActionLeavesItsModeOnYesAndOnNo) {
    struct Row {
        const char* name;
        ConfirmAction action;
        int32_t menu;  // the menu open when it was asked
        SystemMode yes, no;
        std::optional<PendingFlow> flow;  // the flow yes starts
        bool menuClosed;                  // yes closes the menu
    };
    const auto FP = SystemMode::FlowPending;
    const auto MO = SystemMode::MenuOpen;
    const auto PL = SystemMode::Play;
    const Row rows[] = {
        {"save from the save bar", A::SaveInPlay, SystemMenu::SaveList, PL, PL, {}, false},
        {"load from the save bar", A::LoadInPlay, SystemMenu::LoadList, FP, PL, PendingFlow::LoadSlot, false},
        {"save from the list", A::SaveMenu, SystemMenu::SaveList, MO, MO, {}, false},
        {"load from the list", A::LoadMenu, SystemMenu::LoadList, FP, MO, PendingFlow::LoadSlot, true},
        {"exchange", A::Move, SystemMenu::SaveList, MO, MO, {}, false},
        {"delete", A::Delete, SystemMenu::SaveList, MO, MO, {}, false},
        {"restore the defaults", A::RestoreDefaults, SystemMenu::Config, MO, MO, {}, false},
        {"back step", A::PreviousChoice, SystemMenu::None, FP, PL, PendingFlow::RewindNewest, false},
        {"next choice", A::NextChoice, SystemMenu::None, FP, PL, PendingFlow::NextChoice, false},
        {"backlog jump", A::BacklogJump, SystemMenu::Backlog, FP, MO, PendingFlow::BacklogJump, true},
        {"return to the title", A::ReturnToTitle, SystemMenu::SaveList, FP, MO, PendingFlow::Restart, true},
        // Without an exit script the program ends where it stands.
        {"exit", A::Exit, SystemMenu::SaveList, SystemMode::Confirming, MO, {}, false},
    };
    for (const Row& row : rows) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.name << (yes ? " yes" : " no"));
            EmptySaveFolder();
            PutSave(3, "three");
            PutSave(5, "five");
            g_systemUi.SystemMenuType = row.menu;
            g_systemUi.SaveMoveSource = 5;
            g_pendingFlow = PendingFlow::LoadSlot;
            main_.SetWait(WaitState::Click);
            main_.CurrentSaveNumber = 3;
            Answer(row.action, yes);
            EXPECT_EQ(main_.Mode, yes ? row.yes : row.no);
            if (yes && row.flow) {
                EXPECT_EQ(g_pendingFlow, *row.flow);
                EXPECT_EQ(main_.Wait, WaitState::Idle) << "the script idles while the flow waits";
            } else {
                EXPECT_EQ(main_.Wait, WaitState::Click) << "the script's wait is left alone";
            }
            EXPECT_EQ(g_systemUi.SystemMenuType == SystemMenu::None, row.menu == SystemMenu::None || (yes && row.menuClosed));
            if (row.action == A::Move) {
                EXPECT_EQ(g_systemUi.SaveMoveSource, -1) << "the next pick starts afresh";
            }
        }
    }
    // The exit without an exit script ends the program.
    EXPECT_TRUE(pump_->PeekMessage());
    EXPECT_EQ(pump_->QuitCode(), 0);
}

// Nothing happens while the window is still there, even in the
// confirmation mode.
TEST_F(ConfirmResultTest, NothingRunsWhileTheWindowIsOpen) {
    ASSERT_TRUE(AskConfirmation(ConfirmKind::Delete, A::Delete));
    g_pObjectManager->CommitNew();
    PutSave(3, "three");
    main_.CurrentSaveNumber = 3;
    g_systemUi.ConfirmedFlag = 1;
    main_.UpdateMode();
    EXPECT_EQ(main_.Mode, SystemMode::Confirming);
    EXPECT_TRUE(Contents(3).has_value());
}

// A question switched off runs its action in the next mode update as if the
// player had said yes; the title's and the exit's voice plays all the same.
TEST_F(ConfirmResultTest, AQuestionSwitchedOffRunsItsActionInTheNextUpdate) {
    g_settings[100] = 0;
    PutSave(3, "three");
    main_.Mode = SystemMode::MenuOpen;
    main_.CurrentSaveNumber = 3;
    EXPECT_FALSE(AskConfirmation(ConfirmKind::Delete, A::Delete));
    EXPECT_TRUE(Contents(3).has_value()) << "not yet";
    TakeSounds();
    main_.UpdateMode();
    EXPECT_FALSE(Contents(3).has_value());
    EXPECT_EQ(TakeSounds(), Sound(5));
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);
}

// The saves: the file, the newest save and the save sound on success; on a
// disk that refuses, the fail sound, the newest save and the files as they
// were.
TEST_F(ConfirmResultTest, ASaveDeleteOrExchangeThatFailsLeavesTheSavesAsTheyWere) {
    // A save written.
    main_.CurrentSaveNumber = 2;
    Answer(A::SaveMenu, true);
    EXPECT_TRUE(Contents(2).has_value());
    EXPECT_EQ(g_userSettings.NewestSaveNumber, 2);
    EXPECT_EQ(TakeSounds(), Sound(5));
    EXPECT_EQ(InfoLine(), Result("3番にセーブしました"));

    // A save that cannot be written: a folder where its temporary file goes.
    std::filesystem::create_directories(folder_.Path() / "Save" / "Save008.dat.tmp");
    main_.CurrentSaveNumber = 7;
    Answer(A::SaveMenu, true);
    EXPECT_FALSE(Contents(7).has_value());
    EXPECT_EQ(g_userSettings.NewestSaveNumber, 2);
    EXPECT_EQ(TakeSounds(), Sound(3));
    EXPECT_EQ(InfoLine(), Refusal("8番にセーブできませんでした"));
    EXPECT_EQ(main_.Mode, SystemMode::MenuOpen);

    // An exchange: the newest save goes with its data.
    PutSave(5, "five");
    g_systemUi.SaveMoveSource = 2;
    main_.CurrentSaveNumber = 5;
    const std::string two = *Contents(2);
    Answer(A::Move, true);
    EXPECT_EQ(Contents(2), "five");
    EXPECT_EQ(Contents(5), two);
    EXPECT_EQ(g_userSettings.NewestSaveNumber, 5);
    EXPECT_EQ(TakeSounds(), Sound(5));
    EXPECT_EQ(InfoLine(), Prompt("移動（入れ替え）するデータを選択してください")) << "ready for the next pick";

    // An exchange the disk refuses: the swap file's place is taken.
    std::filesystem::create_directories(folder_.Path() / "Save" / "Save.tmp");
    g_systemUi.SaveMoveSource = 2;
    main_.CurrentSaveNumber = 5;
    Answer(A::Move, true);
    EXPECT_EQ(Contents(2), "five");
    EXPECT_EQ(Contents(5), two);
    EXPECT_EQ(g_userSettings.NewestSaveNumber, 5);
    EXPECT_EQ(TakeSounds(), Sound(3));
    EXPECT_EQ(InfoLine(), Refusal("6番のデータと入れ替えできませんでした")) << "the notice stays";
    EXPECT_EQ(g_systemUi.SaveMoveSource, -1);

    // A delete, and one that cannot remove the save.
    main_.CurrentSaveNumber = 5;
    Answer(A::Delete, true);
    EXPECT_FALSE(Contents(5).has_value());
    EXPECT_EQ(g_userSettings.NewestSaveNumber, -1) << "the newest save was the one deleted";
    EXPECT_EQ(TakeSounds(), Sound(5));
    g_userSettings.NewestSaveNumber = 9;
    std::filesystem::create_directories(SavePath(9));
    main_.CurrentSaveNumber = 9;
    Answer(A::Delete, true);
    EXPECT_TRUE(std::filesystem::exists(SavePath(9)));
    EXPECT_EQ(g_userSettings.NewestSaveNumber, 9);
    EXPECT_EQ(TakeSounds(), Sound(3));
    EXPECT_EQ(InfoLine(), Refusal("10番のデータを削除できませんでした"));
}

// The save bar's save returns to where the play was: auto mode after auto
// mode, play while a choice is open.
TEST_F(ConfirmResultTest, TheSaveBarsSaveReturnsToTheModeThePlayWasIn) {
    g_systemUi.AutoModeFlag = 1;
    main_.CurrentSaveNumber = 0;
    Answer(A::SaveInPlay, true);
    EXPECT_EQ(main_.Mode, SystemMode::Auto);
    Answer(A::LoadInPlay, false);
    EXPECT_EQ(main_.Mode, SystemMode::Auto);
    g_systemUi.AutoModeFlag = 0;
    g_systemUi.SkipModeFlag = 1;
    Answer(A::SaveInPlay, false);
    EXPECT_EQ(main_.Mode, SystemMode::Skip);
}

// A load confirmed from the save bar keeps the play so far as the newest
// auto-save (when the player's setting for loads asks for it), unless the
// system menu is off or the save is an auto-save.
TEST_F(ConfirmResultTest, ALoadFromTheSaveBarKeepsThePlayAsAnAutoSaveFirst) {
    g_settings[SettingId::AutoSaveTrigger + 1] = 1;
    for (const auto& [menuEnabled, number, autoSaved] :
         {std::tuple{1, 3, true}, std::tuple{0, 3, false}, std::tuple{1, 100, false}}) {
        SCOPED_TRACE(testing::Message() << menuEnabled << " " << number);
        EmptySaveFolder();
        g_gameState.SystemMenuEnabled = static_cast<uint8_t>(menuEnabled);
        main_.CurrentSaveNumber = number;
        Answer(A::LoadInPlay, true);
        EXPECT_EQ(Contents(kFirstAutoSave).has_value(), autoSaved);
    }
}

// Restoring the defaults puts every setting back, empties the mascot slots
// and marks the configuration changed.
TEST_F(ConfirmResultTest, RestoringTheDefaultsEmptiesTheMascotSlotsAndMarksAChange) {
    g_gameDef.DefaultSettings[SettingId::TextSpeed] = 20;
    g_settings[SettingId::TextSpeed] = 3;
    g_settings[SettingId::MascotChoice] = 2;
    g_settings[SettingId::ScreenMode] = 2;
    main_.ConfigChanged = 0;
    Answer(A::RestoreDefaults, false);
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 3);
    EXPECT_EQ(main_.ConfigChanged, 0);
    Answer(A::RestoreDefaults, true);
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 20);
    EXPECT_EQ(g_settings[SettingId::MascotChoice], -1);
    EXPECT_EQ(main_.ConfigChanged, 1);
}

// The line after a flow, by the code the flow left: the saves count from 1,
// the auto-saves from 1 in their ring, and a code of none shows nothing.
TEST_F(ConfirmResultTest, TheLineAfterAFlowNamesWhatHappened) {
    struct Row {
        int32_t code;
        const char* title;  // the save point's title
        Line line;
    };
    const Row rows[] = {
        {-97, "", Result("前の選択肢に戻りました")},
        {-97, "第二章の始まり", Result("第二章の始まり")},
        {-99, "", Result("未読文で停止しました")},
        {-98, "", Result("選択肢で止まりました")},
        {-100, "", Result("次の選択肢まで進みました")},
        {-96, "", Result("クイックジャンプしました")},
        {0, "", Result("1番をロードしました")},
        {4, "", Result("5番をロードしました")},
        {98, "", Result("99番をロードしました")},
        {99, "", Result("AUTO 1番をロードしました")},
        {100, "", Result("AUTO 2番をロードしました")},
        {118, "", Result("AUTO 20番をロードしました")},
        {119, "", Line{}},
        {-1, "", Line{}},
        {-101, "", Line{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        CloseInfoMessage();
        const std::string title = platform::Utf8ToCp932(row.title);
        std::snprintf(g_gameState.SavePointTitle, sizeof g_gameState.SavePointTitle, "%s", title.c_str());
        main_.ResultText = platform::Utf8ToCp932("選択肢で止まりました");
        main_.CurrentSaveNumber = row.code;
        main_.Mode = SystemMode::FlowResult;
        main_.UpdateMode();
        EXPECT_EQ(main_.Mode, SystemMode::Play);
        EXPECT_EQ(InfoLine(), row.line);
        EXPECT_EQ(g_gameState.SavePointTitle[0], row.code == -97 ? '\0' : title.c_str()[0])
            << "only the step back uses up the title";
    }
}

}  // namespace
