#include "core/player_settings.h"

#include <algorithm>

#include "core/definition_tables.h"
#include "core/file.h"
#include "core/replacing_write.h"
#include "core/game_definition.h"
#include "core/key_name_table.h"
#include "core/text_color_groups.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

std::string g_userFolder;

namespace {

constexpr int32_t kNoKeyDefault163 = 67;  // F9
constexpr uint8_t kJoypadButtons = 32;
constexpr int32_t kCursorTypes = 5;

// The arrow keys for the four main directions, nothing for the diagonals.
constexpr uint8_t kDirectionKeys[8] = {0xC8, 0x00, 0xCD, 0x00, 0xD0, 0x00, 0xCB, 0x00};

// The int32 defaults that the definition stores, by SettingId.
constexpr std::pair<int32_t, int32_t> kStoredDefaultRanges[] = {
    {SettingId::ScreenMode, SettingId::AutoSaveTrigger},
    {SettingId::AutoSaveTrigger, SettingId::TextSpeed},
    {SettingId::TextSpeed, SettingId::FontName},
    {SettingId::FontOptions, SettingId::HotKey},
    {SettingId::InputAction, SettingId::InputAction + SettingId::kInputActions},
};

using Vector = std::vector<int32_t> UserVectors::*;

// What the settings hold before any file is read, besides SetDefaultSettings.
void SetGameDefaults() {
    UserSettings& s = g_userSettings;
    for (int32_t i = 99; i < UserSettings::kSaveNumbers; ++i) s.SaveProtectFlags[i] = 1;
    s.UseDirect3D = 1;
    s.BarPinFlags = {1, 0, 1, 1, 0};
    s.WindowPosition = {-1, 0};
    s.NewestSaveNumber = -1;
    s.FocusMemory = {4, 15, 0, 51, 41, 44, 88, 76, 80};
    s.UseJoypad = 1;
    s.BacklogMaxLines = 200;
    s.RewindDepth = 3;
    s.SurfaceCacheMB = 32;
}

int32_t DefaultHotKey(int32_t i) {
    return i < SettingId::kHotKeys ? FindKeyName(g_gameDef.HotKeyNames[i]) : kNoKeyDefault163;
}

uint8_t DefaultPadButton(size_t button) {
    return button < g_gameDef.DefaultPadButtons.size() ? static_cast<uint8_t>(g_gameDef.DefaultPadButtons[button])
                                                       : static_cast<uint8_t>(button);
}

// The stored arrays in file order, around the colour groups.
constexpr Vector kArraysBeforeColors[] = {&UserVectors::SystemFlags, &UserVectors::BGMHeard, &UserVectors::CGSeen,
                                          &UserVectors::SceneSeen, &UserVectors::VoiceSwitch,
                                          &UserVectors::CharTextColor};
constexpr Vector kArraysAfterColors[] = {&UserVectors::EventSeen, &UserVectors::MascotSwitch,
                                         &UserVectors::NameRevealed};

}  // namespace

std::string player_settings_detail::ConfigDatPath() { return g_userFolder + "Save\\Config.dat"; }

player_settings_detail::BlockRead player_settings_detail::ReadSettingsBlock(CFile& file, UserSettings::Bytes& block) {
    // A file cut short is damaged wherever the cut falls; only whole fields
    // can tell of another version or layout.
    if (file.Size() < 4) return BlockRead::Damaged;
    if (file.ReadUInt32() != kConfigDatVersion) return BlockRead::OtherVersion;
    const uint32_t titleStart = file.Tell();
    const std::string title = file.ReadString();
    if (file.Tell() - titleStart != title.size() + 1 || file.Size() - file.Tell() < 4) return BlockRead::Damaged;
    // A block of another size, an empty one among them, is another layout.
    const uint32_t rawLength = file.ReadUInt32();
    file.Seek(SeekOrigin::Current, -4);
    if (rawLength != UserSettings::kBytes) return BlockRead::OtherSize;
    if (file.ReadBlock(UserSettings::kBytes, block.data(), true) != UserSettings::kBytes) return BlockRead::Damaged;
    return BlockRead::Read;
}

