/*
 * Checks that definition text, the Config.pac built from it and the globals the engine loads from
 * that agree. Most engine tests parse a source into the globals and pack them with Archive, store
 * the bytes with Put, wipe the globals with Forget and call LoadGameDefinition, so that what they
 * check came from the file. Others run the vemra-gamedef tool, limit or measure the heap during a
 * load, or use the text parser alone. The definition, its tables and the user vectors are
 * process-wide, so values left by an earlier step can hide a failed load.
 */
#include "core/game_definition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/definition_tables.h"
#include "core/pack.h"
#include "core/system_button_table.h"
#include "core/text_size_table.h"
#include "sysui/widgets/button_setting.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "heap_meter.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/definition_text.h"
#include "tools/common/pac_writer.h"

namespace {

// Definitions are written as sources, built into Config.pac in a fresh game
// folder and loaded as the engine loads them.
class GameDefinitionTest : public ::testing::Test {
protected:
    // The definition and its tables are not reset here; a test calls Forget or parses a new
    // definition before it relies on them.
    void SetUp() override {
        previous_ = platform::GetCurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
        g_userVectors = UserVectors{};
    }
    void TearDown() override {
        platform::SetCurrentFolder(previous_);
    }

    // The globals of the parsed source into an archive; a table entry named
    // in `entries` gets those bytes instead.
    static std::vector<uint8_t> Archive(const std::string& source, const std::string& record = "System.dat",
                                        std::map<std::string, std::vector<uint8_t>> entries = {}) {
        // Parsing fills the process-wide definition and tables, and the entries below are written
        // from those. A call therefore replaces whatever the globals held, and a test has to call
        // Forget afterwards if it wants to see only loaded values.
        std::vector<DefinitionTextError> errors;
        EXPECT_TRUE(ParseDefinitionText(source, "test", true, errors));
        for (const auto& e : errors) ADD_FAILURE() << e.line << ": " << e.message;
        CPacWriter writer;
        // The record is stored in the same form as the tables, as a table with a single row.
        EXPECT_TRUE(writer.Add(record, WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{g_gameDef})));
        ForEachDefinitionTable([&](DefinitionTableId id, const char*, const RecordSchema& schema, auto& table) {
            // The entry name comes from the definition itself, indexed by table id. A table the
            // source gave no name is left out of the archive, while a named one is written even
            // when it has no rows.
            const std::string& name = g_gameDef.TableNames[static_cast<size_t>(id)];
            const auto given = entries.find(name);
            if (given != entries.end()) {
                EXPECT_TRUE(writer.Add(name, std::move(given->second)));
            } else if (!name.empty()) {
                EXPECT_TRUE(writer.Add(name, WriteDefinitionTable(schema, table)));
            }
        });
        // The text sizes have a fixed entry name and no slot in TableNames, so the loop above does
        // not reach them. An empty table writes no entry, which is how a source without text sizes
        // becomes a game without the table.
        const std::string sizes(kTextSizeTableEntry);
        if (const auto given = entries.find(sizes); given != entries.end()) {
            EXPECT_TRUE(writer.Add(sizes, std::move(given->second)));
        } else if (!TextSizeTable.empty()) {
            EXPECT_TRUE(writer.Add(sizes, WriteDefinitionTable(kTextSizeRowSchema, TextSizeTable)));
        }
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, bytes));
        return bytes;
    }
    void Put(const std::string& file, const std::vector<uint8_t>& bytes) {
        folder_.WriteFile(file, std::string(bytes.begin(), bytes.end()));
    }
    // Clears every global the load fills, so that a test sees only its own.
    static void Forget() {
        g_gameDef = GameDefinition{};
        // Their memory goes too, so that a test measures only its own.
        ForEachDefinitionTable([](DefinitionTableId, const char*, const RecordSchema&, auto& table) {
            // Assigning a new vector releases the storage, where clear() would keep the capacity
            // and distort the heap measurements.
            table = std::decay_t<decltype(table)>();
        });
        // These two are not reached through ForEachDefinitionTable: the groups are derived during
        // a load, and the text sizes stand apart from the named tables.
        CharImageGroups = std::vector<CharImageGroup>();
        TextSizeTable = std::vector<TextSizeRow>();
        g_userVectors = UserVectors{};
    }

    ScopedTempFolder folder_;
    std::string previous_;
};

// The position of a name is its table id, so "Buttons" is TableNames[6]. Tests that replace a
// table's bytes use these names as keys, such as "CharImage" and "Chara".
constexpr const char* kTableNames =
    "TableNames = \"CG\" \"CharImage\" \"Stand\" \"BGM\" \"Scene\" \"Chara\" \"Buttons\" \"Flags\" \"Labels\" "
    "\"Colors\" \"Voices\" \"Mascots\"\n";

// A source whose button tables have `buttons` and `labels` rows.
std::string Source(int buttons, int labels, const std::string& more = "") {
    // `more` is placed while [GameDefinition] is still the open section, so it may begin with
    // plain fields and go on to open table sections of its own.
    std::string s = "[GameDefinition]\nTitle = \"T\"\n" + std::string(kTableNames) + more + "\n[SystemButtonTable]\n";
    // Each button's y is its own id and each label's y is 1000, so any shift made by the load can
    // be read straight from the result.
    for (int i = 0; i < buttons; ++i) s += "row y = " + std::to_string(i) + "\n";
    s += "[ConfigLabelTable]\n";
    for (int i = 0; i < labels; ++i) s += "row y = 1000\n";
    return s;
}

