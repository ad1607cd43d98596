/*
 * Covers the life of Config.dat: defaults from the game definition, writing, reading, repair of
 * bad values, damaged files and import from another game. The file holds a version, a title, a
 * compressed settings block and then ten arrays. The fixture fills the global definition and
 * tables and points g_userFolder at a temporary folder; tests then change the global settings and
 * vectors, write a file and read it back. A test that needs defaults calls ReadConfigDat first,
 * while no file exists.
 */
#include "core/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/definition_tables.h"
#include "core/file.h"
#include "core/game_definition.h"
#include "core/key_name_table.h"
#include "core/text_color_groups.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/fake/fake_list_dialogs.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A config-page toggle of system flag `flag` whose default is `defaultValue`.
FlagButtonDef FlagButton(int32_t flag, int32_t defaultValue) {
    FlagButtonDef def;
    def.pageGroup = 1;
    def.flagIndex = flag;
    def.value = 1;
    def.defaultValue = defaultValue;
    return def;
}

// A small game: two characters, one colour group, one flag button, a mascot
// and a system voice; its user folder is "Games/This" in a temporary folder.
class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Definition, tables and vectors are globals that outlive a test, so each test starts by
        // rebuilding them.
        g_gameDef = GameDefinition{};
        g_gameDef.Title = "This";
        g_gameDef.ScreenWidth = 800;
        g_gameDef.DefaultFontName = "Font";
        // The four names cover the outcomes of the lookup: two known keys, an empty name and a
        // name no key has.
        g_gameDef.DefaultKeyNames = {platform::Utf8ToCp932("Ｚ"), platform::Utf8ToCp932("Ｘ"), "", "nothing"};
        g_gameDef.DefaultPadButtons = {3, 2, 1, 0};
        g_gameDef.HotKeyNames = {platform::Utf8ToCp932("Ｆ１２"), "", "", "", "", "", platform::Utf8ToCp932("Ｆ１")};
        // Each id gets a value of its own, 1000 plus the id, so a copied default shows where it
        // came from: 1065 can only be entry 65.
        for (int32_t id = 65; id < 170; ++id) g_gameDef.DefaultSettings[id] = 1000 + id;
        g_gameDef.DefaultSettings[SettingId::CursorType] = 2;
        g_gameDef.DefaultSettings[SettingId::SystemVoiceChar] = -2;
        // The callback is generic because every table has its own record type.
        ForEachDefinitionTable([](DefinitionTableId, const char*, const RecordSchema&, auto& table) { table.clear(); });
        // The table sizes fix the lengths of the player's arrays: three pictures and two pieces of
        // music here.
        CGTable.resize(3);
        BGMTable.resize(2);
        CharacterTable = {CharacterDef{"a", 0, 0, 0, {}}, CharacterDef{"b", 0, 1, 1, {}}};
        TextColorGroupTable = {TextColorGroupDef{"g", "", 15, 0, 4}};
        // The second button names flag 5000, beyond the system flags. Its default has to be passed
        // over and not written past the array.
        FlagButtonTable = {FlagButton(7, 5), FlagButton(5000, 9)};
        MascotTable.resize(1);
        SystemVoiceTable = {SystemVoiceDef{4, -1}};
        g_userVectors = UserVectors{};
        // Must come after the tables, whose sizes it reads.
        SizeUserVectors();
        // Writing a dummy file creates the Save folder, so WriteConfigDat has a place to write to.
        folder_.WriteFile("Games/This/Save/.keep", "");
        g_userFolder = folder_.EnginePath() + "\\Games\\This\\";
    }

    fs::path Host(const std::string& relative) const { return folder_.Path() / relative; }

    // A settings file with the given version, title, block length and arrays.
    void WriteFile(const std::string& relative, uint32_t version, const std::string& title,
                   const std::vector<uint8_t>& block, const std::vector<std::vector<int32_t>>& arrays = {}) {
        // Lets a test create the folder of another game simply by writing a file into it.
        fs::create_directories(Host(relative).parent_path());
        CFile file;
        ASSERT_TRUE(file.Open(platform::ToEnginePath(Host(relative).string()), FileMode::Write));
        uint8_t word[4];
        auto put = [&](uint32_t v) {
            // Low byte first: version 110 is stored as 6E 00 00 00.
            for (int b = 0; b < 4; ++b) word[b] = static_cast<uint8_t>(v >> (8 * b));
            file.Write(word, 4);
        };
        put(version);
        // The terminating NUL is part of the stored title. For "This" the version and title take 4
        // + 5 = 9 bytes, which is where the block starts.
        file.Write(title.c_str(), static_cast<uint32_t>(title.size() + 1));
        // The length stored here is that of the raw bytes, before WriteBlock compresses them. An
        // empty block consists of this length alone.
        put(static_cast<uint32_t>(block.size()));
        if (!block.empty()) file.WriteBlock(block.data(), static_cast<uint32_t>(block.size()));
        for (const auto& array : arrays) file.WriteArray(array);
        ASSERT_TRUE(file.Flush());
    }

    static std::vector<uint8_t> Block(const UserSettings& s) {
        // The encoded form has a fixed size: 298 settings of 4 bytes from offset 1692 on end at
        // 2884.
        UserSettings::Bytes bytes{};
        s.Encode(bytes);
        return {bytes.begin(), bytes.end()};
    }

    ScopedTempFolder folder_;
    platform::ScopedFakeMessageBoxes boxes_;
};

