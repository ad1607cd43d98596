#include "sysui/overlays/player_data_notice.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "app/settings_helpers.h"
#include "core/player_settings.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kFailSound = 3;
constexpr int32_t kFirstAutoSave = 99;

// Where a notice is said besides the log. The settings file is read before
// the window exists, where the start-up already speaks in boxes; everything
// else happens during play, where the information line speaks.
enum class Medium { InfoLine, Box };

struct NoticeFacts {
    PlayerDataNotice notice;
    Medium medium;
    // Played with the line when the notice refuses what the player asked for.
    bool failSound;
    // UTF-8; for a notice with a save number the manual slot's text takes
    // the slot's number from 1, the auto-save's its place in the ring from 1.
    const char* text;
    const char* autoSaveText;
};

constexpr NoticeFacts kNotices[] = {
    {PlayerDataNotice::AutoSaveNotWritten, Medium::InfoLine, false, "オートセーブできませんでした", nullptr},
    {PlayerDataNotice::SaveNotWritten, Medium::InfoLine, true, "%d番にセーブできませんでした",
     "AUTO %d番にセーブできませんでした"},
    {PlayerDataNotice::SaveNotDeleted, Medium::InfoLine, true, "%d番のデータを削除できませんでした",
     "AUTO %d番のデータを削除できませんでした"},
    {PlayerDataNotice::SavesNotExchanged, Medium::InfoLine, true, "%d番のデータと入れ替えできませんでした",
     "AUTO %d番のデータと入れ替えできませんでした"},
    {PlayerDataNotice::SettingsNotWritten, Medium::InfoLine, false, "設定を保存できませんでした", nullptr},
    {PlayerDataNotice::ReadMarksNotWritten, Medium::InfoLine, false, "既読情報を保存できませんでした", nullptr},
    {PlayerDataNotice::SaveDamaged, Medium::InfoLine, true, "%d番のデータは壊れています",
     "AUTO %d番のデータは壊れています"},
    {PlayerDataNotice::SettingsDamaged, Medium::Box, false,
     "設定ファイルが壊れています。初期化されます。\n壊れたファイルは Config.dat.bak に残してあります。", nullptr},
    {PlayerDataNotice::SettingsPartDamaged, Medium::Box, false,
     "設定ファイルの一部が壊れています。読めなかった部分は初期化されます。\n"
     "壊れたファイルは Config.dat.bak に残してあります。",
     nullptr},
    {PlayerDataNotice::ReadMarksDamaged, Medium::InfoLine, false,
     "既読情報が壊れていたため、読めなかった分は未読に戻りました（Script.dat.bak に残してあります）", nullptr},
};

constexpr bool EveryNoticeOnceInOrder() {
    for (size_t i = 0; i < std::size(kNotices); ++i) {
        if (kNotices[i].notice != static_cast<PlayerDataNotice>(i)) return false;
    }
    return true;
}
static_assert(EveryNoticeOnceInOrder(), "one row per notice, in the enum's order");

std::string TextOf(const NoticeFacts& facts, int32_t saveNumber) {
    const bool autoSave = facts.autoSaveText && saveNumber >= kFirstAutoSave;
    const char* format = autoSave ? facts.autoSaveText : facts.text;
    if (!facts.autoSaveText) return format;
    char text[128];
    std::snprintf(text, sizeof text, format, autoSave ? saveNumber - kFirstAutoSave + 1 : saveNumber + 1);
    return text;
}

}  // namespace

void TellPlayerData(PlayerDataNotice notice, int32_t saveNumber) {
    const auto index = static_cast<size_t>(notice);
    if (index >= std::size(kNotices)) return;
    const NoticeFacts& facts = kNotices[index];
    const std::string text = TextOf(facts, saveNumber);
    std::string line = text;
    for (char& c : line) {
        if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "[player data] %s\n", line.c_str());
    const std::string shown = platform::Utf8ToCp932(text);
    if (facts.medium == Medium::Box) {
        platform::GetMessageBoxes().Show(shown, "", platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::None,
                                         false);
        return;
    }
    CloseInfoMessage();
    ShowInfoMessage(shown, 0, 1);
    if (facts.failSound) PlaySystemSE(kFailSound);
}

bool StoreConfigDat() {
    if (WriteConfigDat()) return true;
    TellPlayerData(PlayerDataNotice::SettingsNotWritten);
    return false;
}
