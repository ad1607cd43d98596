/*
 * Checks the reader and writer of binary definition tables and the schemas that drive them. An
 * entry starts with a column count and one type code per column, followed by packed rows; the
 * schema lists where each field lies in a fixed record image, and the reader matches columns to
 * those slots in order. The tests first pin the schemas to exact slot counts and offsets, then
 * feed hand-built bytes through ReadDefinitionTable for many rows or ReadDefinitionRecord for a
 * single one. Write and read are also run against each other, so a schema change shows up on both
 * sides.
 */
#include "core/definition_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/definition_tables.h"
#include "core/game_definition.h"

namespace {

// A table file built byte by byte: columns, then raw row bytes.
struct TableBytes {
    std::vector<uint8_t> bytes;
    // Writes the lowest byte first. The cast to unsigned comes before the shift so that negative
    // numbers are split by their bit pattern.
    TableBytes& Int(int32_t v) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
        return *this;
    }
    TableBytes& Byte(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // The + 1 copies the terminating zero, which is what ends a string in a row.
    TableBytes& Str(const char* s) {
        bytes.insert(bytes.end(), s, s + std::strlen(s) + 1);
        return *this;
    }
    // Writes the header: the count, then one code per column. Code 1 is a string, 2 a 32-bit
    // integer and 3 a byte.
    TableBytes& Columns(std::initializer_list<int32_t> types) {
        Int(static_cast<int32_t>(types.size()));
        for (int32_t t : types) Int(t);
        return *this;
    }
};

// Runs one table read over bytes in memory. A temporary TableBytes may be passed, since it lives
// until the whole call expression ends and so outlasts the CFile in here.
template <class Record>
bool Read(const std::vector<uint8_t>& bytes, const RecordSchema& schema, std::vector<Record>& table) {
    CFile file;
    file.OpenView(bytes);
    return ReadDefinitionTable(file, schema, table);
}

TEST(RecordSchema, EveryRecordImageIsCoveredAsTheFormatFixes) {
    struct Row {
        const RecordSchema& schema;
        uint32_t strings, ints, bytes, padding;
    };
    // A string takes 28 bytes of the image, an integer 4 and a byte 1. The character record is
    // thus 28 + 10 x 4 + 1 + 3 bytes of padding = 72, and the game definition 81 x 28 + 591 x 4 =
    // 4632.
    const Row rows[] = {
        {kGameDefinitionSchema, 81, 591, 0, 0},
        {kCGDefSchema, 2, 10, 0, 0},
        {kCharImageDefSchema, 3, 2, 0, 0},
        {kStandPositionDefSchema, 0, 3, 0, 0},
        {kBGMDefSchema, 2, 2, 0, 0},
        {kCGListDefSchema, 0, 32, 0, 0},
        {kCharacterDefSchema, 1, 10, 1, 3},
        {kSystemButtonDefSchema, 1, 11, 0, 0},
        {kFlagButtonDefSchema, 1, 11, 0, 0},
        {kConfigLabelDefSchema, 0, 2, 0, 0},
        {kTextColorGroupDefSchema, 2, 3, 0, 0},
        {kSystemVoiceDefSchema, 0, 2, 0, 0},
        {kMascotDefSchema, 1, 2, 0, 0},
        {kListEntryDefSchema, 0, 1, 0, 0},
        {kExtraListDefSchema, 1, 68, 0, 0},
        {kEventDefSchema, 4, 11, 0, 0},
        {kEventInfoDefSchema, 1, 3, 0, 0},
        {kAuxDefSchema, 1, 1, 0, 0},
    };
    for (const Row& row : rows) {
        std::vector<RecordSlot> slots;
        std::string problem;
        ASSERT_TRUE(ListSlots(row.schema, slots, &problem)) << problem;
        uint32_t strings = 0, ints = 0, bytes = 0, covered = 0;
        for (const RecordSlot& slot : slots) {
            strings += slot.type == ColumnType::String;
            ints += slot.type == ColumnType::Int32;
            bytes += slot.type == ColumnType::Byte;
            covered += SlotBytes(slot.type);
        }
        EXPECT_EQ(strings, row.strings) << row.schema.name;
        EXPECT_EQ(ints, row.ints) << row.schema.name;
        EXPECT_EQ(bytes, row.bytes) << row.schema.name;
        // Slots and declared padding together must fill the image exactly, so a field left out of
        // a schema cannot go unnoticed.
        EXPECT_EQ(covered + row.padding, row.schema.imageBytes) << row.schema.name;
    }
}

TEST(RecordSchema, GameDefinitionFieldsLieWhereTheRecordPutsThem) {
    std::vector<RecordSlot> slots;
    ASSERT_TRUE(ListSlots(kGameDefinitionSchema, slots));
    // Finds the slot of one part of one array element by field name. The signed 64-bit result lets
    // -1 mean that no slot exists, apart from any real 32-bit offset.
    auto at = [&](const char* name, uint32_t element, uint32_t part = 0) -> int64_t {
        for (const RecordSlot& s : slots) {
            if (std::strcmp(kGameDefinitionSchema.fields[s.field].name, name) == 0 && s.element == element && s.part == part) {
                return s.offset;
            }
        }
        return -1;
    };
    struct Row {
        const char* name;
        uint32_t element, part;
        int64_t offset;
    };
    // Offsets follow the image, not the order of elements: ThumbnailSize[2] lies at 3252, before
    // ThumbnailSize[0] at 3296. A script entry takes 32 bytes, a string and an integer, so part 1
    // of entry 7 is at 428 + 7 x 32 + 28 = 680. Rows with -1 are settings that have no place in
    // the record.
    const Row rows[] = {
        {"ClassName", 0, 0, 28},         {"Title", 0, 0, 56},
        {"ScreenWidth", 0, 0, 288},      {"WindowSizes", 15, 0, 364},
        {"ScriptEntries", 0, 0, 428},    {"ScriptEntries", 0, 1, 456},
        {"ScriptEntries", 7, 1, 680},    {"ExtraArchives", 0, 0, 684},
        {"DefaultSettings", 65, 0, 908}, {"DefaultSettings", 106, 0, 1072},
        {"DefaultSettings", 107, 0, 1076}, {"DefaultSettings", 110, 0, 1088},
        {"DefaultSettings", 135, 0, 1184}, {"DefaultSettings", 164, 0, 1592},
        {"DefaultSettings", 0, 0, -1},   {"DefaultSettings", 127, 0, -1},
        {"DefaultFontName", 0, 0, 1156}, {"DefaultKeyNames", 3, 0, 1352},
        {"HotKeyNames", 0, 0, 1396},     {"TableNames", 21, 0, 2204},
        {"SystemSprite", 0, 0, 2232},    {"FacePrefix", 0, 0, 2540},
        {"SaveSlotCount", 0, 0, 3244},   {"ThumbnailSize", 0, 0, 3296},
        {"ThumbnailSize", 2, 0, 3252},   {"SaveTextLength", 0, 0, 3276},
        {"ConfigFrameRows", 0, 0, 3464}, {"UIColorTriples", 0, 0, 3988},
        {"UIColorTriples", 62, 0, 4236}, {"RubyGlyph", 0, 0, 4336},
        {"VoiceSwitchCount", 0, 0, 4624}, {"RevealCheckCount", 0, 0, 4628},
    };
    for (const Row& row : rows) EXPECT_EQ(at(row.name, row.element, row.part), row.offset) << row.name << "[" << row.element << "]";
}

TEST(DefinitionTable, CharacterRowsCarryPaddingColumnsBeforeThePictures) {
    TableBytes t;
    // The three byte columns after the first are the record's padding. They occupy columns and row
    // bytes like real fields, so the reader has to step over them or the eight pictures would be
    // read from the wrong place.
    t.Columns({1, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2});
    t.Str("\x8E\xE5").Int(1).Int(-1).Byte(1).Byte(9).Byte(9).Byte(9);
    for (int i = 0; i < 8; ++i) t.Int(i == 0 ? 7 : -1);
    std::vector<CharacterDef> table;
    ASSERT_TRUE(Read(t.bytes, kCharacterDefSchema, table));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "\x8E\xE5");
    EXPECT_EQ(table[0].colorGroup, 1);
    EXPECT_EQ(table[0].voiceSwitch, -1);
    EXPECT_EQ(table[0].nameHidden, 1);
    EXPECT_EQ(table[0].pictures[0], 7);
    EXPECT_EQ(table[0].pictures[7], -1);