TEST_F(PlayerSettingsTest, FieldsLieAtTheirOffsetsInTheBlock) {
    UserSettings s;
    // Every field gets a different byte, so two swapped fields cannot pass for each other.
    s.SaveProtectFlags[118] = 0x11;
    s.UseDirect3D = 0x22;
    s.WindowSizeIndex = 0x33;
    s.FocusMemory[8] = 0x44;
    s.UseJoypad = 0x55;
    s.SurfaceCacheMB = 0x66;
    s.PadButtonMap[11] = 0x77;
    s.KeyButtonMap[0] = 0x88;
    s.LastWindowedMode = 0x99;
    s.Settings[0] = 0xAA;
    // -2 is FE FF FF FF in the file, so its first and last bytes at 2880 and 2883 show both the
    // byte order and the sign.
    s.Settings[297] = -2;
    UserSettings::Bytes bytes{};
    s.Encode(bytes);
    struct Row {
        size_t offset;
        uint8_t value;
    };
    // The offsets follow from the element sizes: flag 118 lies at 118 * 4 = 472, while the pad map
    // has one byte per entry and ends at 1655, just before the key map.
    const Row rows[] = {{472, 0x11}, {476, 0x22}, {504, 0x33}, {592, 0x44}, {1108, 0x55}, {1128, 0x66},
                        {1655, 0x77}, {1656, 0x88}, {1688, 0x99}, {1692, 0xAA}, {2880, 0xFE}, {2883, 0xFF}};
    for (const Row& row : rows) EXPECT_EQ(bytes[row.offset], row.value) << row.offset;
    UserSettings back;
    back.Decode(bytes);
    UserSettings::Bytes again{};
    back.Encode(again);
    // Comparing whole blocks also covers the fields that no row names.
    EXPECT_EQ(again, bytes);
}

