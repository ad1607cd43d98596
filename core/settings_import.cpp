/*
 * Offers the player the settings of another game and merges the chosen file into the current ones.
 * FindCandidates looks through the folders beside g_userFolder, ImportConfig asks and shows the
 * list, and ImportFrom reads the chosen file again and applies it. ImportConfig returns false only
 * when there is nothing to offer; a refusal, a closed list and a failed read all return true.
 */
#include <algorithm>
#include <cstdio>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/inport_dialog.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"


namespace {

// The title and date are what the list shows; the path is kept because the file is opened anew for
// the import.
struct Candidate {
    std::string path;
    std::string title;
    std::string date;
};

std::string Lowered(std::string text) {
    ToLowerName(text);
    return text;
}

std::string FormatTime(const platform::HostFile::Time& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// The settings files of the games whose user folders lie beside ours.
std::vector<Candidate> FindCandidates() {
    std::vector<Candidate> found;
    std::string parent = g_userFolder;
    while (!parent.empty() && parent.back() == '\\') parent.pop_back();
    if (!GetDirectoryName(parent)) return found;

    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(parent, entries)) return found;
    // Paths are compared in lower case, since Windows file names ignore case and our own file must
    // not be offered.
    const std::string own = Lowered(player_settings_detail::ConfigDatPath());
    for (const platform::FolderEntry& entry : entries) {
        // The leading dot also rules out the "." and ".." entries.
        if (!entry.folder || entry.name.starts_with('.')) continue;
        const std::string path = parent + "\\" + entry.name + "\\Save\\Config.dat";
        if (Lowered(path) == own) continue;
        CFile file;
        // The reads follow the file's order: the version number first, then the title. A missing
        // file or another version drops the folder without a message.
        if (!file.Open(path, FileMode::Read) || file.ReadUInt32() != kConfigDatVersion) continue;
        Candidate candidate;
        candidate.path = path;
        candidate.title = file.ReadString();
        platform::HostFile::Time time{};
        file.GetFileTime(time);
        candidate.date = FormatTime(time);
        found.push_back(std::move(candidate));
    }
    return found;
}

// The portable part of the other game's block over ours.
bool ImportFrom(const std::string& path) {
    CFile file;
    // Read into a buffer of its own, so a failed read returns before any current setting has
    // changed.
    UserSettings::Bytes imported{};
    if (!file.Open(path, FileMode::Read) ||
        player_settings_detail::ReadSettingsBlock(file, imported) != player_settings_detail::BlockRead::Read) {
        return false;
    }
    // Our settings are encoded first so that the bytes before kPortableStart stay ours; from there
    // to the end the imported bytes replace them, and the mix is decoded back as one block.
    UserSettings::Bytes ours{};
    g_userSettings.Encode(ours);
    std::copy(imported.begin() + UserSettings::kPortableStart, imported.end(), ours.begin() + UserSettings::kPortableStart);
    g_userSettings.Decode(ours);
    // The cursor belongs to this game's look.
    g_settings[SettingId::CursorType] = g_gameDef.DefaultSettings[SettingId::CursorType];
    // Comes last because the values just decoded were written by another game and may lie outside
    // the ranges used here.
    player_settings_detail::BringSettingsIntoRange();
    return true;
}

}  // namespace

bool ImportConfig() {
    const std::vector<Candidate> candidates = FindCandidates();
    if (candidates.empty()) return false;

    platform::MessageBoxes& boxes = platform::GetMessageBoxes();
    const std::string offer = platform::Utf8ToCp932(
        "インポート可能な他のゲームの設定ファイルが見つかりました\n"
        "他のゲームで設定したコンフィグデータを引き継げます\n"
        "一覧を表示してインポートしますか？\n\n"
        "※ボイスなどの一部設定は引き継がれません");
    if (boxes.Show(offer, g_gameDef.Title, platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::None,
                   false) != platform::MessageBoxResult::Yes) {
        return true;
    }

    // The import list: each candidate's title and the time its settings
    // were written.
    CInportDialog list;
    for (const Candidate& c : candidates) list.AddEntry(c.title, c.date);
    const std::string question = platform::Utf8ToCp932("のコンフィグデータをインポートしますか？");
    for (;;) {
        const int32_t chosen = list.DoModal();
        // A negative or too large index means that no entry was chosen, which ends the import with
        // nothing changed.
        if (chosen < 0 || static_cast<size_t>(chosen) >= candidates.size()) return true;
        const Candidate& candidate = candidates[chosen];
        if (boxes.Show(candidate.title + question, g_gameDef.Title, platform::MessageBoxButtons::YesNo,
                       platform::MessageBoxIcon::None, false) != platform::MessageBoxResult::Yes) {
            // A "no" to this title goes back to the same list, so another one can be picked.
            continue;
        }
        if (!ImportFrom(candidate.path)) {
            boxes.Show(platform::Utf8ToCp932("インポート元のデータの読み込みに失敗しました"), "",
                       platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::None, false);
        }
        return true;
    }
}