    // The writer produces the same columns, padding included.
    const std::vector<uint8_t> written = WriteDefinitionTable(kCharacterDefSchema, table);
    // The row ends in eight 4-byte pictures, 32 bytes, with the three padding bytes just before
    // them.
    std::vector<uint8_t> expected = t.bytes;
    std::fill(expected.end() - 32 - 3, expected.end() - 32, 0);  // padding values are not kept
    EXPECT_EQ(written, expected);
}

TEST(DefinitionTable, ReadsRowsToTheEndAndRefusesForeignColumnLists) {
    struct Row {
        const char* name;
        TableBytes bytes;
        bool accepted;
        size_t rows;
    };
    // The record here is three integers. Codes the reader does not know take no row bytes and use
    // up no field, which is why five columns with two such codes still fit. When no column reads
    // anything, a row would consume nothing and reading to the end would never finish, so the
    // result must be zero rows.
    std::vector<Row> rows;
    rows.push_back({"header only", TableBytes().Columns({2, 2, 2}), true, 0});
    rows.push_back({"two rows", TableBytes().Columns({2, 2, 2}).Int(1).Int(2).Int(3).Int(4).Int(5).Int(6), true, 2});
    rows.push_back({"fewer columns than the record", TableBytes().Columns({2, 2}).Int(1).Int(2).Int(3).Int(4), true, 2});
    rows.push_back({"unknown codes read nothing", TableBytes().Columns({2, 9, 2, 0, 2}).Int(1).Int(2).Int(3), true, 1});
    rows.push_back({"only codes that read nothing", TableBytes().Columns({0, 7}).Int(1).Int(2), true, 0});
    rows.push_back({"no columns at all", TableBytes().Columns({}).Int(1), true, 0});
    rows.push_back({"string where an int lies", TableBytes().Columns({1, 2, 2}).Str("x").Int(1).Int(2), false, 0});
    rows.push_back({"byte where an int lies", TableBytes().Columns({3, 2}).Byte(1).Int(2), false, 0});
    rows.push_back({"more columns than the record", TableBytes().Columns({2, 2, 2, 2}).Int(1).Int(2).Int(3).Int(4), false, 0});
    rows.push_back({"negative column count", TableBytes().Int(-1).Int(2), false, 0});
    rows.push_back({"column count beyond the entry", TableBytes().Int(100000).Int(2), false, 0});
    rows.push_back({"empty entry", TableBytes(), true, 0});
    for (Row& row : rows) {
        // The table starts with three rows, so the size check also proves that a refused or empty
        // entry clears what was there before.
        std::vector<StandPositionDef> table(3);
        EXPECT_EQ(Read(row.bytes.bytes, kStandPositionDefSchema, table), row.accepted) << row.name;
        EXPECT_EQ(table.size(), row.rows) << row.name;
    }
}