TEST_F(PlayerSettingsTest, DefaultsComeFromTheDefinition) {
    // The answer is false because nothing was read, yet the defaults are in place afterwards.
    EXPECT_FALSE(ReadConfigDat());  // no file yet
    const UserSettings& s = g_userSettings;
    EXPECT_EQ(s.SaveProtectFlags[98], 0);
    EXPECT_EQ(s.SaveProtectFlags[99], 1);
    EXPECT_EQ(s.BarPinFlags, (std::array<int32_t, 5>{1, 0, 1, 1, 0}));
    EXPECT_EQ(s.WindowPosition[0], -1);
    EXPECT_EQ(s.NewestSaveNumber, -1);
    EXPECT_EQ(s.FocusMemory[8], 80);
    EXPECT_EQ(s.BacklogMaxLines, 200);
    EXPECT_EQ(s.PadButtonMap, (std::array<uint8_t, 12>{3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The first eight entries are directions in the order of the input bits: 0 is up and 6 is
    // left. The game's own key names fill the entries from 8 on.
    EXPECT_EQ(s.KeyButtonMap[0], 0xC8);
    EXPECT_EQ(s.KeyButtonMap[6], 0xCB);
    EXPECT_EQ(s.KeyButtonMap[8], 0x2C);   // Ｚ
    EXPECT_EQ(s.KeyButtonMap[9], 0x2D);   // Ｘ
    EXPECT_EQ(s.KeyButtonMap[10], 0);     // empty name: no key
    EXPECT_EQ(s.KeyButtonMap[11], 0);     // unknown name
    EXPECT_EQ(g_settings[SettingId::MascotChoice + 31], -1);
    // Mascot i starts at the screen width minus 100 * (i + 1): 800 - 100 = 700, then 600.
    EXPECT_EQ(g_settings[SettingId::MascotX], 700);
    EXPECT_EQ(g_settings[SettingId::MascotX + 1], 600);
    EXPECT_EQ(g_settings[SettingId::ScreenMode], 1065);
    // Defaults are taken as the definition gives them. The limit of 32 on speeds is applied to
    // values from a file.
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 1110);
    EXPECT_EQ(g_settings[SettingId::SystemVoiceVolume], 1150);
    EXPECT_EQ(g_settings[SettingId::InputAction + 5], 1169);
    EXPECT_EQ(g_settings[SettingId::HotKey], 0x58);
    EXPECT_EQ(g_settings[SettingId::HotKey + 6], 0x3B);
    EXPECT_EQ(g_settings[SettingId::HotKey163], 67);
    EXPECT_EQ(std::string(s.GetFontName().data()), "Font");
    EXPECT_EQ(g_userVectors.SystemFlags[7], 5);   // the flag button's default
    EXPECT_EQ(g_userVectors.VoiceSwitch, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(g_userVectors.NameRevealed, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(g_userVectors.TextColorGroups[0].red, 15);
    // Red 15 and blue 4 times 16 are F0 and 40.
    EXPECT_EQ(g_userVectors.CharTextColor[0], 0xF00040);
    // A first start without a file is normal and shows no message.
    EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(PlayerSettingsTest, GroupColoursFromTheTablesStayInRange) {
    struct Row {
        const char* name;
        int32_t red, green, blue;
        int32_t expected;
    };
    // 16 * 16 would be 256, one more than a byte holds, so 16 and above give 255. The largest and
    // smallest inputs would overflow if they were multiplied before being limited.
    const Row rows[] = {
        {"components times 16", 15, 1, 4, 0xF01040},
        {"16 and more give 255", 16, 0x7FFFFFFF, 0, 0xFFFF00},
        {"negative components give 0", INT32_MIN, -1, 2, 0x000020},
        {"black becomes blue 1", 0, 0, 0, 0x000001},
    };
    for (const Row& row : rows) {
        TextColorGroupTable[0] = {"g", "", row.red, row.green, row.blue};
        ResetTextColorGroup(0);
        // Both characters belong to group 0, so both take its colour.
        EXPECT_EQ(g_userVectors.CharTextColor, (std::vector<int32_t>{row.expected, row.expected})) << row.name;
    }
}

// A text colour's group tells whether its character's name is known: the
// first character of the group among those the definition checks decides;
// a group no checked character has reveals nothing to hide.
TEST_F(PlayerSettingsTest, AColourGroupRevealsItsFirstCheckedCharactersName) {
    // The first number is the colour group: "a" has 0, "b" and "c" share 1, and "d" has 2.
    CharacterTable = {CharacterDef{"a", 0, 0, 1, {}}, CharacterDef{"b", 1, 0, 0, {}}, CharacterDef{"c", 1, 0, 0, {}},
                      CharacterDef{"d", 2, 0, 1, {}}};
    // Called again because the table grew from two characters to four.
    SizeUserVectors();
    g_userVectors.NameRevealed = {0, 1, 0, 0};
    struct Row {
        int32_t checked, group;
        bool revealed;
    };
    // Group 1 is revealed by "b" although "c" is not. With only three characters checked, "d"
    // drops out and group 2 has nothing to hide. A negative count checks nobody, and 99 is held to
    // the four characters there are.
    const Row rows[] = {
        {4, 0, false}, {4, 1, true},  {4, 2, false}, {4, 7, true}, {4, -1, true},
        {3, 2, true},  {0, 0, true},  {-5, 0, true}, {99, 0, false},
    };
    for (const Row& row : rows) {
        g_gameDef.RevealCheckCount = row.checked;
        EXPECT_EQ(IsNameRevealedByColorGroup(row.group), row.revealed) << row.group << " of " << row.checked;
    }
    // Leaves an entry for "a" only, so the flag of "b" lies past the end of the array.
    g_userVectors.NameRevealed.resize(1);
    g_gameDef.RevealCheckCount = 4;
    EXPECT_FALSE(IsNameRevealedByColorGroup(1)) << "a file short of the character reveals nothing";
}

TEST_F(PlayerSettingsTest, MascotPositionsOfAnyScreenWidthWrapAround) {
    g_gameDef.ScreenWidth = INT32_MIN;
    SetDefaultSettings();
    // INT32_MIN - 100 wraps to INT32_MAX - 99. Signed overflow is undefined in C++, so the
    // subtraction has to be done in another type.
    EXPECT_EQ(g_settings[SettingId::MascotX], INT32_MAX - 99);
    EXPECT_EQ(g_settings[SettingId::MascotX + 31], INT32_MAX - 3199);
}

TEST_F(PlayerSettingsTest, ALongFontNameIsCutTo31Bytes) {
    g_gameDef.DefaultFontName = std::string(40, 'f');
    SetDefaultSettings();
    // The name has 32 bytes in the settings, the last of them for the NUL.
    EXPECT_EQ(std::string(g_userSettings.GetFontName().data()), std::string(31, 'f'));
    // A double-byte character across the 31st byte goes whole: one ASCII
    // byte then fifteen two-byte characters fill 31 bytes exactly, and a
    // second ASCII byte in front pushes the last one's trail past the end.
    const std::string wide = platform::Utf8ToCp932("ゴシックゴシックゴシックゴシックゴシック");
    for (const std::string& lead : {std::string("f"), std::string("ff")}) {
        g_gameDef.DefaultFontName = lead + wide;
        SetDefaultSettings();
        const std::string cut(g_userSettings.GetFontName().data());
        // With one leading byte, 1 + 15 * 2 = 31 fits exactly. With two, a fifteenth character
        // would need 32 bytes, so only fourteen stay: 2 + 14 * 2 = 30.
        const size_t expected = lead.size() == 1 ? 31 : 30;
        EXPECT_EQ(cut, (lead + wide).substr(0, expected)) << lead.size();
    }
}

TEST_F(PlayerSettingsTest, WrittenSettingsReadBack) {
    ReadConfigDat();
    g_userSettings.PlayTime = {1, 2, 3, 4};
    g_settings[SettingId::TextSpeed] = 7;
    g_userVectors.CGSeen = {1, 0, 1};
    g_userVectors.TextColorGroups[0] = {1, 2, 3};
    g_userVectors.NameRevealed = {0, 1};
    ASSERT_TRUE(WriteConfigDat());
    // The temporary file used while writing must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(Host("Games/This/Save/Config.dat.tmp")));

    // Clears the values in memory, so what is compared below has to come from the file.
    g_userVectors.CGSeen = {0, 0, 0};
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_userSettings.PlayTime, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 7);
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(g_userVectors.TextColorGroups[0].blue, 3);
    EXPECT_EQ(g_userVectors.NameRevealed, (std::vector<int32_t>{0, 1}));
    // A file that reads well is not backed up.
    EXPECT_FALSE(fs::exists(Host("Games/This/Save/Config.dat.bak")));
}

TEST_F(PlayerSettingsTest, FilesOfAnotherLayoutGiveDefaultsAndAreKept) {
    ReadConfigDat();
    // A value other than the default, so the fall back to defaults shows as 0.
    g_userSettings.PlayTime[0] = 5;
    const std::vector<uint8_t> good = Block(g_userSettings);
    struct Row {
        const char* name;
        uint32_t version;
        std::vector<uint8_t> block;
        bool box;
    };
    // A different version falls back silently, while the right version with a block of the wrong
    // size shows the message. 2880 is four bytes short of the full 2884.
    const Row rows[] = {
        {"version 109", 109, good, false},
        {"a block of 2880 bytes", 110, std::vector<uint8_t>(good.begin(), good.end() - 4), true},
        {"an empty block", 110, {}, true},
    };
    for (const Row& row : rows) {
        boxes_->shown.clear();
        WriteFile("Games/This/Save/Config.dat", row.version, "This", row.block);
        EXPECT_FALSE(ReadConfigDat()) << row.name;
        EXPECT_EQ(g_userSettings.PlayTime[0], 0) << row.name;
        ASSERT_EQ(boxes_->shown.size(), row.box ? 1u : 0u) << row.name;
        if (row.box) {
            EXPECT_EQ(platform::Cp932ToUtf8(boxes_->shown[0].text), "設定ファイルのバージョンが違います。初期化されます。");
        }
        EXPECT_TRUE(fs::exists(Host("Games/This/Save/Config.dat.bak"))) << row.name;
        // Removed so that the next row has to produce its own backup.
        fs::remove(Host("Games/This/Save/Config.dat.bak"));
    }
}

TEST_F(PlayerSettingsTest, StoredArraysKeepThisGamesLengths) {
    ReadConfigDat();
    const std::vector<uint8_t> block = Block(g_userSettings);
    // SystemFlags, BGMHeard, CGSeen (two more than this game has, then one fewer).
    std::vector<int32_t> flags(1000, 0);
    // Only three of the ten arrays are written. A file that ends after a complete array in this
    // way is still accepted, and without a message.
    WriteFile("Games/This/Save/Config.dat", 110, "This", block, {flags, {1, 1}, {1, 1, 1, 1, 1}});
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_TRUE(boxes_->shown.empty());

    // The 7 marks the element that the shorter stored array does not reach.
    g_userVectors.CGSeen = {0, 0, 7};
    WriteFile("Games/This/Save/Config.dat", 110, "This", block, {flags, {1, 1}, {1, 1}});
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_userVectors.CGSeen, (std::vector<int32_t>{1, 1, 7}));  // the rest stays as it was
}

TEST_F(PlayerSettingsTest, ValuesThatIndexSomethingAreBroughtIntoRange) {
    ReadConfigDat();
    UserSettings wild = g_userSettings;
    wild.WindowSizeIndex = 9;
    wild.PadButtonMap[0] = 200;
    // Device buttons run from 0 to 31, so 32 is the first number to be rejected.
    wild.PadButtonMap[9] = 32;
    // Key codes fill one byte, so 256 and -1 are just outside at either end.
    wild.Settings[SettingId::HotKey] = 256;
    wild.Settings[SettingId::HotKey163] = -1;
    wild.Settings[SettingId::MascotChoice] = 1;  // the game has one mascot: 0 only
    wild.Settings[SettingId::MascotChoice + 1] = 0;
    wild.Settings[SettingId::SystemVoiceChar] = 5;  // only 4 is offered, but 5 indexes nothing
    wild.Settings[SettingId::CursorType] = 9;
    // Eight settings of four bytes fill the whole name with letters. Read as a C string it would
    // run on into the next setting, so the 32nd byte has to become the NUL.
    for (int i = 0; i < 8; ++i) wild.Settings[SettingId::FontName + i] = 0x41414141;  // no NUL
    WriteFile("Games/This/Save/Config.dat", 110, "This", Block(wild));
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_userSettings.WindowSizeIndex, 0);
    // A bad entry goes back to this game's default for that entry, 3 for button 0 and 9 for button
    // 9, and leaves the other entries alone.
    EXPECT_EQ(g_userSettings.PadButtonMap[0], 3);
    EXPECT_EQ(g_userSettings.PadButtonMap[9], 9);
    EXPECT_EQ(g_settings[SettingId::HotKey], 0x58);
    EXPECT_EQ(g_settings[SettingId::HotKey163], 67);
    // A mascot choice the game does not have becomes -1, meaning none.
    EXPECT_EQ(g_settings[SettingId::MascotChoice], -1);
    EXPECT_EQ(g_settings[SettingId::MascotChoice + 1], 0);
    EXPECT_EQ(g_settings[SettingId::SystemVoiceChar], 5);
    EXPECT_EQ(g_settings[SettingId::CursorType], 2);
    EXPECT_EQ(std::string(g_userSettings.GetFontName().data()), std::string(31, 'A'));
}

// Speeds become frame counts as 32 minus the speed, and the configuration
// menu's place an offset on screen: a damaged file must not make either
// overflow or run backwards.
TEST_F(PlayerSettingsTest, SpeedsAndTheConfigMenusPlaceComeIntoRange) {
    ReadConfigDat();
    UserSettings wild = g_userSettings;
    // Speeds are moved to the nearest end of 0 to 32 instead of going back to their default: 40
    // becomes 32 and -1 becomes 0.
    wild.Settings[SettingId::AutoSpeed] = 40;
    // 32 - INT32_MIN does not fit in 32 bits, so the limit has to apply before a frame count is
    // worked out.
    wild.Settings[SettingId::MenuFadeSpeed] = INT32_MIN;
    wild.Settings[SettingId::WindowFadeSpeed] = -1;
    wild.Settings[SettingId::TextSpeed] = 17;
    wild.ConfigListScroll = -7;
    WriteFile("Games/This/Save/Config.dat", 110, "This", Block(wild));
    ASSERT_TRUE(ReadConfigDat());
    EXPECT_EQ(g_settings[SettingId::AutoSpeed], 32);
    EXPECT_EQ(g_settings[SettingId::MenuFadeSpeed], 0);
    EXPECT_EQ(g_settings[SettingId::WindowFadeSpeed], 0);
    // A value inside the range is left alone.
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 17);
    EXPECT_EQ(g_userSettings.ConfigListScroll, 0);
}

TEST_F(PlayerSettingsTest, TruncatedAndGarbageFilesFailCleanly) {
    ReadConfigDat();
    ASSERT_TRUE(WriteConfigDat());
    std::vector<uint8_t> whole;
    {
        CFile file;
        ASSERT_TRUE(file.Open(player_settings_detail::ConfigDatPath(), FileMode::Read));
        whole.resize(file.Size());
        file.Read(whole.data(), static_cast<uint32_t>(whole.size()));
    }
    std::vector<std::vector<uint8_t>> cases;
    // The small cuts fall inside the version (2), the title (6) and the block's length (12), since
    // the block starts at byte 9.
    for (size_t cut : {size_t{0}, size_t{2}, size_t{6}, size_t{12}, whole.size() / 2, whole.size() - 1}) {
        cases.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    std::vector<uint8_t> garbage = whole;
    // Byte 12 is the top byte of the block's length. Flipped to 5A it claims more than 1.5 billion
    // bytes, so a length must not be believed before it is checked.
    for (size_t i = 12; i < garbage.size(); i += 3) garbage[i] ^= 0x5A;
    cases.push_back(garbage);
    for (const auto& bytes : cases) {
        folder_.WriteFile("Games/This/Save/Config.dat", std::string(bytes.begin(), bytes.end()));
        // No result is compared: the test passes if each read returns without reaching outside its
        // buffers.
        ReadConfigDat();  // whatever it decides, it must stay inside the data
    }
}

// Each part of the file damaged in turn: a cut anywhere or a block that does
// not inflate is damage (never another version), the file is kept as it was
// found, and what came before the damage (and after a bad array) is read.
TEST_F(PlayerSettingsTest, DamageInEveryPartIsDamageAndTheFileIsKept) {
    ReadConfigDat();
    // One marked value in the block and in arrays before, at and after CGSeen, so each part can be
    // seen to have survived or not.
    g_userSettings.PlayTime = {7, 0, 0, 0};
    g_userVectors.BGMHeard = {1, 0};
    g_userVectors.CGSeen = {0, 1, 1};
    g_userVectors.MascotSwitch = {1};
    ASSERT_TRUE(WriteConfigDat());
    std::vector<uint8_t> whole;
    {
        // The inner scope closes the file before the rows below overwrite it.
        CFile file;
        ASSERT_TRUE(file.Open(player_settings_detail::ConfigDatPath(), FileMode::Read));
        whole.resize(file.Size());
        file.Read(whole.data(), static_cast<uint32_t>(whole.size()));
    }
    // Where each part starts: the block, then the ten arrays in file order.
    size_t block = 0;
    // The file is walked with the reader's own skip functions, so the offsets follow the data and
    // need no fixed numbers.
    std::vector<size_t> arrays;
    {
        CFile file;
        file.OpenView(whole);
        file.ReadUInt32();
        file.SkipString();
        block = file.Tell();
        // The block is laid out like an array, so the same call steps over it.
        file.SkipArray();
        for (int i = 0; i < 10; ++i) {
            arrays.push_back(file.Tell());
            ASSERT_TRUE(file.SkipArray());
        }
    }
    const size_t cgSeen = arrays[2];
    auto cut = [&](size_t size) { return std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)); };
    auto spoil = [&](size_t at) {
        std::vector<uint8_t> bytes = whole;
        // The first eight bytes stay whole, so the reader can still tell where the array ends and
        // go on with the next one.
        for (size_t i = at + 8; i < at + 12; ++i) bytes[i] ^= 0xA5;  // inside the zlib stream
        return bytes;
    };
    struct Row {
        std::string name;
        std::vector<uint8_t> bytes;
        bool settingsRead;  // the block survived
        bool bgmRead;       // the array before CGSeen survived
        bool mascotsRead;   // an array after CGSeen survived
    };
    // A cut loses everything behind it, but a spoiled array loses only itself: after a cut in
    // CGSeen the mascots are gone, and after spoiled data in it they are read.
    std::vector<Row> rows = {
        {"empty", {}, false, false, false},
        {"cut inside the version", cut(2), false, false, false},
        {"cut inside the title", cut(6), false, false, false},
        {"cut before the block's length: 9 bytes", cut(block), false, false, false},
        {"cut inside the block", cut(block + 12), false, false, false},
        {"a block that does not inflate", spoil(block), false, false, false},
        {"cut inside CGSeen", cut(cgSeen + 10), true, true, false},
        {"CGSeen does not inflate", spoil(cgSeen), true, true, true},
        {"cut before the last array", cut(arrays[9]), true, true, true},
        {"cut inside the last array", cut(whole.size() - 1), true, true, true},
    };
    for (size_t i = 0; i < arrays.size(); ++i) {
        // BGMHeard is array 1 and MascotSwitch array 8, so each is complete only when the cut
        // comes before a later array.
        rows.push_back({"cut before array " + std::to_string(i), cut(arrays[i]), true, i > 1, i > 8});
    }
    // If this moved, the rows that cut at fixed sizes would no longer hit the parts they name.
    ASSERT_EQ(block, 9u) << "the title of this game is 4 bytes";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxes_->shown.clear();
        // Backup and vectors are reset for each row, so a result cannot be left over from the one
        // before.
        fs::remove(Host("Games/This/Save/Config.dat.bak"));
        folder_.WriteFile("Games/This/Save/Config.dat", std::string(row.bytes.begin(), row.bytes.end()));
        g_userVectors.BGMHeard = {0, 0};
        g_userVectors.MascotSwitch = {0};
        bool damaged = false;
        // The result tells whether the settings block was read. Damage further on is reported only
        // through the flag, so a caller may get true and damaged together.
        EXPECT_EQ(ReadConfigDat(&damaged), row.settingsRead);
        EXPECT_TRUE(damaged);
        EXPECT_TRUE(boxes_->shown.empty()) << "no word of another version";
        EXPECT_EQ(g_userSettings.PlayTime[0], row.settingsRead ? 7 : 0);
        if (row.settingsRead) {
            EXPECT_EQ(g_userVectors.BGMHeard, (std::vector<int32_t>{row.bgmRead ? 1 : 0, 0}));
            EXPECT_EQ(g_userVectors.MascotSwitch, (std::vector<int32_t>{row.mascotsRead ? 1 : 0}));
        }
        std::ifstream kept(Host("Games/This/Save/Config.dat.bak"), std::ios::binary);
        // The backup has to match byte for byte, even for the empty file.
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(kept), {}), row.bytes);
        EXPECT_FALSE(fs::exists(Host("Games/This/Save/Config.dat.bak.tmp")));
    }

    // The whole file is no damage, and neither is another version or layout.
    folder_.WriteFile("Games/This/Save/Config.dat", std::string(whole.begin(), whole.end()));
    // Starts as true to show that the call writes the flag on success too and does not only set
    // it.
    bool damaged = true;
    EXPECT_TRUE(ReadConfigDat(&damaged));
    EXPECT_FALSE(damaged);
    WriteFile("Games/This/Save/Config.dat", 109, "This", Block(g_userSettings));
    // An older version also returns false, so a caller needs the flag to tell it from damage.
    EXPECT_FALSE(ReadConfigDat(&damaged));
    EXPECT_FALSE(damaged);
}

