#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_table.h"
#include "core/system_button_def.h"

class CPack;

// Index of a table's entry name in GameDefinition.TableNames.
enum class DefinitionTableId : int32_t {
    CGTable = 0,
    CharImageTable = 1,
    StandPositionTable = 2,
    BGMTable = 3,
    SceneTable = 4,
    CharacterTable = 5,
    SystemButtonTable = 6,
    FlagButtonTable = 7,
    ConfigLabelTable = 8,
    TextColorGroupTable = 9,
    SystemVoiceTable = 10,
    MascotTable = 11,
    CGPageTable = 12,
    BGMListTable = 13,
    SceneListTable = 14,
    EventListTable = 15,
    ExtraListTable = 16,
    ExtraIntTable = 17,
    EventTable = 18,
    EventInfoTable = 19,
    AuxTable20 = 20,
    AuxTable21 = 21,
};
constexpr int32_t kDefinitionTableCount = 22;

struct CGDef {
    std::array<int32_t, 3> values{};
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t parallaxX = 0;  // parallax numerators
    int32_t parallaxY = 0;
    int32_t viewDepth = 0;  // percent
    std::string imageName;
    std::string secondImageName;  // empty = none
    int32_t secondX = 0;
    int32_t secondY = 0;
};

struct CharImageDef {
    int32_t group = 0;  // the entries of one character's picture share it
    std::string pictureName;
    std::string faceName;  // the face file is GameDefinition.FacePrefix + this
    std::string standSprite;
    int32_t standPattern = 0;
};

struct StandPositionDef {
    int32_t x = 0;
    int32_t y = 0;
    int32_t flag = 0;  // not 0: a leaving position
};

struct BGMDef {
    std::string fileName;  // without extension: "ogg", then "wav"
    std::string title;
    int32_t loopStart = 0;  // samples; negative: plays once
    int32_t volume = 0;     // percent
};

// A scene-replay item and a CG-gallery page: 32 CG numbers, -1 = none.
struct CGListDef {
    std::array<int32_t, 32> cgNumbers{};
};

struct CharacterDef {
    std::string name;
    int32_t colorGroup = 0;   // TextColorGroupTable row
    int32_t voiceSwitch = 0;  // VoiceSwitch element, < 0 = always voiced
    uint8_t nameHidden = 0;
    std::array<int32_t, 8> pictures{};  // CharImageTable rows, < 0 = none
};

struct ConfigLabelDef {
    int32_t x = 0;
    int32_t y = 0;
};

struct TextColorGroupDef {
    std::string name;
    std::string text;
    int32_t red = 0;  // default components
    int32_t green = 0;
    int32_t blue = 0;
};

struct SystemVoiceDef {
    int32_t voiceChar = 0;   // < 0 = not offered
    int32_t unlockFlag = 0;  // SystemFlags element, < 0 = always unlocked
};

struct MascotDef {
    int32_t value0 = 0;
    std::string sprite;
    int32_t value1 = 0;
};

// The one-number rows of the music, scene and event lists and of ExtraIntTable.
struct ListEntryDef {
    int32_t value = 0;
};

struct ExtraListDef {
    std::array<int32_t, 3> levels{};
    int32_t value = 0;
    std::string title;
    std::array<int32_t, 64> items{};
};

struct EventDef {
    int32_t number = 0;
    std::array<std::string, 3> texts;
    std::string script;
    int32_t bank = 0;
    int32_t value = 0;
    std::array<int32_t, 8> characters{};  // -1 ends the list
};