TEST_F(GameDefinitionTest, TheSampleGameLoadsAndItsDumpRebuildsIt) {
    // The archive is a product of the build, so this test needs the demo_game target to have run
    // first.
    const std::string built = std::string(VEMRA_BINARY_DIR) + "/game/Config.pac";
    std::ifstream in(built, std::ios::binary);
    ASSERT_TRUE(in) << built << " is made by the demo_game target";
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Put("Config.pac", bytes);
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    EXPECT_EQ(g_gameDef.ScriptEntries[0].Script, "main");
    EXPECT_EQ(g_gameDef.ScreenWidth, 800);
    EXPECT_EQ(g_gameDef.ScreenHeight, 600);
    EXPECT_FALSE(g_gameDef.ClassName.empty());
    EXPECT_FALSE(g_gameDef.UserFolderName.empty());
    // Titles are held in code page 932. Plain ASCII would come out of the conversion unchanged, so
    // a difference shows that the title has other characters.
    EXPECT_NE(platform::Cp932ToUtf8(g_gameDef.Title), g_gameDef.Title);  // a Japanese title
    // Flag buttons come last in the button table: the ids before FirstFlagButtonId belong to the
    // file's rows, and one button is added for each row of FlagButtonTable.
    EXPECT_EQ(SystemButtonTable.size(), static_cast<size_t>(FirstFlagButtonId + FlagButtonTable.size()));

    // What the dump prints builds the same definition.
    const std::string text = PrintDefinitionText();
    EXPECT_NE(text.find("ScriptEntries[0] = \"main\" 0"), std::string::npos);
    Forget();
    Put("Config.pac", Archive(text));
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    // Comparing whole dumps covers every field the printer writes without naming them one by one.
    EXPECT_EQ(PrintDefinitionText(), text);
}

TEST_F(GameDefinitionTest, RowCountsOfTheButtonTablesDecideTheLoad) {
    struct Row {
        const char* name;
        std::string source;
        bool loads;
    };
    // Two colour groups add four buttons each, three voice switches two each and the one system
    // voice two: 261 + 8 + 6 + 2 = 277. The labels grow from 17 to 19.
    const std::string groups =
        "VoiceSwitchCount = 3\n[TextColorGroupTable]\nrow red = 1\nrow red = 2\n[SystemVoiceTable]\nrow voiceChar = 6\n";
    // The button and label counts must match exactly, in both directions. The huge voice-switch
    // count also makes the needed total exceed 32 bits, and this must end in a refusal and not in
    // a wrapped total that is taken as real.
    const Row rows[] = {
        {"no groups: 261 buttons and 17 labels", Source(261, 17), true},
        {"one button too few", Source(260, 17), false},
        {"one button too many", Source(262, 17), false},
        {"one label too few", Source(261, 16), false},
        {"groups: 277 buttons and 19 labels", Source(277, 19, groups), true},
        {"a voice-switch count no table can match", Source(261, 17, "VoiceSwitchCount = 0x7FFFFFFF\n"), false},
        {"groups with 276 buttons", Source(276, 19, groups), false},
    };
    for (const Row& row : rows) {
        Forget();
        Put("Config.pac", Archive(row.source));
        // Archive has just filled the globals from the source, so without this second Forget a
        // load that read nothing could still look right.
        Forget();
        EXPECT_EQ(LoadGameDefinition("System.dat"), row.loads) << row.name;
    }
    // The ranges follow each other: 261 + 2 * 4 = 269 for the voice switches, 269 + 3 * 2 = 275
    // for the system voices, 275 + 2 = 277 for the mascots. With no mascot rows, the flag buttons
    // start at 277 as well.
    EXPECT_EQ(FirstColourButtonId, 261);
    EXPECT_EQ(FirstVoiceSwitchButtonId, 269);
    EXPECT_EQ(FirstSystemVoiceButtonId, 275);
    EXPECT_EQ(FirstMascotButtonId, 277);
    EXPECT_EQ(FirstFlagButtonId, 277);
}