TEST_F(PlayerSettingsTest, ImportCopiesOnlyThePortablePreferences) {
    ReadConfigDat();
    UserSettings other = g_userSettings;
    // Progress, window place and cursor type belong to the other game and must stay behind. Input
    // choices and volumes are preferences and come along.
    other.SaveProtectFlags[0] = 1;
    other.PlayTime = {9, 9, 9, 9};
    other.WindowPosition = {10, 20};
    other.UseJoypad = 0;
    other.KeyButtonMap[8] = 0x1E;
    other.Settings[SettingId::MasterVolume] = 3;
    other.Settings[SettingId::CursorType] = 4;
    other.Settings[SettingId::SystemVoiceChar] = 9;  // a voice of the other game
    WriteFile("Games/Other/Save/Config.dat", 110, "Other", Block(other));
    // Our own folder spelled in another case is not offered.
    WriteFile("Games/THIS/Save/Config.dat", 110, "Ours", Block(other));
    // A file of another version is not offered either.
    WriteFile("Games/Old/Save/Config.dat", 109, "Old", Block(other));

    platform::ScopedFakeListDialogs lists;
    lists->ChooseRow(0);
    // One Yes for the offer and one for the chosen title.
    boxes_->answers = {platform::MessageBoxResult::Yes, platform::MessageBoxResult::Yes};
    EXPECT_TRUE(ImportConfig());
    // One row: the title and its date, yyyy/mm/dd hh:mm:ss.
    ASSERT_EQ(lists->shown.size(), 1u);
    const auto& rows = lists->shown[0].request.rows;
    // A single row shows that both the folder in other letters and the old version were left out.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0][0], "Other");
    // Only the length is checked, because the date is the file's own time and changes with each
    // run.
    EXPECT_EQ(rows[0][1].size(), 19u);
    ASSERT_EQ(boxes_->shown.size(), 2u);
    EXPECT_EQ(platform::Cp932ToUtf8(boxes_->shown[0].text),
              "インポート可能な他のゲームの設定ファイルが見つかりました\n"
              "他のゲームで設定したコンフィグデータを引き継げます\n"
              "一覧を表示してインポートしますか？\n\n"
              "※ボイスなどの一部設定は引き継がれません");
    // The question starts with the title stored in the file, not with the folder's name.
    EXPECT_EQ(boxes_->shown[1].text, "Other" + platform::Utf8ToCp932("のコンフィグデータをインポートしますか？"));
    // Plain Yes/No questions with the game's title, over no window.
    for (const auto& box : boxes_->shown) {
        EXPECT_EQ(box.caption, "This");
        EXPECT_EQ(box.buttons, platform::MessageBoxButtons::YesNo);
        EXPECT_EQ(box.icon, platform::MessageBoxIcon::None);
        EXPECT_FALSE(box.ownedByMainWindow);
    }
    EXPECT_EQ(g_settings[SettingId::MasterVolume], 3);
    EXPECT_EQ(g_userSettings.KeyButtonMap[8], 0x1E);
    EXPECT_EQ(g_userSettings.UseJoypad, 0);
    // The cursor type keeps this game's own default instead of the 4 from the other file.
    EXPECT_EQ(g_settings[SettingId::CursorType], 2);
    EXPECT_EQ(g_settings[SettingId::SystemVoiceChar], 9);
    EXPECT_EQ(g_userSettings.SaveProtectFlags[0], 0);
    EXPECT_EQ(g_userSettings.PlayTime[0], 0);
    EXPECT_EQ(g_userSettings.WindowPosition[0], -1);
}