void player_settings_detail::BringSettingsIntoRange() {
    UserSettings& s = g_userSettings;
    if (s.WindowSizeIndex < 0 || s.WindowSizeIndex > 8) s.WindowSizeIndex = 0;
    for (int32_t i = 0; i <= SettingId::kHotKeys; ++i) {
        int32_t& key = g_settings[SettingId::HotKey + i];
        if (key < 0 || key >= KeyNameTable::kSize) key = DefaultHotKey(i);
    }
    for (size_t b = 0; b < s.PadButtonMap.size(); ++b) {
        if (s.PadButtonMap[b] >= kJoypadButtons) s.PadButtonMap[b] = b < 4 ? DefaultPadButton(b) : static_cast<uint8_t>(b);
        if (s.PadButtonMap[b] >= kJoypadButtons) s.PadButtonMap[b] = static_cast<uint8_t>(b);
    }
    const auto mascots = static_cast<int32_t>(MascotTable.size());
    for (int32_t slot = 0; slot < SettingId::kMascotSlots; ++slot) {
        int32_t& choice = g_settings[SettingId::MascotChoice + slot];
        if (choice < -1 || choice >= mascots) choice = -1;
    }
    // Speeds run 0 to 32 and are subtracted from 32 into frame counts: one
    // out of range would give fades of no length or of years, or overflow.
    for (int32_t id : {SettingId::TransitionSpeed, SettingId::EffectSpeed, SettingId::WindowFadeSpeed,
                       SettingId::MenuFadeSpeed, SettingId::TextSpeed, SettingId::AutoSpeed, SettingId::SkipSpeed}) {
        g_settings[id] = std::clamp(g_settings[id], 0, 32);
    }
    // The configuration menu's scroll bar holds its place to the menu's
    // height, but only takes a place that is not negative.
    s.ConfigListScroll = std::max(0, s.ConfigListScroll);
    int32_t& cursor = g_settings[SettingId::CursorType];
    if (cursor < 0 || cursor >= kCursorTypes) cursor = std::clamp(g_gameDef.DefaultSettings[SettingId::CursorType], 0, kCursorTypes - 1);
    const auto font = s.GetFontName();
    s.SetFontName(font.data(), font.size());
}

void SetDefaultSettings() {
    UserSettings& s = g_userSettings;
    s.PadButtonMap = {};
    s.KeyButtonMap = {};
    s.LastWindowedMode = 0;
    s.Settings = {};
    s.SetFontName(g_gameDef.DefaultFontName.data(), g_gameDef.DefaultFontName.size());
    for (const auto& [first, end] : kStoredDefaultRanges) {
        for (int32_t id = first; id < end; ++id) g_settings[id] = g_gameDef.DefaultSettings[id];
    }
    for (int32_t slot = 0; slot < SettingId::kMascotSlots; ++slot) {
        g_settings[SettingId::MascotChoice + slot] = -1;
        // Unsigned, so that an absurd width from the definition wraps instead of overflowing.
        g_settings[SettingId::MascotX + slot] =
            static_cast<int32_t>(static_cast<uint32_t>(g_gameDef.ScreenWidth) - 100u * static_cast<uint32_t>(slot + 1));
    }
    for (size_t b = 0; b < s.PadButtonMap.size(); ++b) s.PadButtonMap[b] = static_cast<uint8_t>(b);
    for (size_t b = 0; b < 4; ++b) s.PadButtonMap[b] = DefaultPadButton(b);
    std::copy(std::begin(kDirectionKeys), std::end(kDirectionKeys), s.KeyButtonMap.begin());
    for (size_t b = 0; b < 4; ++b) s.KeyButtonMap[8 + b] = static_cast<uint8_t>(FindKeyName(g_gameDef.DefaultKeyNames[b]));
    for (int32_t i = 0; i <= SettingId::kHotKeys; ++i) g_settings[SettingId::HotKey + i] = DefaultHotKey(i);

    for (size_t g = 0; g < TextColorGroupTable.size(); ++g) ResetTextColorGroup(static_cast<int32_t>(g));
    auto& flags = g_userVectors.SystemFlags;
    for (const FlagButtonDef& row : FlagButtonTable) {
        // A flag the vector does not have is the table's mistake, not a reason to write elsewhere.
        if (row.flagIndex >= 0 && static_cast<size_t>(row.flagIndex) < flags.size()) flags[row.flagIndex] = row.defaultValue;
    }
    std::fill(g_userVectors.VoiceSwitch.begin(), g_userVectors.VoiceSwitch.end(), 1);
    std::fill(g_userVectors.MascotSwitch.begin(), g_userVectors.MascotSwitch.end(), 0);
}

