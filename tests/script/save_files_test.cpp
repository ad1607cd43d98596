// The auto-save ring, deleting and exchanging save files, and the script's
// save commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/file.h"
#include "core/player_settings.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/fake/faulty_disk.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/save_file.h"
#include "script/save_files.h"
#include "script/save_header.h"
#include "script/wait_state.h"
#include "sysui/system_ui.h"
#include "command_call.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

// Fixture for the save-file tests. It works on real files in a user folder: a test puts small
// texts or real saves into numbered slots, calls the game's save functions or script commands, and
// then reads the files and globals back. Slots are zero-based; the tests treat 99 to 118 as the
// auto-save ring, with 99 the newest. The globals outlive a test, so whatever a test changes has
// to be set again or restored.
class SaveFilesTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseUserFolder();
        // Kept because tests overwrite this global; TearDown puts it back before the base class
        // cleans up.
        newest_ = g_userSettings.NewestSaveNumber;
        // All three triggers start switched on, so an auto-save that does not happen has another
        // cause unless the test itself switched one off.
        for (int32_t t = 0; t < 3; ++t) g_settings[SettingId::AutoSaveTrigger + t] = 1;
    }
    void TearDown() override {
        g_userSettings.NewestSaveNumber = newest_;
        ScriptWorld::TearDown();
    }

    std::filesystem::path HostPath(const std::string& name) const { return folder_.Path() / "Save" / name; }
    // The number in the name is one higher than the slot: slot 0 is Save001.dat, slot 99 is
    // Save100.dat and slot 118 is Save119.dat.
    static std::string FileName(int32_t saveNumber) {
        char name[32];
        std::snprintf(name, sizeof name, "Save%03d.dat", static_cast<int>(saveNumber + 1));
        return name;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the code under test opens it. Binary mode keeps the bytes exactly as given.
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(HostPath(name), std::ios::binary) << bytes;
    }
    void PutSave(int32_t n, const std::string& bytes) const { Put(FileName(n), bytes); }
    // The file's bytes, or nothing when there is none.
    std::optional<std::string> Contents(int32_t n) const { return ContentsOf(FileName(n)); }
    std::optional<std::string> ContentsOf(const std::string& name) const {
        std::ifstream in(HostPath(name), std::ios::binary);
        // A missing file gives nullopt while an empty one gives an empty string, so a test can
        // tell a deleted slot from a truncated file.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A save start that the save list reads as good.
    static std::string GoodStart() {
        std::string bytes;
        // Version first, then the check word, each as four bytes with the lowest first: a value of
        // 0x65 becomes 65 00 00 00. These eight bytes are only the start; there is no body behind
        // them, so a real load of such a file is refused.
        for (const uint32_t v : {kSaveVersion, SaveCheckWord()}) {
            for (int b = 0; b < 4; ++b) bytes += static_cast<char>(v >> (8 * b));
        }
        return bytes;
    }

    // Calls one command directly through CallBody, without a script file. Tests that care about
    // what the script does after the command use Write and Play instead.
    int32_t Run(S id, std::vector<int32_t> ints, std::vector<std::string> texts = {}) {
        return CallBody(Main(), id, ints, texts);
    }

    int32_t newest_ = -1;
};

// Each round rewrites slot 0 and auto-saves a copy of it, so the files show their age. After "save
// 0" to "save 20", place 0 holds "save 20" and place 19 holds "save 1"; "save 0" has dropped off
// the end. The first argument, -1, names no trigger, so no trigger setting can stop the copy.
TEST_F(SaveFilesTest, TwentyOneAutoSavesKeepTheTwentyNewestNewestFirst) {
    for (int32_t i = 0; i < 21; ++i) {
        PutSave(0, "save " + std::to_string(i));
        g_pMain->AutoSave(-1, 0, 0);
    }
    for (int32_t k = 0; k < kAutoSaveCount; ++k) {
        EXPECT_EQ(Contents(kFirstAutoSave + k), "save " + std::to_string(20 - k)) << "ring place " << k;
    }
    EXPECT_FALSE(Contents(kFirstAutoSave + kAutoSaveCount).has_value()) << "no file past the ring";
    EXPECT_EQ(Contents(0), "save 20") << "the source stays";
    EXPECT_FALSE(ContentsOf(FileName(kFirstAutoSave) + ".tmp").has_value());
}