TEST_F(PlayerSettingsTest, ImportAnswersAndFailures) {
    ReadConfigDat();
    struct Row {
        const char* name;
        std::vector<platform::MessageBoxResult> answers;
        std::vector<int32_t> choices;
        bool damaged;
        size_t boxes;
        bool imported;
    };
    using R = platform::MessageBoxResult;
    // Answers go to the message boxes and choices to the list, where -1 cancels. No to the title
    // reopens the list, so that row needs a second choice but counts two boxes: the offer and the
    // title. The damaged file adds a third box to report the failure.
    const Row rows[] = {
        {"no to the offer", {R::No}, {}, false, 1, false},
        {"cancel in the list", {R::Yes}, {-1}, false, 1, false},
        {"no to the title, then cancel", {R::Yes, R::No}, {0, -1}, false, 2, false},
        {"a damaged file", {R::Yes, R::Yes}, {0}, true, 3, false},
    };
    for (const Row& row : rows) {
        UserSettings other = g_userSettings;
        other.Settings[SettingId::MasterVolume] = 3;
        std::vector<uint8_t> block = Block(other);
        // 100 bytes is not the size of a settings block. The header is still good, so the file is
        // listed and fails only when it is read.
        if (row.damaged) block.resize(100);
        WriteFile("Games/Other/Save/Config.dat", 110, "Other", block);
        // Differs from the 3 in the file, so an import that went through by mistake would show.
        g_settings[SettingId::MasterVolume] = 30;
        boxes_->shown.clear();
        boxes_->answers.assign(row.answers.begin(), row.answers.end());
        platform::ScopedFakeListDialogs lists;
        for (const int32_t choice : row.choices) {
            if (choice < 0) {
                lists->CancelList();
            } else {
                lists->ChooseRow(choice);
            }
        }
        // True means that an import was offered, whatever the player answered and even if reading
        // failed.
        EXPECT_TRUE(ImportConfig()) << row.name;
        ASSERT_EQ(boxes_->shown.size(), row.boxes) << row.name;
        if (row.damaged) {
            const auto& box = boxes_->shown.back();
            EXPECT_EQ(platform::Cp932ToUtf8(box.text), "インポート元のデータの読み込みに失敗しました");
            EXPECT_EQ(box.caption, "");
            EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
        }
        EXPECT_EQ(g_settings[SettingId::MasterVolume], row.imported ? 3 : 30) << row.name;
    }
    fs::remove_all(Host("Games/Other"));
    // With no other game left there is nothing to offer, and only this case returns false.
    EXPECT_FALSE(ImportConfig());
}

}  // namespace