bool SizeUserVectors() {
    UserVectors& v = g_userVectors;
    if (!v.SystemFlags.empty()) return true;
    const size_t characters = CharacterTable.size();
    v.SystemFlags.assign(UserVectors::kSystemFlags, 0);
    v.CGSeen.assign(CGTable.size(), 0);
    v.SceneSeen.assign(SceneTable.size(), 0);
    v.BGMHeard.assign(BGMTable.size(), 0);
    v.MascotSwitch.assign(MascotTable.size(), 0);
    v.VoiceSwitch.assign(characters, 1);
    v.CharTextColor.assign(characters, 0);
    v.TextColorGroups.assign(TextColorGroupTable.size(), TextColor{});
    v.EventSeen.assign(EventTable.size(), 0);
    v.NameRevealed.resize(characters);
    for (size_t i = 0; i < characters; ++i) v.NameRevealed[i] = CharacterTable[i].nameHidden ? 0 : 1;
    return true;
}

bool ReadConfigDat(bool* damaged) {
    if (damaged) *damaged = false;
    g_userSettings = UserSettings{};
    SetDefaultSettings();
    SetGameDefaults();

    const std::string path = player_settings_detail::ConfigDatPath();
    CFile file;
    if (!file.Open(path, FileMode::Read)) return false;
    UserSettings::Bytes block{};
    const auto read = player_settings_detail::ReadSettingsBlock(file, block);
    if (read != player_settings_detail::BlockRead::Read) {
        file.Close();
        // The player's unlocks live in the file: it is kept before the
        // defaults are written over it.
        KeepAside(path);
        if (damaged) *damaged = read == player_settings_detail::BlockRead::Damaged;
        if (read == player_settings_detail::BlockRead::OtherSize) {
            platform::GetMessageBoxes().Show(platform::Utf8ToCp932("設定ファイルのバージョンが違います。初期化されます。"),
                                             "", platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::None, false);
        }
        return false;
    }
    g_userSettings.Decode(block);

    // Arrays keep this game's lengths: a longer stored array fills only
    // them, a shorter one leaves the rest as it was. One that is cut short
    // or does not inflate fills what it can; the file is then kept before
    // it is written over.
    UserVectors& v = g_userVectors;
    bool whole = true;
    auto readArray = [&](auto& elements) {
        whole = file.ReadArray(elements, static_cast<int32_t>(elements.size()), false) && whole;
    };
    for (Vector vector : kArraysBeforeColors) readArray(v.*vector);
    readArray(v.TextColorGroups);
    for (Vector vector : kArraysAfterColors) readArray(v.*vector);
    file.Close();
    if (!whole) {
        KeepAside(path);
        if (damaged) *damaged = true;
    }
    player_settings_detail::BringSettingsIntoRange();
    return true;
}

bool WriteConfigDat() {
    return WriteFileReplacing(player_settings_detail::ConfigDatPath(), [](CFile& file) {
        UserSettings::Bytes block{};
        g_userSettings.Encode(block);
        const uint32_t version = kConfigDatVersion;
        const uint32_t rawLength = UserSettings::kBytes;
        uint8_t word[4];
        auto putWord = [&](uint32_t value) {
            for (int b = 0; b < 4; ++b) word[b] = static_cast<uint8_t>(value >> (8 * b));
            file.Write(word, 4);
        };
        putWord(version);
        file.Write(g_gameDef.Title.c_str(), static_cast<uint32_t>(g_gameDef.Title.size() + 1));
        putWord(rawLength);
        file.WriteBlock(block.data(), UserSettings::kBytes);
        const UserVectors& v = g_userVectors;
        for (Vector vector : kArraysBeforeColors) file.WriteArray(v.*vector);
        file.WriteArray(v.TextColorGroups);
        for (Vector vector : kArraysAfterColors) file.WriteArray(v.*vector);
        return true;
    });
}