// The button rows of the file give only a y here. Kind, masks, setting and value have to be filled
// in by the load, from the button's id and from the group tables.
TEST_F(GameDefinitionTest, TheBuildGivesEachButtonItsBehaviour) {
    const std::string groups =
        "VoiceSwitchCount = 3\nConfigFrameRows = 1 2 3 4\n"
        "[TextColorGroupTable]\nrow red = 1\nrow red = 2\n"
        "[SystemVoiceTable]\nrow voiceChar = 6\n"
        "[CharacterTable]\nrow voiceSwitch = 0\nrow voiceSwitch = 1\nrow voiceSwitch = 2\n"
        "[FlagButtonTable]\nrow kind = 0x10000 pageGroup = 2 flagIndex = 12 value = 1 defaultValue = 1 x = 5 y = 6 "
        "helpText = \"flag\"\n";
    // The source has 277 button rows and the load appends the one flag button, which gives the 278
    // entries expected below.
    Put("Config.pac", Archive(Source(277, 19, groups)));
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    ASSERT_EQ(SystemButtonTable.size(), 278u);
    using T = SettingRef::Target;
    struct Row {
        int32_t id;
        int32_t kind, waitMask, modeMask;
        SettingRef setting;
        int32_t value;
    };
    // A sample of ids, with more of them around the borders of the derived ranges. For voice
    // switches the index is (id - 269) / 2, so 269 belongs to switch 0 and 274 to switch 2. Button
    // 276 gets its value 6 from voiceChar, and 277 takes flag 12 and value 1 from the flag row.
    const Row rows[] = {
        {0, ButtonKind::ScrollBar, 0x258005, 0x1F041, {}, 0},
        {3, ButtonKind::ControlBar, 0x18005, 0x1, {T::BarPin, 0}, 1},
        {42, ButtonKind::AutoBarSlider, -1, 0x400, {T::Setting, 119}, 32},
        {48, ButtonKind::QuickRadio, -1, 0x401, {T::Setting, 65}, 2},
        {63, ButtonKind::TabBar, 0x58005, 0x40, {T::SaveListEdit, 0}, 3},
        {84, ButtonKind::GalleryTab, 0x200000, 0x1F000, {T::GalleryEnabled, 4}, 1},
        {87, ButtonKind::ConfirmButton, 0, 0, {}, 0},
        {110, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, 75}, 0},
        {122, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, 83}, 4},
        {194, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, 135}, 1},
        {203, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, 138}, 2},
        {260, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, 169}, 8},
        {262, ButtonKind::ConfigSlider, 0x58005, 0x40, {T::TextColorGreen, 0}, 16},
        {268, ButtonKind::ConfigRadio, 0x58005, 0x40, {}, 0},
        {269, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::VoiceSwitch, 0}, 1},
        {274, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::VoiceSwitch, 2}, 1},
        {276, ButtonKind::ConfigRadio, 0x58005, 0x40, {T::Setting, SettingId::SystemVoiceChar}, 6},
        {277, ButtonKind::ConfigToggle, 0x58005, 0x40, {T::SystemFlag, 12}, 1},
    };
    for (const Row& row : rows) {
        const SystemButtonDef& def = SystemButtonTable[row.id];
        EXPECT_EQ(def.kind, row.kind) << row.id;
        EXPECT_EQ(def.waitMask, row.waitMask) << row.id;
        EXPECT_EQ(def.modeMask, row.modeMask) << row.id;
        EXPECT_EQ(def.setting, row.setting) << row.id;
        EXPECT_EQ(def.value, row.value) << row.id;
    }
    EXPECT_EQ(SystemButtonTable[100].y, 100);  // layout stays from the file
    EXPECT_EQ(SystemButtonTable[277].x, 5);
    EXPECT_EQ(SystemButtonTable[277].helpText, "flag");
    // ButtonSetting resolves a reference to the address of the live value, so the pointers are
    // compared and not the contents. A system flag index past the end, such as 5000, gives null
    // instead of an address outside the vector.
    EXPECT_EQ(ButtonSetting(SystemButtonTable[277].setting), &g_userVectors.SystemFlags[12]);
    EXPECT_EQ(ButtonSetting(SystemButtonTable[42].setting), &g_settings[119]);
    EXPECT_EQ(ButtonSetting(SettingRef{T::SystemFlag, 5000}), nullptr);

    // A reload with the sprite sheet loaded stacks the config pages.
    // Pages 0, 1 and 2 are animations 1, 2 and 3, 10, 20 and 30 pixels high.
    const std::vector<int32_t> heights = {0, 10, 20, 30};
    // The tables are read from the file again, so a shift is added to the file's y and not to that
    // of the previous load. A page moves down by the heights of all pages before it: page 2 by 10
    // + 20 = 30, page 3 by 10 + 20 + 30 = 60.
    ASSERT_TRUE(LoadGameDefinition("System.dat", heights));
    EXPECT_EQ(SystemButtonTable[166].y, 166);
    EXPECT_EQ(SystemButtonTable[167].y, 167 + 10);   // page 1: below page 0
    EXPECT_EQ(SystemButtonTable[262].y, 262 + 10);   // a colour group
    EXPECT_EQ(SystemButtonTable[211].y, 211 + 30);   // page 2: below pages 0 and 1
    EXPECT_EQ(SystemButtonTable[270].y, 270 + 30);   // a voice switch
    EXPECT_EQ(SystemButtonTable[260].y, 260 + 60);
    EXPECT_EQ(SystemButtonTable[277].y, 6 + 30);     // flag button of page group 2
    // Labels move with their page too: label 0 is on page 1 and goes from 1000 to 1010, label 5 is
    // on page 3 and goes to 1060.
    EXPECT_EQ(ConfigLabelTable[0].y, 1010);
    EXPECT_EQ(ConfigLabelTable[17].y, 1010);
    EXPECT_EQ(ConfigLabelTable[5].y, 1060);
}

// Values from the file can be as large as an int32 allows, and signed overflow is undefined in
// C++. The expected results are those of unsigned 32-bit arithmetic converted back.
TEST_F(GameDefinitionTest, SumsOfTheFilesValuesWrapAround) {
    Put("Config.pac",
        Archive(Source(261, 17, "[FlagButtonTable]\nrow kind = 0x7FFFFFFF pageGroup = 3 flagIndex = 1 y = 0x7FFFFFFF\n")));
    Forget();
    // Three pages of the greatest height put page 3 at 3 x 0x7FFFFFFF, wrapped.
    const std::vector<int32_t> heights(4, INT32_MAX);
    ASSERT_TRUE(LoadGameDefinition("System.dat", heights));
    ASSERT_EQ(SystemButtonTable.size(), 262u);
    // The load adds 0x10000 to the kind of a flag button: 0x7FFFFFFF + 0x10000 = 0x8000FFFF, which
    // is negative as an int32.
    EXPECT_EQ(SystemButtonTable[261].kind, static_cast<int32_t>(0x8000FFFFu));
    // 3 x 0x7FFFFFFF wraps to 0x7FFFFFFD; adding the row's own 0x7FFFFFFF gives 0xFFFFFFFC, which
    // is -4.
    EXPECT_EQ(SystemButtonTable[261].y, -4);
    EXPECT_EQ(SystemButtonTable[222].y, static_cast<int32_t>(222u + 0x7FFFFFFDu));
}