// A gap in the ring moves down with it instead of keeping an older save.
TEST_F(SaveFilesTest, AGapInTheRingMovesDownWithIt) {
    // Slot 100 is left empty on purpose. After one turn the gap sits at 101, "third" has gone from
    // 101 to 102 and "fourth" from 102 to 103.
    PutSave(99, "newest");
    PutSave(101, "third");
    PutSave(102, "fourth");
    PutSave(5, "copied");
    g_pMain->AutoSave(-1, 5, 0);
    EXPECT_EQ(Contents(99), "copied");
    EXPECT_EQ(Contents(100), "newest");
    EXPECT_FALSE(Contents(101).has_value());
    EXPECT_EQ(Contents(102), "third");
    EXPECT_EQ(Contents(103), "fourth");
}

TEST_F(SaveFilesTest, AutoSavesThatMustNotHappenLeaveTheRingAlone) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int32_t trigger;
        int32_t source;
    };
    // The triggers are 0 to 2, so 3 lies just past them. Slot 7 is a valid number without a file,
    // and 500 is no slot at all.
    const Case cases[] = {
        {"trigger switched off", [] { g_settings[SettingId::AutoSaveTrigger + 1] = 0; }, 1, 5},
        {"saving disabled by the script", [] { g_gameState.SaveLoadDisabled = 1; }, -1, 5},
        {"trigger outside the settings", [] {}, 3, 5},
        {"source without a file", [] {}, -1, 7},
        {"source outside the slots", [] {}, -1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: clearing the state allows saving again, and the loop below
        // switches the triggers back on. Without this, a later case could pass for an earlier
        // case's reason.
        ClearGameState(g_gameState, 640, 480);
        for (int32_t t = 0; t < 3; ++t) g_settings[SettingId::AutoSaveTrigger + t] = 1;
        PutSave(5, "source");
        PutSave(99, "newest");
        PutSave(118, "oldest");
        c.arrange();
        g_pMain->AutoSave(c.trigger, c.source, 0);
        EXPECT_EQ(Contents(99), "newest");
        // Slot 100 shows whether the ring moved: a single turn would have put "newest" there and
        // dropped "oldest" from 118.
        EXPECT_FALSE(Contents(100).has_value());
        EXPECT_EQ(Contents(118), "oldest");
    }
}

// The copy is read before the ring turns, so even the oldest auto-save can
// become the newest.
TEST_F(SaveFilesTest, AnAutoSaveCopiedFromTheRingIsTheFileItNamed) {
    PutSave(99, "newest");
    PutSave(118, "oldest");
    g_pMain->AutoSave(-1, 118, 0);
    EXPECT_EQ(Contents(99), "oldest");
    EXPECT_EQ(Contents(100), "newest");
    // Slot 118 ends up empty because its old file left the ring and slot 117 had none to move
    // down.
    EXPECT_FALSE(Contents(118).has_value());
}

