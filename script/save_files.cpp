#include "script/save_files.h"

#include <algorithm>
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
#include "sysui/system_ui.h"


namespace {

constexpr int32_t kAutoSaveTriggers = 3;

// The rest of an open file into another, piece by piece; false when a read
// or a write came up short.
bool CopyRest(CFile& from, CFile& to) {
    std::vector<uint8_t> piece(64 * 1024);
    uint64_t left = from.Size();
    while (left > 0) {
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(left, piece.size()));
        if (from.Read(piece.data(), n) != n || to.Write(piece.data(), n) != n) return false;
        left -= n;
    }
    return true;
}

// Every auto-save one place older; the oldest goes and the newest place is
// left free. Each step either moves a file over the next one in one rename
// or, where there is no file to move, removes the next one, so the ring
// never holds a half-written file.
void ShiftAutoSaves() {
    for (int32_t n = kFirstAutoSave + kAutoSaveCount - 2; n >= kFirstAutoSave; --n) {
        const std::string from = SaveFilePath(n), to = SaveFilePath(n + 1);
        if (!platform::EntryExists(from) || !platform::RenameReplacing(from, to)) platform::RemoveFile(to);
    }
}

std::string SwapFilePath() { return g_userFolder + "Save\\Save.tmp"; }

}  // namespace

void CMain::AutoSave(int32_t trigger, int32_t sourceNumber, int32_t flag) {
    if (trigger >= kAutoSaveTriggers) return;
    if (trigger >= 0 && g_settings[SettingId::AutoSaveTrigger + trigger] == 0) return;
    if (g_gameState.SaveLoadDisabled) return;
    // A save copied into the ring is opened before the ring moves, so that a
    // source that cannot be read costs no auto-save, and a source inside the
    // ring is the file it named (an open file survives its renaming).
    CFile source;
    if (sourceNumber >= 0) {
        const std::string path = SaveFilePath(sourceNumber);
        if (path.empty() || !source.Open(path, FileMode::Read)) return;
    }
    ShiftAutoSaves();
    if (source.IsOpen()) {
        WriteFileReplacing(SaveFilePath(kFirstAutoSave), [&](CFile& file) { return CopyRest(source, file); });
    } else {
        WriteSave(kFirstAutoSave);
    }
    if (flag != 0) {
        CloseInfoMessage();
        if (g_settings[SettingId::InfoMessages] != 0) {
            ShowInfoMessage(platform::Utf8ToCp932("オートセーブしました"), 0, 0);
        }
    }
}

void DeleteSave(int32_t saveNumber) {
    const std::string path = SaveFilePath(saveNumber);
    if (!path.empty()) platform::RemoveFile(path);
}

// A through the swap file: A to T, B to A, T to B. A Save.tmp left by an
// earlier crash is removed first, and each rename goes only onto a name that
// is free at that moment, so neither a stale swap file nor a failed step
// can land on a save. A step that fails puts back what the earlier ones
// moved.
void SwapSaves(int32_t saveNumber) {
    const int32_t source = g_systemUi.SaveMoveSource;
    const std::string a = SaveFilePath(saveNumber), b = SaveFilePath(source), t = SwapFilePath();
    if (a.empty() || b.empty() || saveNumber == source) return;
    platform::RemoveFile(t);
    if (platform::EntryExists(t)) return;
    const auto move = [](const std::string& from, const std::string& to) {
        return platform::EntryExists(from) && !platform::EntryExists(to) && platform::RenameReplacing(from, to);
    };
    const bool parked = move(a, t);
    if (platform::EntryExists(a)) return;  // A could not be moved aside
    if (platform::EntryExists(b) && !move(b, a)) {
        if (parked) move(t, a);
        return;
    }
    if (parked && !move(t, b)) {
        // Undo: B's save back to B, A's save back to A.
        if (move(a, b)) move(t, a);
    }
}
