/*
 * Runs script commands one by one against the engine's global state and checks what they leave
 * there: return values, waits, flags, tables, files and calls to the desktop. A wait has two
 * stages: a command or SetWait puts the main script into it, and UpdateWaitState later decides
 * whether it ends. Random, GetDateTime and GetSystemFlag share the log behind g_pNewestReplayLog,
 * which is filled in normal play and read back while ReplayingValues is 1. QuickSkipActive and
 * SkipLevel also change how commands and waits behave, so they have to be set before the step they
 * influence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/player_settings.h"
#include "core/random_seed.h"
#include "core/user_settings.h"
#include "platform/fake/fake_desktop_opener.h"
#include "platform/fake/fake_message_pump.h"
#include "script/choice_history.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/outside_targets.h"
#include "script/script_callback.h"
#include "command_call.h"
#include "script_world.h"
#include "sysui/system_ui.h"
#include "text/message_display.h"
#include "text/message_handles.h"

namespace {

using S = ScriptCommand;

class ScriptCommandsTest : public ScriptWorld {
protected:
    // Both fakes last as long as one test. What Execute and SetWallPaper hand to the desktop is
    // recorded in opener_->calls and never opened, and messages can be looked for in pump_ without
    // a real window.
    platform::ScopedFakeDesktopOpener opener_;
    platform::ScopedFakeMessagePump pump_;
};

// Every command of the family, with every odd argument a script could pass:
// each does what it should or nothing, and none crashes, hangs or reads out
// of bounds (the sanitizer build runs this too).
TEST_F(ScriptCommandsTest, EveryCommandSurvivesOddArguments) {
    const auto ids = {1,  2,  4,  5,  7,  8,  9,  10, 12, 13, 14, 15, 16, 17, 30, 31, 32, 33, 34, 35, 36, 37,
                      45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
                      67, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 96, 97, 98, 99, 100, 101, 102, 103, 104,
                      370, 371, 372};
    // The plain numbers become commands by the cast to S below, so a new command is covered only
    // once its number is added to the list.
    ForEachOddArgument(ids, [](int32_t id, int32_t v, const std::string& t) {
        if (id == 62) g_gameState.CallDepth = v;  // as a damaged save may hold it
        // Commands can leave a wait behind, so each id and value pair starts again from Run.
        g_pMain->SetWait(WaitState::Run);
        // The value -1 doubles as the case for quick skip, in which commands such as PageWait take
        // another path.
        QuickSkipActive = v == -1 ? 1 : 0;
        // Integers only, texts only, and a text in the first or the second
        // place among integers.
        for (const uint32_t mask : {0u, 0x1FFFu, 1u, 2u}) {
            // Bit n of the mask makes argument n a text, so 0x1FFF, thirteen ones, turns all 13
            // places into texts, while 1 and 2 pick the first and the second.
            RunWith(static_cast<S>(id), std::vector<int32_t>(13, v), std::vector<std::string>(13, t), mask);
            // -1 is the empty call stack and kCallStackDepth - 1 its last frame, so whatever depth
            // was stored above must be back in this range after any command.
            EXPECT_GE(g_gameState.CallDepth, -1);
            EXPECT_LT(g_gameState.CallDepth, kCallStackDepth);
        }
        QuickSkipActive = 0;
    });
    EXPECT_TRUE(opener_->calls.empty());
}

TEST_F(ScriptCommandsTest, RandomFollowsTheSeedAndLogsItsValue) {
    std::vector<int32_t> log;
    g_pNewestReplayLog = &log;
    // From seed 1 the next seed is 214013 + 2531011 = 2745024. Its bits above the low 16 are 41,
    // which is below the limit of 100 and so is the value expected.
    RandomSeed = 1;
    EXPECT_EQ(Do(S::Random, {100}), 41);
    EXPECT_EQ(RandomSeed, 1 * 214013 + 2531011);
    EXPECT_EQ(Do(S::Random, {1}), 0);
    EXPECT_EQ(Do(S::Random, {0}), 0);
    const int32_t seed = RandomSeed;
    EXPECT_EQ(Do(S::Random, {-5}), 0);
    EXPECT_EQ(RandomSeed, seed) << "no value asked, no step of the seed";
    // Four calls leave two entries. A limit of 0 or less draws nothing and logs nothing, so the
    // single 0 belongs to the call with limit 1.
    EXPECT_EQ(log, (std::vector<int32_t>{41, 0}));
}

TEST_F(ScriptCommandsTest, AReplayHandsBackTheLoggedValuesThenZero) {
    std::vector<int32_t> log;
    g_pNewestReplayLog = &log;
    RandomSeed = 7;
    const int32_t first = Do(S::Random, {1000});
    const int32_t second = Do(S::Random, {1000});
    ASSERT_EQ(log.size(), 2u);

    // The rewind goes back and runs the same commands again.
    ReplayingValues = 1;
    // The index says which logged value is handed out next, so a rewind has to set it back to 0 or
    // the replay would start in the middle of the log.
    g_pMain->ReplayIndex = 0;
    // The seed is changed so that equal values come from the log and not from drawing the same
    // sequence again.
    RandomSeed = 12345;
    EXPECT_EQ(Do(S::Random, {1000}), first);
    EXPECT_EQ(Do(S::Random, {1000}), second);
    EXPECT_EQ(Do(S::Random, {1000}), 0) << "past the end of the log";
    EXPECT_NE(RandomSeed, 12345) << "the seed still advances";
    EXPECT_EQ(log.size(), 2u);

    // ReplayingValues is still 1 here, so the command has to cope with a replay that has no log at
    // all.
    g_pNewestReplayLog = nullptr;
    g_pMain->ReplayIndex = 0;
    EXPECT_EQ(Do(S::GetSystemFlag, {0}), 0) << "no snapshot: every value is 0";
}

TEST_F(ScriptCommandsTest, PageWaitTurnsHundredthsIntoFrames) {
    struct Row {
        int32_t time, mode, frames;
        WaitState wait;
    } rows[] = {
        {1, 0, 1, WaitState::Time},       {100, 2, 60, WaitState::Time},  {0x10064, 0, 60, WaitState::Time},
        {0, 0, 0, WaitState::Click},      {-1, 0, 65535 * 3 / 5, WaitState::Time}, {2, 0, 1, WaitState::Time},
    };
    // Only the low 16 bits of the time count, and frames are time * 3 / 5: 0x10064 is cut to 100
    // and gives 60, and -1 is cut to 65535 and gives 39321. A time of 1 would round down to 0 and
    // is raised to 1 frame, while a time of 0 waits for a click instead.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        // Starts at 9 so that the reset to 0 by the command can be seen.
        g_pMain->AutoWaitFrames = 9;
        Do(S::PageWait, {row.time, row.mode});
        EXPECT_EQ(g_pMain->WaitFrames, row.frames);
        EXPECT_EQ(g_pMain->EffectWait, row.mode);
        EXPECT_EQ(g_pMain->Wait, row.wait);
        EXPECT_EQ(g_pMain->AutoWaitFrames, 0);
    }
    g_pMain->SetWait(WaitState::Run);
    QuickSkipActive = 1;
    Do(S::PageWait, {100, 0});
    EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "quick skip does not wait";
}

TEST_F(ScriptCommandsTest, TimeWaitsEndByCountClickOrInstantSkipByMode) {
    struct Row {
        const char* name;
        int32_t mode, frames;
        bool click;
        int32_t skip;
        bool ends;
    } rows[] = {
        {"last frame", 2, 1, false, 0, true},       {"frames left", 2, 3, false, 0, false},
        {"mode 0 click", 0, 30, true, 0, true},     {"mode 2 ignores click", 2, 30, true, 9, false},
        {"mode 0 instant skip", 0, 30, false, 9, true}, {"mode 1 instant skip", 1, 30, false, 9, true},
        {"mode 1 click", 1, 30, true, 0, false},    {"skip level 3 is no instant skip", 0, 30, false, 3, false},
    };
    // Mode 0 ends by count, click or instant skip, mode 1 by count or instant skip but not by a
    // click, and mode 2 by the count alone, which is why its row sets both a click and skip level
    // 9.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_pMain->SetWait(WaitState::Time, {.kind = row.mode, .number = row.frames});
        g_inputState.mouseLeft = row.click ? MouseButtonState::Pressed : 0;
        SkipLevel = row.skip;
        // With no code in the main script, an ended wait goes straight on to Idle. The check below
        // therefore asks only whether the wait is still Time, not for Run.
        g_pMain->MainScript->Clear();
        g_pMain->MainScript->ResetExecution();
        g_pMain->UpdateWaitState();
        EXPECT_EQ(g_pMain->Wait != WaitState::Time, row.ends);
        // The counter drops by one in the update even when a click or a skip ends the wait: a row
        // of 30 frames is at 29 either way.
        EXPECT_EQ(g_pMain->WaitFrames, row.frames - 1);
    }
    g_inputState = InputState{};
    SkipLevel = 0;
}

TEST_F(ScriptCommandsTest, WaitsWhoseCauseIsGoneEndAndTheToneWaitsForOneMoreFrame) {
    g_pMain->MainScript->Clear();
    g_pMain->MainScript->ResetExecution();
    CObject page;
    // The click wait holds only as long as this handle points to a page. The handle is reset while
    // page still exists, since page is a local object that goes away with the test.
    g_messageHandles.text = &page;
    g_pMain->SetWait(WaitState::Click);
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click) << "the page is still shown";
    g_messageHandles.text.Reset();
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle) << "ended, and the empty script ran to its end";

    // The tone wait ends in two stages: the first update turns Effect into Redraw, and Redraw
    // lasts until RedrawDone is set, however often the update runs.
    g_pMain->SetWait(WaitState::Effect, {.kind = EffectWaitKind::Tone});
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Redraw);
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Redraw) << "no frame drawn yet";
    g_pMain->RedrawDone = 1;
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);

    // Nothing that these four could wait for exists here, so one update ends each of them.
    for (const WaitState w : {WaitState::Object, WaitState::Stand, WaitState::Visual, WaitState::SelectObject}) {
        g_pMain->SetWait(w);
        g_pMain->UpdateWaitState();
        EXPECT_EQ(g_pMain->Wait, WaitState::Idle) << static_cast<int32_t>(w);
    }
    g_pMain->SetWait(WaitState::Effect, {.kind = 22});
    g_pMain->UpdateWaitState();
    EXPECT_EQ(g_pMain->Wait, WaitState::Effect) << "a kind without an end keeps waiting";
}

TEST_F(ScriptCommandsTest, ChoicesRestoreTheAutoModeTheSettingsAllow) {
    g_pMain->MainScript->Clear();
    struct Row {
        uint8_t autoFlag;
        int32_t autoEnds;
        SystemMode mode;
    } rows[] = {{1, 0, SystemMode::Auto}, {1, 1, SystemMode::Play}, {0, 0, SystemMode::Play}};
    // Auto mode returns only when its flag is 1 and AutoEndsAfterChoice is 0. In the other rows
    // the mode is Play, and the flag must be 0 as well or it would disagree with the mode.
    for (const Row& row : rows) {
        g_systemUi.AutoModeFlag = row.autoFlag;
        g_settings[SettingId::AutoEndsAfterChoice] = row.autoEnds;
        g_pMain->SetWait(WaitState::SelectMenu);
        // A leftover text shows that ending the choice also empties the choice texts, so that none
        // of them can turn up in the next choice.
        std::strcpy(g_gameState.SelectTexts[3], "choice");
        g_pMain->UpdateWaitState();
        EXPECT_EQ(g_pMain->Mode, row.mode);
        EXPECT_EQ(g_gameState.SelectTexts[3][0], '\0');
        if (row.mode == SystemMode::Play) {
            EXPECT_EQ(g_systemUi.AutoModeFlag, 0);
        }
    }
    g_systemUi.AutoModeFlag = 0;
    g_settings[SettingId::AutoEndsAfterChoice] = 0;
}

TEST_F(ScriptCommandsTest, VariablesAndFlagsStayInsideTheirArrays) {
    Do(S::SetVariable, {999, 5});
    EXPECT_EQ(Do(S::GetVariable, {999}), 5);
    // 999 is the last index in use: the write to 1000 is dropped, and reading there gives 0.
    Do(S::SetVariable, {1000, 6});
    EXPECT_EQ(Do(S::GetVariable, {1000}), 0);
    Do(S::SetCGFlag, {7, 3, 0});
    EXPECT_EQ(Do(S::GetCGFlag, {7}), 3);
    // CGSeen has 8 entries, so 8 is the first index past its end. The write must neither land
    // there nor make the vector grow.
    Do(S::SetCGFlag, {8, 3, 0});
    EXPECT_EQ(Do(S::GetCGFlag, {8}), 0);
    EXPECT_EQ(g_userVectors.CGSeen.size(), 8u);
    EXPECT_EQ(Do(S::GetTextColorG, {1}), 32);
    EXPECT_EQ(Do(S::GetTextColorG, {2}), 0);
}

TEST_F(ScriptCommandsTest, AFlagWithWriteNowReachesTheSettingsFileOnlyWhenItChanges) {
    g_userFolder = folder_.EnginePath() + "\\";
    std::filesystem::create_directories(folder_.Path() / "Save");
    const auto config = folder_.Path() / "Save" / "Config.dat";
    // The flag already holds 1, so setting it to 1 changes nothing, and the write asked for by the
    // last argument is left out.
    g_userVectors.CGSeen[5] = 1;
    Do(S::SetCGFlag, {5, 1, 1});
    EXPECT_FALSE(std::filesystem::exists(config)) << "no change, no write";
    Do(S::SetSystemFlag, {3, 4, 0});
    EXPECT_FALSE(std::filesystem::exists(config)) << "without write-now the next settings write carries it";
    Do(S::SetSystemFlag, {4, 9, 1});
    EXPECT_TRUE(std::filesystem::exists(config));
    g_userFolder.clear();
}

TEST_F(ScriptCommandsTest, GetDateTimeLogsOnlyTheComponentsAsked) {
    std::vector<int32_t> log;
    g_pNewestReplayLog = &log;
    // Each place names the game variable that receives one part of the date, and -1 leaves that
    // part out. Only the sixth part is asked for, so one value is logged and lands in variable 7.
    // The clock decides the values, so they are compared with ranges.
    Do(S::GetDateTime, {-1, -1, -1, -1, -1, 7});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(g_gameState.GameVariables[7], log[0]);
    EXPECT_LT(log[0], 62);
    Do(S::GetDateTime, {0, -1, -1, -1, -1, -1});
    EXPECT_GE(g_gameState.GameVariables[0], 2000);
}

TEST_F(ScriptCommandsTest, QuickSkipStopActsOnlyInAQuickSkipThatIsNoReplay) {
    // The command needs QuickSkipActive 1 and ReplayingValues 0 together. The first two calls each
    // lack one of these and change nothing; the third ends the skip, sets the save number and
    // leaves its text in ResultText.
    g_pMain->CurrentSaveNumber = 0;
    Do(S::QuickSkipStop, {}, {"stopped"});
    EXPECT_EQ(g_pMain->CurrentSaveNumber, 0);
    QuickSkipActive = 1;
    ReplayingValues = 1;
    Do(S::QuickSkipStop, {}, {"stopped"});
    EXPECT_EQ(QuickSkipActive, 1);
    ReplayingValues = 0;
    Do(S::QuickSkipStop, {}, {"stopped"});
    EXPECT_EQ(QuickSkipActive, 0);
    EXPECT_EQ(g_pMain->CurrentSaveNumber, -98);
    EXPECT_EQ(g_pMain->ResultText, "stopped");
}

TEST_F(ScriptCommandsTest, TheSwitchCommandsSetTheirBytesAndTexts) {
    // The field has a fixed size, so of 100 characters 63 are kept.
    Do(S::DisableSaveLoad, {}, {std::string(100, 'n')});
    EXPECT_EQ(g_gameState.SaveLoadDisabled, 1);
    EXPECT_EQ(FieldText(g_gameState.SaveLoadDisabledText).size(), 63u);
    Do(S::EnableSaveLoad);
    EXPECT_EQ(g_gameState.SaveLoadDisabled, 0);
    // The second argument is taken as yes or no: 5 is stored as 1.
    Do(S::SetCancelLabel, {12, 5});
    EXPECT_EQ(g_gameState.CancelLabelActive, 1);
    EXPECT_EQ(g_gameState.CancelLabel, 12);
    EXPECT_EQ(g_gameState.CancelOnDecide, 1);
    Do(S::ClearCancelLabel);
    EXPECT_EQ(g_gameState.CancelLabelActive, 0);
    EXPECT_EQ(Do(S::GetStringChar, {1}, {"", "\x82\xA0"}), 0) << "the text is argument 0";
    // The index counts bytes, not characters, so 1 gives the second half of the double-byte
    // character. It comes back as 160 and not as a negative char.
    EXPECT_EQ(Do(S::GetStringChar, {0, 1}, {"\x82\xA0"}), 0xA0);
    EXPECT_EQ(Do(S::GetStringChar, {0, -1}, {"abc"}), 0);
    // Each stop command ends only its own mode: StopAutoMode must leave Skip alone, and
    // StopSkipMode then brings it back to Play.
    g_pMain->Mode = SystemMode::Skip;
    Do(S::StopAutoMode);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Skip);
    Do(S::StopSkipMode);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
}

TEST_F(ScriptCommandsTest, ExitGameRunsTheExitScriptOrEndsTheProgram) {
    Do(S::ExitGame, {0});
    EXPECT_TRUE(pump_->PeekMessage());
}

TEST_F(ScriptCommandsTest, DataTablesKeepTheirValueColumnsAndFillACutRow) {
    // Writes each word lowest byte first, whatever the byte order of the machine, then adds extra
    // bytes of value 1.
    auto bytes = [](std::vector<uint32_t> words, size_t extra = 0) {
        std::string s;
        for (uint32_t w : words) {
            for (int i = 0; i < 4; ++i) s += static_cast<char>((w >> (8 * i)) & 0xFF);
        }
        s.append(extra, '\x01');
        return s;
    };
    // The first word is the number of columns, then comes one type word per column, then the
    // values. Types 2, 1, 2 leave two value columns, so the six values form three rows: 10 11, 20
    // 21 and 30 31. Row 2, column 1 is therefore 31.
    folder_.WriteFile("t.dat", bytes({3, 2, 1, 2, 10, 11, 20, 21, 30, 31}));
    Do(S::LoadTable, {4}, {"", "t.dat"});
    EXPECT_EQ(Do(S::GetTable, {4, 2, 1}), 31);
    EXPECT_EQ(Do(S::GetTable, {4, 0, 0}), 10);
    EXPECT_EQ(Do(S::GetTable, {4, 3, 0}), 0);
    EXPECT_EQ(Do(S::GetTable, {4, 0, 2}), 0);
    ASSERT_TRUE(DataTableSlots[4]);
    EXPECT_EQ(DataTableSlots[4]->RowCount(), 3);
    // Loaded into an empty slot this file would give 0 rows, so a count that stays at 3 proves
    // that slot 4 kept its table.
    folder_.WriteFile("u.dat", bytes({1, 2}));
    Do(S::LoadTable, {4}, {"", "u.dat"});
    EXPECT_EQ(DataTableSlots[4]->RowCount(), 3) << "a used slot is left alone";
    Do(S::FreeTable, {4});
    EXPECT_FALSE(DataTableSlots[4]);

    // A count of 0x40000000 columns at 4 bytes each needs 2^32 bytes, a product that wraps to 0 in
    // 32 bits and so could look as if it fitted. Types 1 and 3 give no value column, so even 4096
    // bytes of data make no row.
    struct Row {
        const char* name;
        std::string file;
        int32_t rows, columns;
    } rows[] = {
        {"a cut row is filled with 0", bytes({2, 2, 2, 5, 6, 7}), 2, 2},
        {"a column count the file cannot hold", bytes({0x40000000, 2}), 0, 0},
        {"no value column", bytes({2, 1, 3}, 4096), 0, 0},
        {"no rows", bytes({1, 2}), 0, 0},
        {"too short for a count", "\x02", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto table = CDataTable::FromBytes(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(row.file.data()), row.file.size()));
        EXPECT_EQ(table->RowCount(), row.rows);
        EXPECT_EQ(table->ColumnCount(), row.columns);
    }
    // After the count 2 and the types 2, 2 come 5, 6 and 7: row 0 is 5 6, and row 1 has only its
    // 7, with 0 filled in behind it.
    const std::string cut = bytes({2, 2, 2, 5, 6, 7});
    const auto table = CDataTable::FromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()));
    EXPECT_EQ(table->Get(1, 0), 7);
    EXPECT_EQ(table->Get(1, 1), 0);
}

TEST_F(ScriptCommandsTest, ExecuteAndSetWallPaperRunNothingHostile) {
    folder_.WriteFile("readme.txt", "hello");
    folder_.WriteFile("wall.png", "png");
    // The program files exist, so a refusal to open them is due to their kind and not to a missing
    // file.
    folder_.WriteFile("game.exe", "MZ");
    folder_.WriteFile("start.sh", "#!/bin/sh");
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // the E would become part of it.
    folder_.WriteFile("vemra", "\x7f" "ELF");
    folder_.WriteFile("pictures/inner.png", "png");
    // Between them the texts hold shell characters, paths that lead upward or start at a root, a
    // folder, absent files, addresses without a host or with characters not accepted, and schemes
    // other than the web's.
    const std::string hostile[] = {
        ";",
        "$(touch pwned)",
        "`touch pwned`",
        "readme.txt; rm -rf ~",
        "..\\readme.txt",
        "pictures\\..\\..\\readme.txt",
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\Windows\\notepad.exe",
        "pictures",
        "missing.txt",
        "http://",
        "http:///etc/passwd",
        "http://example.com/a b",
        "https://example.com/\"quoted\"",
        "https://example.com/$(id)",
        "https://example.com/;reboot",
        "https://example.com/a|b",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "-help",
        std::string(300, 'a'),
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        testing::internal::CaptureStderr();
        Do(S::Execute, {}, {text, "--param", "C:\\"});
        Do(S::SetWallPaper, {}, {text});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opener_->calls.empty());
        EXPECT_NE(log.find("refused"), std::string::npos);
        // A call recorded for one text is already a failure there; clearing it keeps the texts
        // after it from failing too.
        opener_->calls.clear();
    }
    // Programs of the game's folder are not opened; as a wallpaper such a
    // file names a picture the desktop cannot show, nothing more.
    for (const char* program : {"game.exe", "start.sh", "vemra"}) {
        SCOPED_TRACE(program);
        Do(S::Execute, {}, {program});
        EXPECT_TRUE(opener_->calls.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));

    using Call = platform::FakeDesktopOpener::Call;
    // A recorded call holds just its kind and its target, so the further texts given to Execute
    // must not show up. The wallpaper path is passed on with its backslash unchanged.
    Do(S::Execute, {}, {"https://example.com/page?id=3#top", "ignored", "ignored"});
    Do(S::Execute, {}, {"readme.txt", "--param"});
    Do(S::SetWallPaper, {}, {"pictures\\inner.png"});
    EXPECT_EQ(opener_->calls, (std::vector<Call>{{"address", "https://example.com/page?id=3#top"},
                                                 {"file", "readme.txt"},
                                                 {"wallpaper", "pictures\\inner.png"}}));
}

TEST_F(ScriptCommandsTest, ExportFileWritesOnlyABareNameAndSaysSavedOnlyWhenItWas) {
    folder_.WriteFile("entry.txt", "data");
    struct Row {
        const char* name;
        bool refused;
    } rows[] = {{"..\\entry.txt", true}, {"sub\\entry.txt", true}, {"missing.txt", true}, {"entry.txt", false}};
    // A refusal is recognised by its message on the error output. A name with a folder part is
    // refused, and a bare name must also belong to a file that exists.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::internal::CaptureStderr();
        Do(S::ExportFile, {}, {row.name});
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("refused") != std::string::npos, row.refused);
    }
}

TEST(OutsideTargets, PathsStayInsideTheirFolderAndAddressesAreWebAddresses) {
    struct Row {
        const char* text;
        bool inside, bare, web;
    } rows[] = {
        {"a.txt", true, true, false},
        {"dir\\a.txt", true, false, false},
        {"dir/a.txt", true, false, false},
        {"\x95\x5C.txt", true, true, false},  // the second byte of a double-byte character
        {"..", false, false, false},
        {".\\a", false, false, false},
        {"a\\\\b", false, false, false},
        {"a\\", false, false, false},
        {"\\a", false, false, false},
        {"c:a", false, false, false},
        {"a\x82", false, false, false},
        {"a\tb", false, false, false},
        {"", false, false, false},
        {"https://example.com", false, false, true},
        {"HTTP://Example.com/x", false, false, true},
        {"https://example.com/a&b", false, false, false},
        {"ftp://example.com", false, false, false},
        {"https:///x", false, false, false},
    };
    // A bare name is an inside path without a folder part, so no row is bare without being inside.
    // The byte 0x5C is also the code of the backslash, so the checks must step over whole
    // double-byte characters; a text that ends on the first half of one is rejected.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(IsPathInsideFolder(row.text), row.inside);
        EXPECT_EQ(IsBareFileName(row.text), row.bare);
        EXPECT_EQ(IsWebAddress(row.text), row.web);
    }
    // The case of the extension does not matter, and a name without an extension counts as a
    // program.
    EXPECT_TRUE(IsProgramFile("Setup.EXE"));
    EXPECT_TRUE(IsProgramFile("tool"));
    EXPECT_FALSE(IsProgramFile("manual.pdf"));
}

TEST_F(ScriptCommandsTest, ACallbackRunsItsBankAndPutsBackTheWaitTheCounterAndTheLog) {
    ScriptBuilder s;
    s.Bank(0).Block(4).Call(S::SetVariable, {{0}, {0}}).End();
    s.Bank(2).Call(S::Random, {{50}}).Op(ScriptOp::LoadVariable, 0).Call(S::SetVariable, {{1}, {0}}).End();
    Write("m.bin", s);
    Play("m.bin", 0);

    std::vector<int32_t> log = {1, 2};
    g_pNewestReplayLog = &log;
    g_gameState.CommandCounter = 5;
    // -1 means that no callback bank is set. The call must still leave the main script waiting in
    // SelectObject.
    g_gameState.SelectCallbackBank = -1;
    g_pMain->SetWait(WaitState::Idle);
    RunScriptCallback(2, 17);
    EXPECT_EQ(g_pMain->Wait, WaitState::SelectObject);

    // Bank 2's first parameter is v0: the event number.
    ScriptBuilder withParameters = s;
    CompiledScriptFile file = withParameters.File();
    // Gives bank 2 two parameters, kept in variables 0 and 1, with -1 for the places not used.
    // RunScriptCallback(2, 17) thus puts 2 into v0 and 17 into v1.
    file.functions.push_back({2, {0, 1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0, 0}});
    const std::vector<uint8_t> bytes = file.Write();
    folder_.WriteFile("p.bin", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(g_pMain->LoadScriptFile("p.bin", 0));
    ASSERT_TRUE(g_pMain->MainScript->GotoBlock(4));
    g_gameState.SelectCallbackBank = 2;
    RunScriptCallback(2, 17);
    EXPECT_EQ(g_gameState.GameVariables[1], 0) << "SetVariable(1, 0) ran";
    EXPECT_EQ(Main().Variables()[0], 2);
    EXPECT_EQ(Main().Variables()[1], 17);
    EXPECT_EQ(log, (std::vector<int32_t>{1, 2})) << "values the callback logged are dropped";
    EXPECT_EQ(g_gameState.CommandCounter, 5);
    EXPECT_EQ(g_pMain->Wait, WaitState::SelectObject);
    EXPECT_EQ(Main().CurrentBlock(), 4) << "back on the block in which the script waits";
}

TEST_F(ScriptCommandsTest, WindowHooksRunTheirBankOnlyWhenScriptAndBankExist) {
    HideGameWindows();  // no hook script
    ScriptBuilder hook;
    // Variable 20 marks that the bank was entered and 21 that it ran to its end. The PageWait
    // between them would make a main script wait.
    hook.Bank(5).Call(S::SetVariable, {{20}, {1}}).Call(S::PageWait, {{100}, {0}}).Call(S::SetVariable, {{21}, {1}}).End();
    const std::vector<uint8_t> bytes = hook.File().Write();
    CFile file;
    file.OpenView(bytes);
    g_pMain->HideHookScript = new CScript();
    ASSERT_TRUE(g_pMain->HideHookScript->LoadFromStream(file, "hook.bin"));
    // The label of this entry selects the bank of the hide hook. The script has only bank 5, so
    // with 6 the hook must do nothing.
    g_gameDef.ScriptEntries[3].Label = 6;
    HideGameWindows();
    EXPECT_EQ(g_gameState.GameVariables[20], 0) << "no such bank";
    g_gameDef.ScriptEntries[3].Label = 5;
    HideGameWindows();
    EXPECT_EQ(g_gameState.GameVariables[20], 1);
    EXPECT_EQ(g_gameState.GameVariables[21], 1) << "commands do not stop a hook";
    ShowGameWindows();  // no show hook
    g_gameDef.ScriptEntries[3].Label = 0;
}

TEST_F(ScriptCommandsTest, ChoicesTakenAreRememberedPerLine) {
    ScriptBuilder s;
    s.Bank(0).Block(3).Block(4).End();
    Write("m.bin", s);
    ASSERT_TRUE(g_pMain->LoadScriptFile("m.bin", 0));
    CurrentChoiceRecords.clear();
    ASSERT_TRUE(Main().GotoBlock(3));
    // A choice is stored under the block on which the script stands. 99 and -1 are out of range
    // and dropped, and asking in block 4 adds no record, so a single record remains at the end.
    RecordChoice(3);
    RecordChoice(99);
    RecordChoice(-1);
    EXPECT_EQ(IsChoiceTaken(3), 1);
    EXPECT_EQ(IsChoiceTaken(2), 0);
    EXPECT_EQ(IsChoiceTaken(16), 0);
    ASSERT_TRUE(Main().GotoBlock(4));
    EXPECT_EQ(IsChoiceTaken(3), 0);
    EXPECT_EQ(CurrentChoiceRecords.size(), 1u);
    CurrentChoiceRecords.clear();
}

}  // namespace

namespace {

// Any bytes make a table that holds at most what they can: no read past
// them, no allocation beyond them.
TEST(DataTableBytes, AnyBytesMakeATableNoLargerThanThey) {
    // A fixed start value makes every run use the same bytes, so a failing round can be repeated.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes(next() % 64);
        // The top byte is used because the low bits of such a generator repeat quickly; the lowest
        // one merely alternates.
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(next() >> 24);
        // In every third round the first four bytes form a column count from 0 to 4. A random
        // 32-bit count hardly ever fits into 63 bytes or fewer, so without this the code that
        // reads rows would seldom run.
        if (!bytes.empty() && round % 3 == 0) bytes[0] = static_cast<uint8_t>(next() % 5);  // few columns
        for (size_t i = 1; i < bytes.size() && i < 4; ++i) {
            if (round % 3 == 0) bytes[i] = 0;
        }
        const auto table = CDataTable::FromBytes(bytes);
        const uint64_t cells = static_cast<uint64_t>(table->RowCount()) * static_cast<uint64_t>(table->ColumnCount());
        // The added ColumnCount allows for a cut last row that is filled up: a single value in a
        // table of two columns still makes two cells.
        ASSERT_LE(cells, bytes.size() / 4 + static_cast<uint64_t>(table->ColumnCount()));
        for (int k = 0; k < 8; ++k) {
            // Rows from -5 to 14 and columns from -2 to 5 reach past both ends of the table. The
            // result is not used, since only the read itself is on trial.
            table->Get(static_cast<int32_t>(next() % 20) - 5, static_cast<int32_t>(next() % 8) - 2);
        }
    }
}

}  // namespace