TEST_F(GameDefinitionTest, ExtraArchivesReplaceTheRecordAndTheTables) {
    Put("Config.pac", Archive(Source(261, 17, "ExtraArchives[3] = \"Patch\"\n")));
    // The patch holds a full record and full tables of its own. Only Config.pac names it as an
    // extra archive, so the new width and title can be reached only by way of the main record.
    Put("Patch.pac", Archive(Source(261, 17, "ScreenWidth = 1024\n") + "[BGMTable]\nrow title = \"new\"\n"));
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    EXPECT_EQ(g_gameDef.ScreenWidth, 1024);
    ASSERT_EQ(BGMTable.size(), 1u);
    EXPECT_EQ(BGMTable[0].title, "new");

    Forget();
    // Patch.pac is still in the folder, but without Config.pac nothing leads to it and the load
    // fails. A Config.pac that is not an archive fails in the same way.
    std::filesystem::remove(folder_.Path() / "Config.pac");
    EXPECT_FALSE(LoadGameDefinition("System.dat"));
    folder_.WriteFile("Config.pac", "not an archive");
    EXPECT_FALSE(LoadGameDefinition("System.dat"));
}

TEST_F(GameDefinitionTest, DerivedColoursAndPictureGroups) {
    const std::string more =
        "UIColorTriples = 0x1FF 0x80 0x00 1 2 3\n"
        "[CharImageTable]\nrow group = 1\nrow group = 2\nrow group = 2\nrow group = 2\nrow group = 3\n"
        "[CharacterTable]\nrow pictures[5] = 2\nrow pictures = 0 9 4\n";
    Put("Config.pac", Archive(Source(261, 17, more)));
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    // The three values become the red, green and blue bytes from high to low, and 0x1FF comes out
    // as 0xFF without spilling into a neighbouring byte.
    EXPECT_EQ(UIColors[0], 0xFF8000);
    EXPECT_EQ(UIColors[1], 0x010203);
    // A picture reference is a row index of CharImageTable and yields the whole run of rows with
    // the same group. Character 0 refers to row 2, whose group 2 covers rows 1 to 3. Character 1
    // refers to rows 0, 9 and 4, and two of those exist, so there are three groups in all.
    ASSERT_EQ(CharImageGroups.size(), 3u);
    EXPECT_EQ(CharImageGroups[0].character, 0);
    EXPECT_EQ(CharImageGroups[0].first, 1);
    EXPECT_EQ(CharImageGroups[0].last, 3);
    EXPECT_EQ(CharImageGroups[1].first, 0);
    EXPECT_EQ(CharImageGroups[1].last, 0);
    EXPECT_EQ(CharImageGroups[2].first, 4);  // reference 9 lies past the table: no group
    // One entry for each row of CharacterTable.
    EXPECT_EQ(g_userVectors.NameRevealed.size(), 2u);
    EXPECT_EQ(g_userVectors.SystemFlags.size(), 1000u);
}

// A table entry: the column codes, then `bytes` zero bytes of rows.
std::vector<uint8_t> ZeroRows(const std::vector<int32_t>& codes, size_t bytes) {
    // The layout is a column count, one code for each column and then the rows, with numbers as
    // little-endian int32. A code 1 column holds a string, so a single zero byte is an empty one
    // and {1} with n bytes makes n rows. A code 2 column takes four bytes a row, and a code 0
    // column takes none.
    std::vector<uint8_t> out;
    auto put = [&](int32_t v) {
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    };
    put(static_cast<int32_t>(codes.size()));
    for (int32_t code : codes) put(code);
    out.resize(out.size() + bytes, 0);
    return out;
}

using Entries = std::map<std::string, std::vector<uint8_t>>;

// A table of `rows` rows, row r being {r + 10, r + 20, r, r + 1}.
std::string TextSizes(int rows) {
    // The section header is written even for zero rows, so TextSizes(0) gives a source with an
    // empty table, which is treated like having none.
    std::string s = "\n[TextSizeTable]\n";
    for (int r = 0; r < rows; ++r) {
        s += "row charWidth = " + std::to_string(r + 10) + " charHeight = " + std::to_string(r + 20) +
             " pitch = " + std::to_string(r) + " lineSpacing = " + std::to_string(r + 1) + "\n";
    }
    return s;
}

bool SameSize(const TextSizeRow& a, const TextSizeRow& b) {
    return a.charWidth == b.charWidth && a.charHeight == b.charHeight && a.pitch == b.pitch &&
           a.lineSpacing == b.lineSpacing;
}

