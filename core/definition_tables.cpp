/*
 * Holds the game's definition tables as global vectors and describes where the fields of each
 * record type lie in its image. The field lists feed the schemas, which the table reader and
 * writer use to match columns to fields. Loading by id finds schema and vector through
 * ForEachDefinitionTable and takes the entry name from g_gameDef.TableNames, so those names must
 * be set first. Tables with the same record type share one schema.
 */
#include "core/definition_tables.h"

#include "core/game_definition.h"

// One vector for each DefinitionTableId, in id order. A load clears its vector first, so pointers
// and references to rows do not survive a reload, not even a failed one.
std::vector<CGDef> CGTable;
std::vector<CharImageDef> CharImageTable;
std::vector<StandPositionDef> StandPositionTable;
std::vector<BGMDef> BGMTable;
std::vector<CGListDef> SceneTable;
std::vector<CharacterDef> CharacterTable;
std::vector<SystemButtonDef> SystemButtonTable;
std::vector<FlagButtonDef> FlagButtonTable;
std::vector<ConfigLabelDef> ConfigLabelTable;
std::vector<TextColorGroupDef> TextColorGroupTable;
std::vector<SystemVoiceDef> SystemVoiceTable;
std::vector<MascotDef> MascotTable;
std::vector<CGListDef> CGPageTable;
std::vector<ListEntryDef> BGMListTable;
std::vector<ListEntryDef> SceneListTable;
std::vector<ListEntryDef> EventListTable;
std::vector<ExtraListDef> ExtraListTable;
std::vector<ListEntryDef> ExtraIntTable;
std::vector<EventDef> EventTable;
std::vector<EventInfoDef> EventInfoTable;
std::vector<AuxDef> AuxTable20;
std::vector<AuxDef> AuxTable21;