// The variable 0 of the save in that place, or -1 when it does not load.
int32_t SavedVariable(int32_t saveNumber) {
    CFile file;
    SaveFile save;
    // A missing file and one that does not parse both give -1, so the values the tests store must
    // differ from -1. The limits are the ones for a player's save files.
    if (!file.Open(SaveFilePath(saveNumber), FileMode::Read) || !ReadSaveFile(file, save, PlayerSaveFileLimits())) {
        return -1;
    }
    return save.state->GameVariables[0];
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t TimesIn(const std::string& text, const std::string& part) {
    size_t times = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
    return times;
}

TEST_F(SaveFilesTest, AFullDiskCostsNoAutoSaveAndNoSaveAndIsTold) {
    platform::ScopedFaultyDisk disk;
    // Nineteen auto-saves of the running game, since source -1 means the current state and not a
    // file. They fill places 0 to 18 with the values 19 down to 1 and leave place 19 empty, so a
    // turn by a failed save would show there.
    for (int32_t i = 1; i <= 19; ++i) {
        g_gameState.GameVariables[0] = i;
        g_pMain->AutoSave(-1, -1, 1);
    }
    g_gameState.GameVariables[0] = 500;
    // Slot 3 is still empty here, so nothing is overwritten and the ring stays at nineteen files.
    // The later write to the same slot does overwrite.
    ASSERT_TRUE(g_pMain->WriteSave(3));
    // The disk takes the first bytes of the next file, then no more.
    disk->FillAfter(1000);
    testing::internal::CaptureStderr();
    g_gameState.GameVariables[0] = 20;
    g_pMain->AutoSave(-1, -1, 1);
    g_pMain->AutoSave(-1, -1, 1);
    g_gameState.GameVariables[0] = 600;
    EXPECT_FALSE(g_pMain->WriteSave(3)) << "an overwrite: its old save goes to the ring first";
    const std::string told = testing::internal::GetCapturedStderr();

    for (int32_t k = 0; k < 19; ++k) EXPECT_EQ(SavedVariable(kFirstAutoSave + k), 19 - k) << "ring place " << k;
    EXPECT_FALSE(Contents(kFirstAutoSave + 19).has_value());
    EXPECT_EQ(SavedVariable(3), 500);
    // A save that ran out of room must not leave its partial file behind under another name;
    // whatever remains in the folder has to be a .dat file.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "Save")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.ends_with(".dat")) << name << " is half-written";
    }
    // Three messages for three failed auto-saves: the two direct calls, and the one WriteSave
    // makes to keep the old save of slot 3. The failed save itself is told once, with the player's
    // number 4 for slot 3.
    EXPECT_EQ(TimesIn(told, "[player data] オートセーブできませんでした"), 3u) << told;
    EXPECT_EQ(TimesIn(told, "[player data] 4番にセーブできませんでした"), 1u) << told;

    // With room again the ring turns as before.
    disk->FillAfter(platform::FaultyDisk::kUnlimited);
    g_gameState.GameVariables[0] = 21;
    g_pMain->AutoSave(-1, -1, 1);
    EXPECT_EQ(SavedVariable(kFirstAutoSave), 21);
    // The twentieth successful auto-save fills the last place: the value 1 moves from place 18 to
    // 19, and nothing is lost to the earlier failures.
    EXPECT_EQ(SavedVariable(kFirstAutoSave + 19), 1);
}

// What the ring holds: for each place the file's bytes, the newest place as
// the variable of its save when it is one.
class AutoSaveStepsTest : public SaveFilesTest {
protected:
    // Marks the running game's state. It has to differ from -1, which SavedVariable gives for the
    // plain "auto" texts in the other places.
    static constexpr int32_t kPlay = 77;
    // The ring place left empty, so each check also covers a gap, which must move from place 5 to
    // 6.
    static constexpr int32_t kGap = 5;

    // Nineteen older auto-saves and one gap, and the play to auto-save.
    void Arrange() {
        // The folder is rebuilt from nothing each time. Step numbers come from one recorded run
        // and are used again in later runs, so every run has to start from the same files or a
        // number would mean a different step.
        std::filesystem::remove_all(folder_.Path() / "Save");
        std::filesystem::create_directories(folder_.Path() / "Save");
        for (int32_t k = 0; k < kAutoSaveCount; ++k) {
            if (k != kGap) PutSave(kFirstAutoSave + k, "auto " + std::to_string(k));
        }
        g_gameState.GameVariables[0] = kPlay;
    }
    std::vector<std::optional<std::string>> Ring() const {
        std::vector<std::optional<std::string>> ring;
        for (int32_t k = 0; k < kAutoSaveCount; ++k) ring.push_back(Contents(kFirstAutoSave + k));
        // The bytes of a real save are not a fixed text to compare with, so the newest place is
        // recognised by the variable stored in it and replaced by a label. In the old ring, "auto
        // 0" does not load and stays as it is.
        if (ring[0] && SavedVariable(kFirstAutoSave) == kPlay) ring[0] = "the play";
        return ring;
    }
    std::vector<std::optional<std::string>> OldRing() const {
        std::vector<std::optional<std::string>> ring;
        for (int32_t k = 0; k < kAutoSaveCount; ++k) {
            ring.push_back(k == kGap ? std::nullopt : std::optional<std::string>("auto " + std::to_string(k)));
        }
        return ring;
    }
    std::vector<std::optional<std::string>> NewRing() const {
        // Built from the old ring by dropping "auto 19" at the end and putting the new save in
        // front, which moves everything else, the gap included, down by one.
        std::vector<std::optional<std::string>> ring = OldRing();
        ring.pop_back();
        ring.insert(ring.begin(), "the play");
        return ring;
    }
    // Nothing but whole files: the ring's and the settings file.
    void ExpectNoLeftovers() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "Save")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.ends_with(".dat")) << name;
        }
    }
    // Every step but the writes in between, and the first and last write.
    // The auto-save ends with the settings file's write.
    std::vector<size_t> StepsToBreak() {
        Arrange();
        platform::ScopedFaultyDisk disk;
        g_pMain->AutoSave(-1, -1, 0);
        // The undisturbed run must give the new ring, otherwise the recorded steps would not
        // describe a complete auto-save.
        EXPECT_EQ(Ring(), NewRing());
        // Kept in a member because the disk ends with this function, while OfTheSettingsFile looks
        // the steps up later.
        steps_ = disk->Steps();
        const auto& steps = steps_;
        std::vector<size_t> chosen;
        size_t lastWrite = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool write = steps[i].change == platform::FaultyDisk::Change::Write;
            if (write) lastWrite = i + 1;
            // Steps are numbered from 1, hence i + 1 here and the - 1 on lookup. Of a run of
            // writes only the first is taken: for write, write, write, rename, the list gets 1 and
            // 4.
            if (!write || chosen.empty() || steps[chosen.back() - 1].change != platform::FaultyDisk::Change::Write) {
                chosen.push_back(i + 1);
            }
        }
        // The last write can already be in the list or come before steps that follow it. That
        // costs at most one repeated round, because the callers arrange the folder anew for each
        // step.
        chosen.push_back(lastWrite);
        // Guards the tests that loop over this list: with few or no steps they would pass without
        // having checked much.
        EXPECT_GT(chosen.size(), 40u) << "a turn of twenty places";
        return chosen;
    }
    bool OfTheSettingsFile(size_t step) const { return steps_[step - 1].path.find("Config.dat") != std::string::npos; }

    std::vector<platform::FaultyDisk::Step> steps_;
};