// The text sizes are a table of the definition under a fixed entry name; a
// game without one, or with one that is not four int32 columns, keeps the
// one size every kind had before.
TEST_F(GameDefinitionTest, TextSizesComeFromTheirTableOrTheDefault) {
    // Builds a table of two rows with int32 columns only, numbered 1, 2, 3 and so on. Two columns
    // give {1, 2} and {3, 4}; the fields without a column stay 0.
    const auto intColumns = [](int columns) {
        std::vector<uint8_t> out;
        auto put = [&](int32_t v) {
            for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
        };
        put(columns);
        for (int c = 0; c < columns; ++c) put(2);
        for (int v = 1; v <= 2 * columns; ++v) put(v);
        return out;
    };
    struct Row {
        const char* name;
        std::string source;
        Entries entries;
        size_t rows;
        TextSizeRow row9;  // what choices are laid out with
    };
    // Row r of TextSizes is {r + 10, r + 20, r, r + 1}, so row 9 is {19, 29, 9, 10}. The fallback
    // fills 23 rows with the default size. The two-column table is accepted with its 2 rows, so
    // row 9 lies past its end and reads as an empty size.
    const Row rows[] = {
        {"a table of 30 rows", Source(261, 17) + TextSizes(30), {}, 30, {19, 29, 9, 10}},
        {"no table", Source(261, 17), {}, 23, kDefaultTextSize},
        {"string columns", Source(261, 17), {{"TextSize.dat", ZeroRows({1, 1}, 8)}}, 23, kDefaultTextSize},
        {"two int32 columns: rows 0 and 1 with their last two values 0", Source(261, 17),
         {{"TextSize.dat", intColumns(2)}}, 2, {}},
    };
    for (const Row& row : rows) {
        Forget();
        Put("Config.pac", Archive(row.source, "System.dat", row.entries));
        Forget();
        ASSERT_TRUE(LoadGameDefinition("System.dat")) << row.name;
        EXPECT_EQ(TextSizeTable.size(), row.rows) << row.name;
        EXPECT_TRUE(SameSize(TextSizeAt(9), row.row9)) << row.name;
        // One past the last row and -1 both have to give an empty size, so callers of TextSizeAt
        // need no range check of their own.
        EXPECT_TRUE(SameSize(TextSizeAt(static_cast<int32_t>(row.rows)), TextSizeRow{})) << row.name;
        EXPECT_TRUE(SameSize(TextSizeAt(-1), TextSizeRow{})) << row.name;
    }
    EXPECT_TRUE(SameSize(TextSizeTable[1], TextSizeRow{3, 4, 0, 0}));  // the two-column table

    // An extra archive replaces the table as it replaces any other.
    Forget();
    // The two archives differ only in their row counts, 23 and 24, so the count tells whose table
    // was kept.
    Put("Config.pac", Archive(Source(261, 17, "ExtraArchives[0] = \"Patch\"\n") + TextSizes(23)));
    Put("Patch.pac", Archive(Source(261, 17) + TextSizes(24)));
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    EXPECT_EQ(TextSizeTable.size(), 24u);
}

// vemra-gamedef writes the text sizes only when the source has them, and
// refuses a table too short for the text kinds: their text would not show.
TEST_F(GameDefinitionTest, TheToolWritesTextSizesForEveryKindOrNone) {
    const std::string tool = std::string(VEMRA_BINARY_DIR) + "/tools/vemra-gamedef";
    struct Row {
        const char* name;
        int rows;
        int status;
    };
    // There are 23 text kinds, so 22 rows leave the last one without a size and the tool must exit
    // with 1.
    const Row rows[] = {{"none", 0, 0}, {"one for every kind", 23, 0}, {"too few for the kinds", 22, 1}};
    for (const Row& row : rows) {
        folder_.WriteFile("def.txt", Source(261, 17) + TextSizes(row.rows));
        // Without this, an archive left by the row before could pass for the output of this run.
        std::filesystem::remove(folder_.Path() / "Config.pac");
        const std::string build = "'" + tool + "' build -o '" + (folder_.Path() / "Config.pac").string() + "' '" +
                                  (folder_.Path() / "def.txt").string() + "' >/dev/null 2>&1";
        const int status = std::system(build.c_str());
        // std::system gives -1 when no child process could be started. Otherwise it returns a wait
        // status, from which WEXITSTATUS takes the exit code.
        ASSERT_NE(status, -1);
        EXPECT_EQ(WEXITSTATUS(status), row.status) << row.name;
        if (row.status != 0) continue;
        CPack pack;
        ASSERT_TRUE(pack.AddArchive(folder_.EnginePath() + "\\Config.pac")) << row.name;
        EXPECT_EQ(pack.Find(kTextSizeTableEntry) != nullptr, row.rows > 0) << row.name;
    }
}

