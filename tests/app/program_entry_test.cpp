/*
 * Runs RunProgramEntry against faked locks, message boxes and windows, and checks the exit code,
 * the boxes shown, the locks held and the calls that reached the application. A test first sets
 * the box answers and the locks held elsewhere, because the entry meets them during the call, and
 * reads the records afterwards. The application posts the quit message from its own idle step, so
 * a loop that starts also ends without outside help. The fakes keep their records between runs, so
 * tests that run the entry repeatedly clear what they compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main.h"
#include "app/program_entry.h"
#include "platform/message_pump.h"
#include "platform/text_encoding.h"
#include "core/game_definition.h"
#include "sample_game.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxResult;

// An application that records its life and ends its loop at the first idle
// step.
class RecordingApp final : public CApp {
public:
    // Copies the globals while the start is under way, so that a test can check them after the
    // entry has returned. A null command line is recorded as "(null)" to keep it apart from an
    // empty one.
    bool Init() override {
        ++inits;
        settingsOnlyAtInit = g_settingsOnlyStart;
        commandLineAtInit = g_pCommandLine ? g_pCommandLine : "(null)";
        return initResult;
    }
    void OnIdle() override {
        ++idles;
        platform::GetMessagePump().PostQuitMessage(0);
    }
    void Exit() override { ++exits; }

    bool initResult = true;
    int inits = 0, idles = 0, exits = 0;
    uint8_t settingsOnlyAtInit = 0;
    std::string commandLineAtInit;
};

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

class ProgramEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game"; }

    // Keeps the text in a member, so a pointer or reference to it stays valid after the call,
    // until the next Run.
    int Run(const std::string& commandLine) {
        commandLine_ = commandLine;
        return RunProgramEntry(commandLine_, app_);
    }
    const std::string& Title() const { return g_gameDef.Title; }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    RecordingApp app_;
    std::string commandLine_;
};

TEST_F(ProgramEntryTest, AGameStartsTakesItsLockAndEndsWithItsLoop) {
    EXPECT_EQ(Run(""), kExitPlayed);
    EXPECT_EQ(app_.inits, 1);
    EXPECT_EQ(app_.idles, 1);
    EXPECT_EQ(app_.exits, 1);
    EXPECT_EQ(app_.commandLineAtInit, "");
    EXPECT_TRUE(fakes_.boxes->shown.empty());
    // The settings tool's lock is only probed; the game's is held.
    EXPECT_EQ(fakes_.locks->held, (std::set<std::string>{"Vemra VemraDemo"}));
    EXPECT_EQ(SettingsToolLockName(), "Vemra VemraDemo ConfigLauncher");
}

TEST_F(ProgramEntryTest, OnlyTheWholeCommandLineIsASwitch) {
    // Near misses of the switches: a trailing or leading space, an extra letter, a capital, two
    // switches at once. Each must start the game normally and reach the application unchanged.
    for (const char* line : {"-b ", "-bx", "-c ", "-B", " -b", "-b -c"}) {
        SCOPED_TRACE(line);
        RecordingApp app;
        std::string commandLine = line;
        // A played game leaves its name in the held set, so the previous pass's lock is dropped
        // first.
        fakes_.locks->held.clear();
        EXPECT_EQ(RunProgramEntry(commandLine, app), kExitPlayed);
        EXPECT_EQ(app.inits, 1);
        EXPECT_EQ(app.settingsOnlyAtInit, 0);
        EXPECT_EQ(app.commandLineAtInit, line);
        EXPECT_TRUE(fakes_.boxes->shown.empty());
    }
}

TEST_F(ProgramEntryTest, SetUpRunWritesTheSettingsOnlyWithoutWindowOrLock) {
    // Another copy runs: the set-up run does not care.
    fakes_.locks->heldElsewhere = {"Vemra VemraDemo", "Vemra VemraDemo ConfigLauncher"};
    EXPECT_EQ(Run("-b"), kExitPlayed);
    EXPECT_EQ(app_.inits, 0);
    EXPECT_EQ(fakes_.windows.last, nullptr);
    EXPECT_TRUE(fakes_.locks->held.empty());
    EXPECT_TRUE(fakes_.boxes->shown.empty());
    EXPECT_EQ(g_pMain, nullptr);
    EXPECT_EQ(g_pCommandLine, nullptr);
    // The exit code is the same as after a played game; the file shows that the run did its work.
    EXPECT_TRUE(std::filesystem::is_regular_file(game_.UserFolder() / "Save" / "Config.dat"));
}

TEST_F(ProgramEntryTest, SettingsQuestionAnsweredYesStartsIntoTheSettings) {
    fakes_.boxes->answers = {MessageBoxResult::Yes};
    EXPECT_EQ(Run("-c"), kExitPlayed);
    ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
    const auto& box = fakes_.boxes->shown[0];
    EXPECT_EQ(box.text, Sjis("インストール中にゲームの環境設定が可能です\nコンフィグメニューを開きますか？"));
    EXPECT_EQ(box.caption, Title());
    EXPECT_EQ(box.buttons, MessageBoxButtons::YesNo);
    EXPECT_FALSE(box.ownedByMainWindow);
    EXPECT_EQ(app_.inits, 1);
    EXPECT_EQ(app_.settingsOnlyAtInit, 1);
}

TEST_F(ProgramEntryTest, SettingsQuestionAnsweredNoEndsQuietly) {
    fakes_.boxes->answers = {MessageBoxResult::No};
    // Declining counts as success, and neither Init nor Exit is called.
    EXPECT_EQ(Run("-c"), kExitPlayed);
    EXPECT_EQ(fakes_.boxes->shown.size(), 1u);
    EXPECT_EQ(app_.inits, 0);
    EXPECT_EQ(app_.exits, 0);
    EXPECT_TRUE(fakes_.locks->held.empty());
    EXPECT_EQ(g_settingsOnlyStart, 0);
}

TEST_F(ProgramEntryTest, RefusalsComeInTheirOrderWithTheirTexts) {
    struct Row {
        const char* name;
        std::set<std::string> heldElsewhere;
        const char* text;
    };
    const Row rows[] = {
        {"the settings tool runs", {"Vemra VemraDemo ConfigLauncher"}, "起動設定ツールが起動中です。"},
        {"another copy runs", {"Vemra VemraDemo"}, "多重起動はできません。"},
        // The tool is asked about first.
        {"both run", {"Vemra VemraDemo", "Vemra VemraDemo ConfigLauncher"}, "起動設定ツールが起動中です。"},
    };
    // The rows share the fakes. Exactly one box per row shows that the first refusal ends the
    // start, and the empty held set that no lock is left behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fakes_.boxes->shown.clear();
        fakes_.locks->held.clear();
        fakes_.locks->heldElsewhere = row.heldElsewhere;
        RecordingApp app;
        std::string commandLine;
        EXPECT_EQ(RunProgramEntry(commandLine, app), kExitNotStarted);
        ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
        EXPECT_EQ(fakes_.boxes->shown[0].text, Sjis(row.text));
        EXPECT_EQ(fakes_.boxes->shown[0].caption, Title());
        EXPECT_EQ(fakes_.boxes->shown[0].buttons, MessageBoxButtons::Ok);
        EXPECT_FALSE(fakes_.boxes->shown[0].ownedByMainWindow);
        EXPECT_EQ(app.inits, 0);
        EXPECT_TRUE(fakes_.locks->held.empty());
    }
}

TEST_F(ProgramEntryTest, AFailedStartRunsNoLoopButCleansUpAndIsNoSuccess) {
    // Exit is called even though Init returned false, so an application's Exit must cope with an
    // incomplete start.
    app_.initResult = false;
    EXPECT_EQ(Run(""), kExitNotStarted);
    EXPECT_EQ(app_.inits, 1);
    EXPECT_EQ(app_.idles, 0);
    EXPECT_EQ(app_.exits, 1);
}

TEST_F(ProgramEntryTest, AGameWithoutDefinitionSaysSoWithoutCaption) {
    // The title comes from the definition, so the caption stays empty without it, and the start
    // ends with no lock held.
    game_.RemoveFromGame("Config.pac");
    EXPECT_EQ(Run(""), kExitNotStarted);
    ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes_.boxes->shown[0].text, Sjis("設定ファイルの読み込みに失敗しました。"));
    EXPECT_EQ(fakes_.boxes->shown[0].caption, "");
    EXPECT_EQ(app_.inits, 0);
    EXPECT_TRUE(fakes_.locks->held.empty());
}

}  // namespace