TEST(DefinitionTable, ARowCutShortKeepsWhatWasReadAndThePreviousRowsNumbers) {
    TableBytes t;
    // The second row stops inside its title: the `d` has no terminating zero and no integers
    // follow. The partial row is still kept.
    t.Columns({1, 1, 2, 2}).Str("a").Str("b").Int(3).Int(4).Str("c").Byte('d');
    std::vector<BGMDef> table;
    ASSERT_TRUE(Read(t.bytes, kBGMDefSchema, table));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].fileName, "c");
    EXPECT_EQ(table[1].title, "d");
    // Nothing of the second row reached them: the first row's values stay.
    EXPECT_EQ(table[1].loopStart, 3);
    EXPECT_EQ(table[1].volume, 4);
}

TEST(DefinitionTable, ReadingAgainReplacesTheRows) {
    std::vector<ListEntryDef> table;
    ASSERT_TRUE(Read(TableBytes().Columns({2}).Int(1).Int(2).Int(3).bytes, kListEntryDefSchema, table));
    ASSERT_TRUE(Read(TableBytes().Columns({2}).Int(9).bytes, kListEntryDefSchema, table));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].value, 9);
}

TEST(DefinitionRecord, SystemDatRoundTripsThroughItsSchema) {
    GameDefinition in;
    in.Title = "\x83\x66\x83\x82";  // "デモ"
    in.ScriptEntries[0] = {"main", 0};
    in.ScriptEntries[7] = {"event", 3};
    // The settings array has elements without a slot, so only values at stored indices, such as
    // these, can survive the trip.
    in.DefaultSettings[SettingId::TextSpeed] = 20;
    in.DefaultSettings[SettingId::InputAction + 5] = 8;
    in.ThumbnailSize = {96, 72, 200, 150};
    in.UIColorTriples[20] = {1, 2, 3};
    in.GalleryGrids[3][5] = 44;
    in.CharaRows[6][5] = 77;
    in.RevealCheckCount = 2;
    const std::vector<uint8_t> bytes = WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{in});

    GameDefinition out;
    // The written record holds an empty string for this field, and reading it must overwrite the
    // old text, unlike a column that is missing altogether.
    out.Reserved0 = "left over";
    CFile file;
    file.OpenView(bytes);
    ASSERT_TRUE(ReadDefinitionRecord(file, kGameDefinitionSchema, &out));
    // Header and single row must be used up exactly; a wrong width anywhere would leave the
    // position short.
    EXPECT_EQ(file.Tell(), bytes.size());
    EXPECT_EQ(out.Title, in.Title);
    EXPECT_EQ(out.Reserved0, "");
    EXPECT_EQ(out.ScriptEntries[7].Script, "event");
    EXPECT_EQ(out.ScriptEntries[7].Label, 3);
    EXPECT_EQ(out.DefaultSettings, in.DefaultSettings);
    EXPECT_EQ(out.ThumbnailSize, in.ThumbnailSize);
    EXPECT_EQ(out.UIColorTriples, in.UIColorTriples);
    EXPECT_EQ(out.GalleryGrids, in.GalleryGrids);
    EXPECT_EQ(out.CharaRows, in.CharaRows);
    EXPECT_EQ(out.RevealCheckCount, 2);
}