// A switch to another record while the game runs is taken whole or not at
// all: a record that is not there, or one whose tables the button build
// refuses, leaves the record, the tables and the button ids as they were.
TEST_F(GameDefinitionTest, ASwitchIsTakenWholeOrNotAtAll) {
    std::vector<DefinitionTextError> errors;
    ASSERT_TRUE(ParseDefinitionText(Source(261, 17, "SaveSlotCount = 5\n"), "test", true, errors));
    // Parsing left the definition in g_gameDef. The variants are made as copies of it, so all
    // three records name the same tables and the tables need to be written only once.
    const GameDefinition main = g_gameDef;
    GameDefinition good = main, refused = main;
    good.Title = "Good";
    good.SaveSlotCount = 7;
    // Two voice switches need four more buttons than the table has.
    refused.VoiceSwitchCount = 2;
    CPacWriter writer;
    const std::pair<const char*, const GameDefinition*> records[] = {
        {"System.dat", &main}, {"Good.dat", &good}, {"Refused.dat", &refused}};
    for (const auto& [name, record] : records) {
        ASSERT_TRUE(writer.Add(name, WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{*record})));
    }
    ForEachDefinitionTable([&](DefinitionTableId id, const char*, const RecordSchema& schema, auto& table) {
        const std::string& name = main.TableNames[static_cast<size_t>(id)];
        if (!name.empty()) {
            EXPECT_TRUE(writer.Add(name, WriteDefinitionTable(schema, table)));
        }
    });
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, bytes));
    Put("Config.pac", bytes);
    Forget();
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    // A copy from before any switch, which the refused switches are compared against button by
    // button.
    const std::vector<SystemButtonDef> buttons = SystemButtonTable;
    // The first load had no heights, so its buttons stand at the y of the file. Heights above zero
    // make a half-taken switch visible, because restacking the pages would move buttons away from
    // the copy.
    const int32_t heights[] = {24, 24, 24};

    // The empty name must be refused like a missing one, and not be taken as a wish to keep or
    // reload the current record.
    for (const char* name : {"Missing.dat", "Refused.dat", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SwitchGameDefinition(name, heights));
        EXPECT_EQ(g_gameDef.Title, "T");
        EXPECT_EQ(g_gameDef.VoiceSwitchCount, 0);
        EXPECT_EQ(g_gameDef.SaveSlotCount, 5);
        EXPECT_EQ(FirstFlagButtonId, 261);
        ASSERT_EQ(SystemButtonTable.size(), buttons.size());
        for (size_t id = 0; id < buttons.size(); ++id) {
            EXPECT_EQ(SystemButtonTable[id].y, buttons[id].y) << id;
            EXPECT_EQ(SystemButtonTable[id].kind, buttons[id].kind) << id;
        }
        EXPECT_EQ(ConfigLabelTable.size(), 17u);
    }
    EXPECT_TRUE(SwitchGameDefinition("Good.dat", heights));
    EXPECT_EQ(g_gameDef.Title, "Good");
    EXPECT_EQ(g_gameDef.SaveSlotCount, 7);
    // LoadGameDefinition itself goes on with the record it had when the named
    // one is missing, as the start-up always has.
    EXPECT_TRUE(LoadGameDefinition("Missing.dat"));
}