struct EventInfoDef {
    std::string text;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

struct AuxDef {
    int32_t value = 0;
    std::string text;
};

extern const RecordSchema kCGDefSchema;
extern const RecordSchema kCharImageDefSchema;
extern const RecordSchema kStandPositionDefSchema;
extern const RecordSchema kBGMDefSchema;
extern const RecordSchema kCGListDefSchema;
extern const RecordSchema kCharacterDefSchema;
extern const RecordSchema kSystemButtonDefSchema;
extern const RecordSchema kFlagButtonDefSchema;
extern const RecordSchema kConfigLabelDefSchema;
extern const RecordSchema kTextColorGroupDefSchema;
extern const RecordSchema kSystemVoiceDefSchema;
extern const RecordSchema kMascotDefSchema;
extern const RecordSchema kListEntryDefSchema;
extern const RecordSchema kExtraListDefSchema;
extern const RecordSchema kEventDefSchema;
extern const RecordSchema kEventInfoDefSchema;
extern const RecordSchema kAuxDefSchema;

extern std::vector<CGDef> CGTable;
extern std::vector<CharImageDef> CharImageTable;
extern std::vector<StandPositionDef> StandPositionTable;
extern std::vector<BGMDef> BGMTable;
extern std::vector<CGListDef> SceneTable;
extern std::vector<CharacterDef> CharacterTable;
extern std::vector<SystemButtonDef> SystemButtonTable;
extern std::vector<FlagButtonDef> FlagButtonTable;
extern std::vector<ConfigLabelDef> ConfigLabelTable;
extern std::vector<TextColorGroupDef> TextColorGroupTable;
extern std::vector<SystemVoiceDef> SystemVoiceTable;
extern std::vector<MascotDef> MascotTable;
extern std::vector<CGListDef> CGPageTable;
extern std::vector<ListEntryDef> BGMListTable;
extern std::vector<ListEntryDef> SceneListTable;
extern std::vector<ListEntryDef> EventListTable;
// Not loaded at start-up: the gallery reads its own rows of these two each
// time it opens; the tools fill them when they build or dump the tables.
extern std::vector<ExtraListDef> ExtraListTable;
extern std::vector<ListEntryDef> ExtraIntTable;
extern std::vector<EventDef> EventTable;
extern std::vector<EventInfoDef> EventInfoTable;
extern std::vector<AuxDef> AuxTable20;
extern std::vector<AuxDef> AuxTable21;

// Calls visit(id, name, schema, table) for every table in id order, with the
// global vector bound to that id.
template <class Visit>
void ForEachDefinitionTable(Visit&& visit) {
    visit(DefinitionTableId::CGTable, "CGTable", kCGDefSchema, CGTable);
    visit(DefinitionTableId::CharImageTable, "CharImageTable", kCharImageDefSchema, CharImageTable);
    visit(DefinitionTableId::StandPositionTable, "StandPositionTable", kStandPositionDefSchema, StandPositionTable);
    visit(DefinitionTableId::BGMTable, "BGMTable", kBGMDefSchema, BGMTable);
    visit(DefinitionTableId::SceneTable, "SceneTable", kCGListDefSchema, SceneTable);
    visit(DefinitionTableId::CharacterTable, "CharacterTable", kCharacterDefSchema, CharacterTable);
    visit(DefinitionTableId::SystemButtonTable, "SystemButtonTable", kSystemButtonDefSchema, SystemButtonTable);
    visit(DefinitionTableId::FlagButtonTable, "FlagButtonTable", kFlagButtonDefSchema, FlagButtonTable);
    visit(DefinitionTableId::ConfigLabelTable, "ConfigLabelTable", kConfigLabelDefSchema, ConfigLabelTable);
    visit(DefinitionTableId::TextColorGroupTable, "TextColorGroupTable", kTextColorGroupDefSchema, TextColorGroupTable);
    visit(DefinitionTableId::SystemVoiceTable, "SystemVoiceTable", kSystemVoiceDefSchema, SystemVoiceTable);
    visit(DefinitionTableId::MascotTable, "MascotTable", kMascotDefSchema, MascotTable);
    visit(DefinitionTableId::CGPageTable, "CGPageTable", kCGListDefSchema, CGPageTable);
    visit(DefinitionTableId::BGMListTable, "BGMListTable", kListEntryDefSchema, BGMListTable);
    visit(DefinitionTableId::SceneListTable, "SceneListTable", kListEntryDefSchema, SceneListTable);
    visit(DefinitionTableId::EventListTable, "EventListTable", kListEntryDefSchema, EventListTable);
    visit(DefinitionTableId::ExtraListTable, "ExtraListTable", kExtraListDefSchema, ExtraListTable);
    visit(DefinitionTableId::ExtraIntTable, "ExtraIntTable", kListEntryDefSchema, ExtraIntTable);
    visit(DefinitionTableId::EventTable, "EventTable", kEventDefSchema, EventTable);
    visit(DefinitionTableId::EventInfoTable, "EventInfoTable", kEventInfoDefSchema, EventInfoTable);
    visit(DefinitionTableId::AuxTable20, "AuxTable20", kAuxDefSchema, AuxTable20);
    visit(DefinitionTableId::AuxTable21, "AuxTable21", kAuxDefSchema, AuxTable21);
}

// Opens the entry (unpacked into memory) and reads it into `table`. False
// when the entry is missing or its header is refused; the table is then
// empty.
template <class Record>
bool LoadDefinitionTable(CPack* index, std::string_view entryName, const RecordSchema& schema,
                         std::vector<Record>& table) {
    table.clear();
    CFile file;
    if (entryName.empty() || !file.OpenEntry(entryName, index, false)) return false;
    return ReadDefinitionTable(file, schema, table);
}

// The table of that id into its global vector, by its name in
// g_gameDef.TableNames.
bool LoadDefinitionTable(CPack* index, DefinitionTableId id);