namespace {

// Record images, offsets in bytes. A string slot takes 28 image bytes.

constexpr RecordField kCGDefFields[] = {
    Field<&CGDef::values>("values", 0),
    Field<&CGDef::offsetX>("offsetX", 12),
    Field<&CGDef::offsetY>("offsetY", 16),
    Field<&CGDef::parallaxX>("parallaxX", 20),
    Field<&CGDef::parallaxY>("parallaxY", 24),
    Field<&CGDef::viewDepth>("viewDepth", 28),
    Field<&CGDef::imageName>("imageName", 32),
    Field<&CGDef::secondImageName>("secondImageName", 60),
    Field<&CGDef::secondX>("secondX", 88),
    Field<&CGDef::secondY>("secondY", 92),
};

// No padding: 4 + 3 * 28 + 4 = 92 image bytes.
constexpr RecordField kCharImageDefFields[] = {
    Field<&CharImageDef::group>("group", 0),
    Field<&CharImageDef::pictureName>("pictureName", 4),
    Field<&CharImageDef::faceName>("faceName", 32),
    Field<&CharImageDef::standSprite>("standSprite", 60),
    Field<&CharImageDef::standPattern>("standPattern", 88),
};

// A table with only the first two columns is accepted too; flag then stays 0 in each row, the
// value the work record starts with.
constexpr RecordField kStandPositionDefFields[] = {
    Field<&StandPositionDef::x>("x", 0),
    Field<&StandPositionDef::y>("y", 4),
    Field<&StandPositionDef::flag>("flag", 8),
};

// The two strings fill 0 to 55, so the numbers start at 56.
constexpr RecordField kBGMDefFields[] = {
    Field<&BGMDef::fileName>("fileName", 0),
    Field<&BGMDef::title>("title", 28),
    Field<&BGMDef::loopStart>("loopStart", 56),
    Field<&BGMDef::volume>("volume", 60),
};

// 32 numbers of 4 bytes fill the 128-byte image. SceneTable and CGPageTable both use this layout,
// so a change here affects both.
constexpr RecordField kCGListDefFields[] = {
    Field<&CGListDef::cgNumbers>("cgNumbers", 0, -1),
};

// Bytes 37 to 39 are padding: a table carries one byte column for each.
constexpr RecordField kCharacterDefFields[] = {
    Field<&CharacterDef::name>("name", 0),
    Field<&CharacterDef::colorGroup>("colorGroup", 28),
    Field<&CharacterDef::voiceSwitch>("voiceSwitch", 32),
    Field<&CharacterDef::nameHidden>("nameHidden", 36),
    Field<&CharacterDef::pictures>("pictures", 40, -1),
};

// The quoted names serve messages such as the one from ListSlots; the member storedSetting appears
// there as "setting". The numbers end at 44, and the help text takes the last 28 bytes.
constexpr RecordField kSystemButtonDefFields[] = {
    Field<&SystemButtonDef::kind>("kind", 0),
    Field<&SystemButtonDef::waitMask>("waitMask", 4),
    Field<&SystemButtonDef::modeMask>("modeMask", 8),
    Field<&SystemButtonDef::storedSetting>("setting", 12),
    Field<&SystemButtonDef::value>("value", 16),
    Field<&SystemButtonDef::x>("x", 20),
    Field<&SystemButtonDef::y>("y", 24),
    Field<&SystemButtonDef::width>("width", 28),
    Field<&SystemButtonDef::cellNormal>("cellNormal", 32, -1),
    Field<&SystemButtonDef::cellOff>("cellOff", 36, -1),
    Field<&SystemButtonDef::cellFocused>("cellFocused", 40, -1),
    Field<&SystemButtonDef::helpText>("helpText", 44),
};

// Same offsets as the system buttons, but the fields at 4 to 16 differ: value is at 12 here and at
// 16 there. The column check compares types, not names, so it does not notice a mix-up of fields
// of one type.
constexpr RecordField kFlagButtonDefFields[] = {
    Field<&FlagButtonDef::kind>("kind", 0),
    Field<&FlagButtonDef::pageGroup>("pageGroup", 4),
    Field<&FlagButtonDef::flagIndex>("flagIndex", 8),
    Field<&FlagButtonDef::value>("value", 12),
    Field<&FlagButtonDef::defaultValue>("defaultValue", 16),
    Field<&FlagButtonDef::x>("x", 20),
    Field<&FlagButtonDef::y>("y", 24),
    Field<&FlagButtonDef::width>("width", 28),
    Field<&FlagButtonDef::cellNormal>("cellNormal", 32, -1),
    Field<&FlagButtonDef::cellOff>("cellOff", 36, -1),
    Field<&FlagButtonDef::cellFocused>("cellFocused", 40, -1),
    Field<&FlagButtonDef::helpText>("helpText", 44),
};

// With no strings, a full row takes the same 8 bytes in the entry as in the image.
constexpr RecordField kConfigLabelDefFields[] = {
    Field<&ConfigLabelDef::x>("x", 0),
    Field<&ConfigLabelDef::y>("y", 4),
};

// Strings at 0 and 28, then the three colour components from 56 to 67.
constexpr RecordField kTextColorGroupDefFields[] = {
    Field<&TextColorGroupDef::name>("name", 0),
    Field<&TextColorGroupDef::text>("text", 28),
    Field<&TextColorGroupDef::red>("red", 56),
    Field<&TextColorGroupDef::green>("green", 60),
    Field<&TextColorGroupDef::blue>("blue", 64),
};

// Two int32 columns, the same shape as ConfigLabelDef, so the column check accepts either table
// for the other; only the entry name keeps them apart.
constexpr RecordField kSystemVoiceDefFields[] = {
    Field<&SystemVoiceDef::voiceChar>("voiceChar", 0),
    Field<&SystemVoiceDef::unlockFlag>("unlockFlag", 4, -1),
};

// The string takes 28 image bytes but only its text and a NUL in a row: a three-letter sprite name
// makes a row of 4 + 4 + 4 = 12 bytes.
constexpr RecordField kMascotDefFields[] = {
    Field<&MascotDef::value0>("value0", 0),
    Field<&MascotDef::sprite>("sprite", 4),
    Field<&MascotDef::value1>("value1", 32),
};

// Shared by BGMListTable, SceneListTable, EventListTable and ExtraIntTable.
constexpr RecordField kListEntryDefFields[] = {
    Field<&ListEntryDef::value>("value", 0),
};

// The 64 items start at 44 and end at 44 + 64 * 4 = 300, the image size.
constexpr RecordField kExtraListDefFields[] = {
    Field<&ExtraListDef::levels>("levels", 0),
    Field<&ExtraListDef::value>("value", 12),
    Field<&ExtraListDef::title>("title", 16),
    Field<&ExtraListDef::items>("items", 44),
};

// The three texts start at 4, 32 and 60, which puts script at 88. The eight characters fill 124 to
// 155.
constexpr RecordField kEventDefFields[] = {
    Field<&EventDef::number>("number", 0),
    Field<&EventDef::texts>("texts", 4),
    Field<&EventDef::script>("script", 88),
    Field<&EventDef::bank>("bank", 116),
    Field<&EventDef::value>("value", 120),
    Field<&EventDef::characters>("characters", 124, -1),
};

// Here the text comes first and the colour follows at 28, after one string and not two as in
// TextColorGroupDef.
constexpr RecordField kEventInfoDefFields[] = {
    Field<&EventInfoDef::text>("text", 0),
    Field<&EventInfoDef::red>("red", 28),
    Field<&EventInfoDef::green>("green", 32),
    Field<&EventInfoDef::blue>("blue", 36),
};

// Layout of both AuxTable20 and AuxTable21.
constexpr RecordField kAuxDefFields[] = {
    Field<&AuxDef::value>("value", 0),
    Field<&AuxDef::text>("text", 4),
};

}  // namespace