// vemra-gamedef writes further records over the main one: each takes the
// [GameDefinition] fields of its own sources in place of the main record's
// and shares its tables; a variant may neither bring tables nor name others.
TEST_F(GameDefinitionTest, TheToolBuildsVariantRecordsOverTheMainOne) {
    const std::string tool = std::string(VEMRA_BINARY_DIR) + "/tools/vemra-gamedef";
    folder_.WriteFile("def.txt", Source(261, 17, "SaveSlotCount = 5\nEdgeBandSize = 40\n"));
    struct Row {
        const char* name;
        const char* variant;
        int status;
    };
    // Giving a field that the main record also has is the purpose of a variant, but the rule that
    // a field is given once still holds within the variant's own sources. The last row fails
    // because one voice switch needs 261 + 2 = 263 buttons and the shared table has 261.
    const Row rows[] = {
        {"fields in the main one's place", "[GameDefinition]\nSaveSlotCount = 8\nTitle = \"Night\"\n", 0},
        {"a field given twice in the variant", "[GameDefinition]\nSaveSlotCount = 8\nSaveSlotCount = 9\n", 1},
        {"a table", "[GameDefinition]\nTitle = \"N\"\n[SystemButtonTable]\nrow\n", 1},
        {"other tables", "[GameDefinition]\nTableNames[6] = \"Other\"\n", 1},
        {"more buttons than the shared table has", "[GameDefinition]\nVoiceSwitchCount = 1\n", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder_.WriteFile("night.txt", row.variant);
        std::filesystem::remove(folder_.Path() / "Config.pac");
        const std::string build = "'" + tool + "' build -o '" + (folder_.Path() / "Config.pac").string() + "' '" +
                                  (folder_.Path() / "def.txt").string() + "' --variant Night.dat '" +
                                  (folder_.Path() / "night.txt").string() + "' >/dev/null 2>&1";
        const int status = std::system(build.c_str());
        ASSERT_NE(status, -1);
        EXPECT_EQ(WEXITSTATUS(status), row.status);
        if (row.status != 0) continue;
        Forget();
        ASSERT_TRUE(LoadGameDefinition("Night.dat"));
        EXPECT_EQ(g_gameDef.Title, "Night");
        EXPECT_EQ(g_gameDef.SaveSlotCount, 8);
        EXPECT_EQ(g_gameDef.EdgeBandSize, 40) << "the main record's, where the variant says nothing";
        EXPECT_EQ(SystemButtonTable.size(), 261u);
        // The main record is loaded from the same archive to show that building the variant over
        // it did not change its own fields.
        Forget();
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        EXPECT_EQ(g_gameDef.Title, "T");
        EXPECT_EQ(g_gameDef.SaveSlotCount, 5);
    }
}

// Small packed entries of short rows: rows that cost far more memory than
// entry bytes, derived data that grows with characters times pictures, and
// column lists of nothing but empty columns. Each loads in bounded time and
// memory.
TEST_F(GameDefinitionTest, HostileTablesLoadInBoundedTimeAndMemory) {
    constexpr size_t kCharacters = 100'000;
    constexpr size_t kPictures = 140'000;
    // With the string column added after the loop of zeros, each row has 65,536 columns and still
    // costs only one byte in the entry. Visiting every column for each of 200,000 rows would take
    // about 13 billion steps.
    std::vector<int32_t> mostlyEmpty(65'535, 0);
    mostlyEmpty.push_back(1);
    struct Row {
        const char* name;
        // A function and not the finished bytes, so that the large vectors exist only for the row
        // being run. The lambdas capture nothing, as a plain function pointer requires, and so the
        // column list is passed in.
        Entries (*entries)(const std::vector<int32_t>& mostlyEmpty);
        size_t characters;  // the rows the table keeps
        size_t groups;
    };
    // In the first row every reference is 0 and all pictures share one group. Each character has
    // eight references, which makes 800,000 groups, and scanning 140,000 pictures for each would
    // take over 100 billion steps. The second row exceeds what the table may hold: it is left
    // empty, but the load as a whole succeeds.
    const Row rows[] = {
        {"every picture reference of every character into one group of pictures",
         [](const std::vector<int32_t>&) {
             return Entries{{"CharImage", ZeroRows({2}, kPictures * 4)}, {"Chara", ZeroRows({1}, kCharacters)}};
         },
         kCharacters, kCharacters * 8},
        {"60 MB of empty character names: far past the table's bound",
         [](const std::vector<int32_t>&) { return Entries{{"Chara", ZeroRows({1}, 60'000'000)}}; }, 0, 0},
        {"a name column among 65,535 that read nothing",
         [](const std::vector<int32_t>& codes) { return Entries{{"Chara", ZeroRows(codes, 2 * kCharacters)}}; },
         2 * kCharacters, 0},
    };
    for (const Row& row : rows) {
        Forget();
        Put("Config.pac", Archive(Source(261, 17), "System.dat", row.entries(mostlyEmpty)));
        // Frees what Archive built before the measurement starts, so that the peak is that of the
        // load.
        Forget();
        bool loaded = false;
        const RunCost cost = MeasureRun([&] { loaded = LoadGameDefinition("System.dat"); });
        EXPECT_TRUE(loaded) << row.name;
        EXPECT_EQ(CharacterTable.size(), row.characters) << row.name;
        ASSERT_EQ(CharImageGroups.size(), row.groups) << row.name;
        if (row.groups > 0) {
            // The last group belongs to the last character and has to cover all pictures, from 0
            // to 139,999.
            EXPECT_EQ(CharImageGroups.back().character, static_cast<int32_t>(kCharacters - 1)) << row.name;
            EXPECT_EQ(CharImageGroups.back().first, 0) << row.name;
            EXPECT_EQ(CharImageGroups.back().last, static_cast<int32_t>(kPictures - 1)) << row.name;
        }
        EXPECT_LT(cost.peakBytes, kHostileLoadBytes) << row.name;
        EXPECT_LT(cost.seconds, kHostileLoadSeconds) << row.name;
        std::printf("%s: %.2f s, %zu MB at most\n", row.name, cost.seconds, cost.peakBytes >> 20);
    }
}

// Where memory runs out decides between a table left out, as if missing, and
// a failed load; neither throws.
TEST_F(GameDefinitionTest, RunningOutOfMemoryLeavesTheTableOutOrFailsTheLoad) {
    struct Row {
        const char* name;
        size_t names;   // empty character names in the entry
        size_t budget;  // bytes the load may hold
        bool loads;
    };
    // In the first row the unpacked entry alone, 60 MB, exceeds the 32 MB budget, so the table
    // counts as missing and the load goes on. In the second the entry is only 200 kB, but the rows
    // made from it need more than 8 MB, and that fails the load.
    const Row rows[] = {
        {"the entry cannot be unpacked", 60'000'000, size_t{32} << 20, true},
        {"the rows cannot be held", 200'000, size_t{8} << 20, false},
    };
    for (const Row& row : rows) {
        Forget();
        Put("Config.pac", Archive(Source(261, 17), "System.dat", Entries{{"Chara", ZeroRows({1}, row.names)}}));
        Forget();
        // Starts as the opposite of the expected result, so a call that throws before assigning it
        // cannot pass the check below.
        bool loaded = !row.loads;
        {
            // Lives in a block of its own so that the limit applies to the load and not to the
            // checks after it.
            HeapMeter meter;
            meter.FailBeyond(row.budget);
            EXPECT_NO_THROW(loaded = LoadGameDefinition("System.dat")) << row.name;
        }
        EXPECT_EQ(loaded, row.loads) << row.name;
        if (loaded) {
            EXPECT_TRUE(CharacterTable.empty()) << row.name;
        }
    }
}

TEST(DefinitionText, ErrorsNameTheLineAndTheField) {
    struct Row {
        const char* name;
        const char* source;
        int line;
        const char* message;
    };
    const Row rows[] = {
        {"unknown field", "[GameDefinition]\nTitel = \"x\"\n", 2, "GameDefinition has no field Titel"},
        {"string for a number", "[GameDefinition]\n\nScreenWidth = \"800\"\n", 3, "ScreenWidth[0] takes a number"},
        {"too many values", "[GameDefinition]\nWindowSizes = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n", 2,
         "WindowSizes has 16 elements; too many values"},
        {"element not stored", "[GameDefinition]\nDefaultSettings[3] = 1\n", 2, "DefaultSettings[3] is not stored"},
        {"half a pair", "[GameDefinition]\nScriptEntries[0] = \"main\"\n", 2, "ScriptEntries ends in the middle of an element"},
        {"unknown section", "[Tables]\n", 1, "unknown section [Tables]"},
        {"field before a row", "[CGTable]\nimageName = \"a\"\n", 2, "imageName before the first \"row\" of [CGTable]"},
        {"byte out of range", "[CharacterTable]\nrow nameHidden = 256\n", 2, "nameHidden[0] takes 0 to 255"},
        {"number too large", "[GameDefinition]\nScreenWidth = 0x100000000\n", 2, "ScreenWidth[0] does not fit in 32 bits"},
        {"open string", "[GameDefinition]\nTitle = \"x\n", 2, "string not closed on its line"},
        {"not code page 932", "[GameDefinition]\nTitle = \"한\"\n", 2, "\"한\" has characters code page 932 lacks"},
        {"a field given twice", "[GameDefinition]\nScreenWidth = 800\nTitle = \"x\"\nScreenWidth = 640\n", 4,
         "ScreenWidth is given twice; first at f.txt:2"},
        {"an element given by two lists", "[GameDefinition]\nDefaultSettings[110] = 1\n 2 3\nDefaultSettings[112] = 4\n", 4,
         "DefaultSettings[112] is given twice; first at f.txt:3"},
        {"a pair given twice", "[GameDefinition]\nScriptEntries[2] = \"a\" 0\nScriptEntries = \"m\" 0 \"e\" 0 \"s\" 0\n", 3,
         "ScriptEntries[2] is given twice; first at f.txt:2"},
        {"a field given twice in one row", "[CGTable]\nrow imageName = \"a\"\nrow offsetX = 1\n  offsetX = 2\n", 4,
         "offsetX of this row is given twice; first at f.txt:3"},
    };
    for (const Row& row : rows) {
        std::vector<DefinitionTextError> errors;
        EXPECT_FALSE(ParseDefinitionText(row.source, "f.txt", true, errors)) << row.name;
        ASSERT_FALSE(errors.empty()) << row.name;
        // Only the first error is compared; a source may cause more after it.
        EXPECT_EQ(errors[0].line, row.line) << row.name;
        EXPECT_EQ(errors[0].message, row.message) << row.name;
    }
}

// One definition from several files: a field may be given in any one of
// them, once; rows of a table may go on in a later file.
TEST(DefinitionText, AFieldOfTheDefinitionIsGivenOnceOverAllItsFiles) {
    std::vector<DefinitionTextError> errors;
    // The true argument starts a new definition, and false adds to the current one and keeps the
    // record of where each field was given. That record is how the third file's Title can be
    // traced back to one.txt.
    ASSERT_TRUE(ParseDefinitionText("[GameDefinition]\nTitle = \"a\"\n[CGTable]\nrow offsetX = 1\n", "one.txt", true, errors));
    ASSERT_TRUE(ParseDefinitionText("[CGTable]\nrow offsetX = 2\n[GameDefinition]\nScreenWidth = 1\n", "two.txt", false, errors));
    EXPECT_EQ(CGTable.size(), 2u);
    EXPECT_FALSE(ParseDefinitionText("[GameDefinition]\n\nTitle = \"b\"\n", "three.txt", false, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "three.txt");
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].message, "Title is given twice; first at one.txt:2");
    // A new definition starts afresh.
    errors.clear();
    // The same field from the same file name is accepted again, because starting anew drops the
    // remembered places.
    EXPECT_TRUE(ParseDefinitionText("[GameDefinition]\nTitle = \"c\"\n", "one.txt", true, errors));
}

TEST(DefinitionText, ValuesAndFallbacks) {
    std::vector<DefinitionTextError> errors;
    // A line holding only values continues the list above it, so 21 goes to element 111. Indices
    // count single numbers even for nested arrays: UIColorTriples[60] is triple 60 / 3 = 20, and
    // its last value 9 lands in [20][2].
    ASSERT_TRUE(ParseDefinitionText(
        "[GameDefinition]\nTitle = \"デモ \\\"1\\\"\\n\"  # comment\nDefaultSettings[110] = 20\n  21\n"
        "ThumbnailSize = 1 2 3 4\nUIColorTriples[60] = 7 8 9\n"
        "[SceneTable]\nrow cgNumbers = 5 6\nrow row\n",
        "f.txt", true, errors));
    EXPECT_EQ(platform::Cp932ToUtf8(g_gameDef.Title), "デモ \"1\"\n");
    EXPECT_EQ(g_gameDef.DefaultSettings[110], 20);
    EXPECT_EQ(g_gameDef.DefaultSettings[111], 21);
    EXPECT_EQ(g_gameDef.UIColorTriples[20][2], 9);
    // The line "row row" starts two rows without fields, which makes three together with the
    // first. Elements of cgNumbers that no source gives are -1 and not 0.
    ASSERT_EQ(SceneTable.size(), 3u);
    EXPECT_EQ(SceneTable[0].cgNumbers[1], 6);
    EXPECT_EQ(SceneTable[0].cgNumbers[2], -1);
    EXPECT_EQ(SceneTable[2].cgNumbers[0], -1);
    const std::string text = PrintDefinitionText();
    // The dump leaves out the trailing elements that still have their default, so the row prints
    // as it was written.
    EXPECT_NE(text.find("row cgNumbers = 5 6\n"), std::string::npos);
    EXPECT_NE(text.find("ThumbnailSize = 1 2 3 4\n"), std::string::npos);
    // The title is held in code page 932 but printed as UTF-8, with its quotes and line break
    // escaped again so that the parser can read it back.
    EXPECT_NE(text.find("Title = \"デモ \\\"1\\\"\\n\"\n"), std::string::npos);
}

}  // namespace
