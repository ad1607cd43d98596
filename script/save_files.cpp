#include "script/save_files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/file.h"
#include "core/player_settings.h"
#include "core/replacing_write.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "script/save_header.h"
#include "script/read_mark_store.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"


namespace {

constexpr int32_t kAutoSaveTriggers = 3;
// The place just past the ring: where the oldest auto-save goes to be dropped.
constexpr int32_t kPastTheRing = kFirstAutoSave + kAutoSaveCount;
constexpr platform::Durable kWithNext = platform::Durable::WithNext;

// The ring turns in steps, and a kill can fall between any two of them. So
// the new auto-save is written whole first, and then waits under a name
// that says which step of the turn comes next: "Save%03d.dat.new" with the
// file number of the place that is to be filled. The steps, one place at a
// time from the old end:
//  - the place past the ring takes the oldest auto-save: it is removed;
//  - each place from the oldest to the second newest takes the auto-save
//    one place newer, when there is one; the place itself is free by then,
//    its own save having moved on one step earlier, so a gap moves down with
//    the ring;
//  - the newest place takes the new auto-save.
// Each step gives the same ring when it runs again after a kill, so the
// next start (TidySaveFolder) or the next auto-save finishes the turn from
// where the waiting name says it stopped.
std::string WaitingPath(int32_t place) {
    char name[40];
    std::snprintf(name, sizeof name, "Save\\Save%03d.dat.new", static_cast<int>(place + 1));
    return g_userFolder + name;
}

// The place whose step comes next in an unfinished turn, or -1.
int32_t WaitingPlace() {
    for (int32_t place = kFirstAutoSave; place <= kPastTheRing; ++place) {
        if (platform::EntryExists(WaitingPath(place))) return place;
    }
    return -1;
}

// The last step makes the whole turn lasting at once.
bool TurnStep(int32_t place) {
    if (place == kFirstAutoSave) return platform::RenameReplacing(WaitingPath(place), SaveFilePath(place));
    const std::string newer = SaveFilePath(place - 1);
    if (!platform::EntryExists(newer)) return true;
    if (place == kPastTheRing) return platform::RemoveFile(newer);
    return platform::RenameReplacing(newer, SaveFilePath(place), kWithNext);
}

// The rest of the turn from that place on. False when the disk refused a
// step: the waiting name then still says where to go on.
bool FinishTurn(int32_t place) {
    for (; place > kFirstAutoSave; --place) {
        if (!TurnStep(place) || !platform::RenameReplacing(WaitingPath(place), WaitingPath(place - 1), kWithNext)) {
            return false;
        }
    }
    return TurnStep(kFirstAutoSave);
}

// True when no turn is left unfinished.
bool FinishWaitingTurn() {
    const int32_t place = WaitingPlace();
    return place < 0 || FinishTurn(place);
}

// Starts a turn with a new auto-save written whole at `fresh`.
bool TurnRing(const std::string& fresh) {
    if (!platform::RenameReplacing(fresh, WaitingPath(kPastTheRing), kWithNext)) {
        platform::RemoveFile(fresh);
        return false;
    }
    return FinishTurn(kPastTheRing);
}

std::string FileNameOf(const std::string& path) {
    const size_t separator = path.find_last_of('\\');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The temporaries that this engine's writes of the player's files leave
// behind when they are cut off: the saves', the settings file's, the read
// marks' and those of the two files' backups.
std::vector<std::string> TemporaryNames() {
    std::vector<std::string> names;
    for (int32_t n = 0; n < kSaveNumbers; ++n) names.push_back(FileNameOf(ReplacingTemporaryPath(SaveFilePath(n))));
    for (const std::string& path : {player_settings_detail::ConfigDatPath(), ReadMarkStore::FilePath()}) {
        names.push_back(FileNameOf(ReplacingTemporaryPath(path)));
        names.push_back(FileNameOf(ReplacingTemporaryPath(KeptAsidePath(path))));
    }
    return names;
}

std::string SwapFilePath() { return g_userFolder + "Save\\Save.tmp"; }

}  // namespace

void TidySaveFolder() {
    FinishWaitingTurn();
    const std::string folder = g_userFolder + "Save\\";
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries)) return;
    const std::vector<std::string> temporaries = TemporaryNames();
    for (const platform::FolderEntry& entry : entries) {
        if (entry.folder) continue;
        const bool ours = std::any_of(temporaries.begin(), temporaries.end(), [&](const std::string& name) {
            return platform::EqualsIgnoringAsciiCase(name, entry.name);
        });
        if (ours) platform::RemoveFile(folder + entry.name);
    }
}

void CMain::AutoSave(int32_t trigger, int32_t sourceNumber, int32_t flag) {
    if (trigger >= kAutoSaveTriggers) return;
    if (trigger >= 0 && g_settings[SettingId::AutoSaveTrigger + trigger] == 0) return;
    if (g_gameState.SaveLoadDisabled) return;
    // A save copied into the ring is opened first, so that a source that
    // cannot be read costs no auto-save.
    CFile source;
    if (sourceNumber >= 0) {
        const std::string path = SaveFilePath(sourceNumber);
        if (path.empty() || !source.Open(path, FileMode::Read)) return;
    }
    // The new auto-save is whole on the disk before the ring moves, so a
    // disk that is full costs no older auto-save.
    const std::string fresh = ReplacingTemporaryPath(SaveFilePath(kFirstAutoSave));
    const bool written =
        FinishWaitingTurn() &&
        (source.IsOpen() ? WriteFileFlushed(fresh, [&](CFile& file) { return CopyWholeFile(source, file); })
                         : WritePlayFlushed(*this, fresh));
    const bool copied = source.IsOpen();
    source.Close();
    if (!written || !TurnRing(fresh)) {
        TellPlayerData(PlayerDataNotice::AutoSaveNotWritten);
        return;
    }
    // As after any save of the play: the settings file holds the slots'
    // protection and the newest save.
    if (!copied) StoreConfigDat();
    RefreshShownSaves(kFirstAutoSave, kFirstAutoSave + kAutoSaveCount - 1);
    if (flag != 0) {
        CloseInfoMessage();
        if (g_settings[SettingId::InfoMessages] != 0) {
            ShowInfoMessage(platform::Utf8ToCp932("オートセーブしました"), 0, 0);
        }
    }
}

bool DeleteSave(int32_t saveNumber) {
    const std::string path = SaveFilePath(saveNumber);
    if (path.empty()) return false;
    platform::RemoveFile(path);
    return !platform::EntryExists(path);
}

bool SwapSaves(int32_t saveNumber) {
    const int32_t source = g_systemUi.SaveMoveSource;
    const std::string a = SaveFilePath(saveNumber), b = SaveFilePath(source), t = SwapFilePath();
    if (a.empty() || b.empty() || saveNumber == source) return false;
    platform::RemoveFile(t);
    if (platform::EntryExists(t)) return false;
    const auto move = [](const std::string& from, const std::string& to) {
        return platform::EntryExists(from) && !platform::EntryExists(to) && platform::RenameReplacing(from, to);
    };
    const bool parked = move(a, t);
    if (platform::EntryExists(a)) return false;  // A could not be moved aside
    if (platform::EntryExists(b) && !move(b, a)) {
        if (parked) move(t, a);
        return false;
    }
    if (parked && !move(t, b)) {
        // Undo: B's save back to B, A's save back to A.
        if (move(a, b)) move(t, a);
        return false;
    }
    return true;
}