// The number is the image size in bytes. ListSlots refuses a schema with a slot beyond it, so a
// field added at the end must raise it too. Namespace-scope constants are local to their source
// file by default; the extern declarations in the header make these visible elsewhere, so a new
// schema needs one there.
const RecordSchema kCGDefSchema{"CGDef", 96, kCGDefFields};
const RecordSchema kCharImageDefSchema{"CharImageDef", 92, kCharImageDefFields};
const RecordSchema kStandPositionDefSchema{"StandPositionDef", 12, kStandPositionDefFields};
const RecordSchema kBGMDefSchema{"BGMDef", 64, kBGMDefFields};
const RecordSchema kCGListDefSchema{"CGListDef", 128, kCGListDefFields};
const RecordSchema kCharacterDefSchema{"CharacterDef", 72, kCharacterDefFields};
const RecordSchema kSystemButtonDefSchema{"SystemButtonDef", 72, kSystemButtonDefFields};
const RecordSchema kFlagButtonDefSchema{"FlagButtonDef", 72, kFlagButtonDefFields};
const RecordSchema kConfigLabelDefSchema{"ConfigLabelDef", 8, kConfigLabelDefFields};
const RecordSchema kTextColorGroupDefSchema{"TextColorGroupDef", 68, kTextColorGroupDefFields};
const RecordSchema kSystemVoiceDefSchema{"SystemVoiceDef", 8, kSystemVoiceDefFields};
const RecordSchema kMascotDefSchema{"MascotDef", 36, kMascotDefFields};
const RecordSchema kListEntryDefSchema{"ListEntryDef", 4, kListEntryDefFields};
const RecordSchema kExtraListDefSchema{"ExtraListDef", 300, kExtraListDefFields};
const RecordSchema kEventDefSchema{"EventDef", 156, kEventDefFields};
const RecordSchema kEventInfoDefSchema{"EventInfoDef", 40, kEventInfoDefFields};
const RecordSchema kAuxDefSchema{"AuxDef", 32, kAuxDefFields};

// The tables hold different record types, so the generic lambda is compiled once per type and the
// id picks the matching call at run time. An id that matches no table gives false and leaves the
// tables untouched.
bool LoadDefinitionTable(CPack* index, DefinitionTableId id) {
    bool result = false;
    ForEachDefinitionTable([&](DefinitionTableId tableId, const char*, const RecordSchema& schema, auto& table) {
        if (tableId == id) {
            // The four arguments select the template overload, not this function again. TableNames
            // is indexed only after the id has matched, so an unknown id never reaches it.
            result = LoadDefinitionTable(index, g_gameDef.TableNames[static_cast<size_t>(id)], schema, table);
        }
    });
    return result;
}