TEST(DefinitionRecord, FieldsTheColumnsDoNotReachKeepTheirValues) {
    // A record that stops after its third string.
    TableBytes t;
    // The first column fills the string at the start of the image, ahead of ClassName at offset
    // 28, so the class name is the second string and the title the third.
    t.Columns({1, 1, 1}).Str("").Str("Class").Str("Title");
    GameDefinition out;
    out.Title = "old";
    out.DiscVolumeLabel = "kept";
    out.ScreenWidth = 640;
    CFile file;
    file.OpenView(t.bytes);
    ASSERT_TRUE(ReadDefinitionRecord(file, kGameDefinitionSchema, &out));
    EXPECT_EQ(out.ClassName, "Class");
    EXPECT_EQ(out.Title, "Title");
    EXPECT_EQ(out.DiscVolumeLabel, "kept");
    EXPECT_EQ(out.ScreenWidth, 640);
}

TEST(DefinitionRecord, TruncatedAndGarbageRecordsFailOrFillPartly) {
    GameDefinition in;
    in.Title = "title";
    in.ScreenWidth = 800;
    const std::vector<uint8_t> whole = WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{in});
    // The header alone is 4 + 672 x 4 = 2692 bytes, so a cut at 3 falls inside the column count
    // and one at 100 inside the type codes. The last cut loses only the final byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{100}, whole.size() / 2, whole.size() - 1}) {
        // The copy holds just the bytes before the cut, so an overrun leaves its data instead of
        // landing unnoticed in the rest of `whole`.
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        GameDefinition out;
        CFile file;
        file.OpenView(bytes);
        ReadDefinitionRecord(file, kGameDefinitionSchema, &out);  // must not read past the data
    }
    std::vector<uint8_t> garbage(4096);
    // The first four bytes come out as 7, 138, 13 and 144. Read lowest byte first, with 144 on
    // top, they form a negative column count, which must be refused.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    GameDefinition out;
    CFile file;
    file.OpenView(garbage);
    EXPECT_FALSE(ReadDefinitionRecord(file, kGameDefinitionSchema, &out));
}

}  // namespace