TEST_F(AutoSaveStepsTest, AKillAtAnyStepLeavesTheOldRingOrTheNewOneAfterTheNextStart) {
    // The fast style forks without running the test again from its start, so the child has the
    // folder just arranged and the disk already set to kill.
    GTEST_FLAG_SET(death_test_style, "fast");
    bool sawOld = false, sawNew = false;
    for (const size_t step : StepsToBreak()) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        Arrange();
        {
            platform::ScopedFaultyDisk disk;
            disk->KillAt(step);
            // Only the child process dies. Its file changes stay on the disk, and since SIGKILL
            // cannot be caught, no cleanup code runs in it, just as in a real kill.
            EXPECT_EXIT(g_pMain->AutoSave(-1, -1, 0), testing::KilledBySignal(SIGKILL), "");
        }
        // Stands for the next start of the game. The faulty disk is already gone, so this tidying
        // works on an undisturbed disk and must finish or undo what the child began.
        TidySaveFolder();
        const auto ring = Ring();
        EXPECT_TRUE(ring == OldRing() || ring == NewRing());
        sawOld = sawOld || ring == OldRing();
        sawNew = sawNew || ring == NewRing();
        ExpectNoLeftovers();
    }
    // Both outcomes have to occur over all the steps. If just one did, the kills would not have
    // reached both sides of the point where the new ring takes effect.
    EXPECT_TRUE(sawOld && sawNew);
}

// A step the disk refuses is told; the ring is whole again once the next
// start (or the next auto-save) has finished what was begun.
TEST_F(AutoSaveStepsTest, AStepTheDiskRefusesIsToldAndTheRingStaysWhole) {
    for (const size_t step : StepsToBreak()) {
        SCOPED_TRACE("refused step " + std::to_string(step));
        Arrange();
        testing::internal::CaptureStderr();
        {
            platform::ScopedFaultyDisk disk;
            disk->FailAt(step);
            g_pMain->AutoSave(-1, -1, 0);
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TimesIn(told, "[player data]"), 1u) << told;
        // The settings file is written at the end, after the ring has turned, so a refusal there
        // is told as unsaved settings and not as a failed auto-save. Either way there is exactly
        // one message.
        EXPECT_EQ(TimesIn(told, OfTheSettingsFile(step) ? "設定を保存できませんでした" : "オートセーブできませんでした"), 1u)
            << told;
        TidySaveFolder();
        const auto ring = Ring();
        EXPECT_TRUE(ring == OldRing() || ring == NewRing());
        ExpectNoLeftovers();
    }
}

TEST_F(SaveFilesTest, TheStartRemovesOnlyTheTemporariesOfThePlayersFiles) {
    struct Row {
        const char* name;
        bool removed;
    };
    // The numbers 001 to 119 match the slots, so 000 and 120 are just outside. Case does not
    // matter, and the name must end in .tmp, which spares "Save001.dat.tmp.keep".
    const Row rows[] = {
        {"Save001.dat.tmp", true},   {"Save119.dat.tmp", true},   {"save042.DAT.TMP", true},
        {"Config.dat.tmp", true},    {"Script.dat.tmp", true},    {"Config.dat.bak.tmp", true},
        {"Script.dat.bak.tmp", true},
        {"Save000.dat.tmp", false},  {"Save120.dat.tmp", false},  {"Save.tmp", false},
        {"Save001.dat", false},      {"Config.dat.bak", false},   {"notes.tmp", false},
        {"Save001.dat.tmp.keep", false},
    };
    for (const Row& row : rows) Put(row.name, "x");
    // The directory is empty, so a plain remove would delete it as readily as a file. It survives
    // only if the tidying looks at the kind of entry and not just at the name.
    std::filesystem::create_directories(HostPath("Save002.dat.tmp"));  // not a file of ours
    TidySaveFolder();
    for (const Row& row : rows) EXPECT_EQ(std::filesystem::exists(HostPath(row.name)), !row.removed) << row.name;
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("Save002.dat.tmp")));
}

TEST_F(SaveFilesTest, DeleteRemovesOnlyThatSave) {
    PutSave(3, "three");
    PutSave(4, "four");
    DeleteSave(3);
    DeleteSave(3);  // nothing left to delete: no harm
    DeleteSave(-1);
    // One past the last slot, 118, as -1 is one before the first; neither may touch a file.
    DeleteSave(119);
    EXPECT_FALSE(Contents(3).has_value());
    EXPECT_EQ(Contents(4), "four");
}

TEST_F(SaveFilesTest, SwapsExchangeMoveAndNeverLandAStaleSwapFileOnASave) {
    struct Case {
        const char* name;
        std::optional<std::string> target, source, staleSwap;
        std::optional<std::string> targetAfter, sourceAfter;
    };
    // The target is slot 2 and the source slot 7. A left-over Save.tmp holds "stale", so if an
    // exchange picked it up, that text would turn up in one of the two slots.
    const Case cases[] = {
        {"both saves", "A", "B", std::nullopt, "B", "A"},
        {"onto an empty slot: a move", std::nullopt, "B", std::nullopt, "B", std::nullopt},
        {"from an empty slot: the target moves", "A", std::nullopt, std::nullopt, std::nullopt, "A"},
        {"neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"both with a stale swap file", "A", "B", "stale", "B", "A"},
        {"onto an empty slot with a stale swap file", std::nullopt, "B", "stale", "B", std::nullopt},
        {"from an empty slot with a stale swap file", "A", std::nullopt, "stale", std::nullopt, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its files in both slots, and an empty slot in the table means
        // that no file may exist there.
        for (const std::string& name : {FileName(2), FileName(7), std::string("Save.tmp")}) {
            std::filesystem::remove(HostPath(name));
        }
        if (c.target) PutSave(2, *c.target);
        if (c.source) PutSave(7, *c.source);
        if (c.staleSwap) Put("Save.tmp", *c.staleSwap);
        // SwapSaves is given only the target; the source comes from this field of the system UI,
        // so it must be set before the call.
        g_systemUi.SaveMoveSource = 7;
        SwapSaves(2);
        EXPECT_EQ(Contents(2), c.targetAfter);
        EXPECT_EQ(Contents(7), c.sourceAfter);
        EXPECT_FALSE(ContentsOf("Save.tmp").has_value());
    }
}

TEST_F(SaveFilesTest, ASwapWithItselfOrWithoutASourceChangesNothing) {
    PutSave(2, "A");
    // Slot 2 itself, no source, and a number outside the slots. The last two must not count as an
    // empty slot, because a swap with an empty source slot moves the target's file away.
    for (const int32_t source : {2, -1, 200}) {
        g_systemUi.SaveMoveSource = source;
        SwapSaves(2);
        EXPECT_EQ(Contents(2), "A") << source;
    }
}

TEST_F(SaveFilesTest, TheSaveCommandsRecordTheirTextsAndRequests) {
    struct Case {
        const char* name;
        S id;
        std::vector<int32_t> ints;
        std::vector<std::string> texts;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    GameState& gs = g_gameState;
    // Longer than the title field, so the text has to be cut to one byte less than the field's
    // size.
    const std::string longText(300, 'x');
    const Case cases[] = {
        {"save title", S::SetSaveTitle, {}, {"Chapter 1"}, [] {},
         [&] { EXPECT_EQ(FieldText(gs.SaveTitleText), "Chapter 1"); }},
        {"long save title cut inside its field", S::SetSaveTitle, {}, {longText}, [] {},
         [&] { EXPECT_EQ(FieldText(gs.SaveTitleText).size(), sizeof gs.SaveTitleText - 1); }},
        {"slot text and its value", S::SetSaveText, {0, 42}, {"At the sea"}, [] {},
         [&] {
             EXPECT_EQ(FieldText(gs.SaveSlotText), "At the sea");
             EXPECT_EQ(gs.SaveTextValue, 42);
         }},
        {"auto-save at the next click wait", S::AutoSaveNow, {0}, {}, [] {},
         [] { EXPECT_EQ(g_pMain->AutoSaveRequest, 1); }},
        {"no auto-save request during a quick skip", S::AutoSaveNow, {0}, {}, [] { QuickSkipActive = 1; },
         [] { EXPECT_EQ(g_pMain->AutoSaveRequest, 0); }},
        {"no auto-save request while saving is disabled", S::AutoSaveNow, {0}, {},
         [&] { gs.SaveLoadDisabled = 1; }, [] { EXPECT_EQ(g_pMain->AutoSaveRequest, 0); }},
        {"save point at the next page end", S::SavePoint, {0}, {"", "title"}, [] {},
         [&] { EXPECT_EQ(gs.SavePointRequest, 1); }},
        {"no save point while saving is disabled", S::SavePoint, {0}, {}, [&] { gs.SaveLoadDisabled = 1; },
         [&] { EXPECT_EQ(gs.SavePointRequest, 0); }},
        {"a save point now leaves the live title alone", S::SavePoint, {1}, {"", "title"},
         [&] { SetFieldText(gs.SavePointTitle, "before"); },
         [&] {
             EXPECT_EQ(FieldText(gs.SavePointTitle), "before");
             EXPECT_EQ(gs.SavePointRequest, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before arrange, which sets up the state the case needs. The auto-save request
        // and the quick-skip flag are not part of the game state and are reset separately.
        ClearGameState(gs, 640, 480);
        g_pMain->AutoSaveRequest = 0;
        QuickSkipActive = 0;
        c.arrange();
        // A command that refuses its request also returns 0, so only the check that follows tells
        // a recorded request from a refused one.
        EXPECT_EQ(Run(c.id, c.ints, c.texts), 0);
        c.check();
    }
    QuickSkipActive = 0;
}

// With argument 1 the auto-save happens during the command, so the ring has turned on return and
// no request is left waiting. Argument 0 only records the request for later.
TEST_F(SaveFilesTest, AnAutoSaveNowTurnsTheRing) {
    PutSave(99, "newest");
    Run(S::AutoSaveNow, {1});
    EXPECT_EQ(Contents(100), "newest");
    EXPECT_EQ(g_pMain->AutoSaveRequest, 0);
}

TEST_F(SaveFilesTest, TheNewestSaveIsResumedOnlyWhenItReadsAsASave) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        int32_t argument;
        int32_t resumeSetting;
        bool resumed;
    };
    // With argument 0 the player's resume setting is not asked; with 1 it decides. The text for
    // another version is given with its length of 8, since its zero bytes would otherwise end it
    // after the first character.
    const Case cases[] = {
        {"good save", GoodStart(), 0, 0, true},
        {"good save, asked only when the player wants it", GoodStart(), 1, 1, true},
        {"the player does not want it", GoodStart(), 1, 0, false},
        {"no file", std::nullopt, 0, 1, false},
        {"another version", std::string("\x65\0\0\0\0\0\0\0", 8), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(HostPath(FileName(4)));
        if (c.file) PutSave(4, *c.file);
        g_userSettings.NewestSaveNumber = 4;
        g_settings[SettingId::ResumeNewestSave] = c.resumeSetting;
        // Starting values that differ from those of a resume, so that a refused load can be seen
        // to have changed nothing.
        g_pMain->Mode = SystemMode::Play;
        g_pMain->SetWait(WaitState::Run);
        g_pMain->CurrentSaveNumber = 0;
        // The validity answer depends on the file alone: in the case where the player does not
        // want to resume, it is still 1.
        EXPECT_EQ(Run(S::IsLastSaveValid, {}), c.file == GoodStart() ? 1 : 0);
        Run(S::LoadLast, {c.argument});
        if (c.resumed) {
            // LoadLast only leaves the load pending and stops the script from running on. The good
            // file here has no body, so its start is all that was judged.
            EXPECT_EQ(g_pMain->Mode, SystemMode::FlowPending);
            EXPECT_EQ(g_pendingFlow, PendingFlow::LoadSlot);
            EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
            EXPECT_EQ(g_pMain->CurrentSaveNumber, 4);
        } else {
            EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
            EXPECT_EQ(g_pMain->Wait, WaitState::Run);
            EXPECT_EQ(g_pMain->CurrentSaveNumber, 0);
        }
    }
    // -1 means there is no newest save, so the answer is 0 although slot 4 may still hold a file.
    g_userSettings.NewestSaveNumber = -1;
    EXPECT_EQ(Run(S::IsLastSaveValid, {}), 0);
}

// The script goes on after a load it could not make.
TEST_F(SaveFilesTest, LoadingASaveThatIsNotThereAnswersZeroAndChangesNothing) {
    // Slot 12 has no file. The step after the load sets variable 1 to 5, which shows that the
    // script was not stopped.
    Write("load.bin", ScriptBuilder().Bank(0).Call(S::Load, {{12}}).Keep(0).Set(1, 5).End());
    Play("load.bin", 0);
    EXPECT_EQ(Var(0), 0);
    EXPECT_EQ(Var(1), 5);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
}

// A save that is there but damaged is refused aloud; one that is not there
// is simply not there.
TEST_F(SaveFilesTest, ADamagedSaveIsRefusedAndSaysSo) {
    struct Case {
        const char* name;
        int32_t number;
        std::optional<std::string> file;
        const char* told;  // null: nothing
    };
    // The message names the slot as the player sees it: slot 4 is number 5, and slot 100 is AUTO
    // 2, since the ring begins at slot 99. A good start alone is not enough for a load, with or
    // without junk behind it.
    const Case cases[] = {
        {"a start that reads, a body that does not", 4, GoodStart() + "junk", "5番のデータは壊れています"},
        {"another version", 4, std::string("\x65\0\0\0\0\0\0\0", 8), "5番のデータは壊れています"},
        {"a damaged auto-save", 100, GoodStart(), "AUTO 2番のデータは壊れています"},
        {"no file", 4, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(HostPath(FileName(c.number)));
        if (c.file) PutSave(c.number, *c.file);
        Write("load.bin", ScriptBuilder().Bank(0).Call(S::Load, {{c.number}}).Keep(0).Set(1, 5).End());
        testing::internal::CaptureStderr();
        Play("load.bin", 0);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Var(0), 0);
        EXPECT_EQ(Var(1), 5) << "the script goes on";
        EXPECT_EQ(TimesIn(told, "[player data]"), c.told ? 1u : 0u) << told;
        if (c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        }
    }
}

// Odd arguments, as a script could pass them, neither crash nor touch a
// file outside the save folder.
TEST_F(SaveFilesTest, TheSaveCommandsSurviveOddArguments) {
    // Gives slot 0 a file that starts like a save, so the value 0 also takes the commands past the
    // point where a missing file would stop them.
    PutSave(0, GoodStart());
    ForEachOddArgument({23, 24, 25, 26, 27, 28, 29}, [&](int32_t id, int32_t v, const std::string& t) {
        g_userSettings.NewestSaveNumber = v;
        g_pMain->SetWait(WaitState::Run);
        // The rounds with -1 also run during a quick skip, so the commands are tried in both
        // states.
        QuickSkipActive = v == -1 ? 1 : 0;
        for (const uint32_t mask : {0u, 0x3u, 1u, 2u}) {
            RunWith(static_cast<S>(id), std::vector<int32_t>(4, v), std::vector<std::string>(4, t), mask);
        }
        QuickSkipActive = 0;
    });
    std::vector<std::string> names;
    // Looks at the user folder itself, one level above the saves. Odd numbers or texts that made a
    // path elsewhere in it would show up as an entry besides "Save".
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"Save"});
}

}  // namespace
