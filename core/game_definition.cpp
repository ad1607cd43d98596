#include "core/game_definition.h"

#include <functional>
#include <optional>

#include "core/definition_tables.h"
#include "core/file.h"
#include "core/out_of_memory.h"
#include "core/pack.h"
#include "core/player_settings.h"
#include "core/system_button_table.h"
#include "core/text_size_table.h"

GameDefinition g_gameDef;
std::array<int32_t, 21> UIColors{};
std::vector<CharImageGroup> CharImageGroups;

namespace {

// Tables in the order the start-up reads them; 6 is read by the system-button
// build, 16 and 17 by the gallery when it opens.
constexpr DefinitionTableId kLoadOrder[] = {
    DefinitionTableId::CGTable,          DefinitionTableId::CharImageTable,  DefinitionTableId::StandPositionTable,
    DefinitionTableId::BGMTable,         DefinitionTableId::SceneTable,      DefinitionTableId::CharacterTable,
    DefinitionTableId::ConfigLabelTable, DefinitionTableId::TextColorGroupTable,
    DefinitionTableId::SystemVoiceTable, DefinitionTableId::CGPageTable,     DefinitionTableId::BGMListTable,
    DefinitionTableId::SceneListTable,   DefinitionTableId::EventListTable,  DefinitionTableId::EventTable,
    DefinitionTableId::EventInfoTable,   DefinitionTableId::FlagButtonTable, DefinitionTableId::MascotTable,
    DefinitionTableId::AuxTable20,       DefinitionTableId::AuxTable21,
};

}  // namespace

bool LoadDefinitionRecord(CPack* index, std::string_view recordName, GameDefinition& definition) {
    CFile file;
    if (recordName.empty() || !file.OpenEntry(recordName, index, false)) return false;
    return ReadDefinitionRecord(file, kGameDefinitionSchema, &definition);
}

void PackUIColors() {
    for (size_t i = 0; i < UIColors.size(); ++i) {
        const auto& rgb = g_gameDef.UIColorTriples[i];
        UIColors[i] = (rgb[0] & 0xFF) << 16 | (rgb[1] & 0xFF) << 8 | (rgb[2] & 0xFF);
    }
}

void BuildCharImageGroups() {
    CharImageGroups.clear();
    // Where the run of equal group numbers around each row starts and ends,
    // found in one pass, so that a reference costs the same whatever the
    // length of its run.
    const auto rows = static_cast<int32_t>(CharImageTable.size());
    std::vector<int32_t> runFirst(CharImageTable.size());
    std::vector<int32_t> runLast(CharImageTable.size());
    for (int32_t first = 0; first < rows;) {
        int32_t last = first;
        while (last + 1 < rows && CharImageTable[last + 1].group == CharImageTable[first].group) ++last;
        for (int32_t r = first; r <= last; ++r) {
            runFirst[r] = first;
            runLast[r] = last;
        }
        first = last + 1;
    }
    for (size_t c = 0; c < CharacterTable.size(); ++c) {
        for (int32_t r : CharacterTable[c].pictures) {
            // A reference past the table names no picture.
            if (r < 0 || r >= rows) continue;
            CharImageGroups.push_back({static_cast<int32_t>(c), runFirst[r], runLast[r]});
        }
    }
}

namespace {

// The load's steps; `recordFound` tells whether the record was read from the
// merged index.
bool LoadDefinitionSet(std::string_view recordName, std::span<const int32_t> systemSpriteAnimationHeights,
                       bool& recordFound) {
    CPack index;
    if (!index.AddArchive("Config.pac")) return false;
    LoadDefinitionRecord(&index, recordName, g_gameDef);

    // The extra archives go first so that their entries, the record among
    // them, replace those of "Config.pac".
    index.Reset();
    for (int i = 7; i >= 0; --i) {
        if (!g_gameDef.ExtraArchives[i].empty()) index.AddArchive(g_gameDef.ExtraArchives[i] + ".pac");
    }
    if (!index.AddArchive("Config.pac")) return false;
    recordFound = LoadDefinitionRecord(&index, recordName, g_gameDef);

    for (DefinitionTableId id : kLoadOrder) LoadDefinitionTable(&index, id);
    LoadTextSizeTable(&index);
    SizeUserVectors();
    if (!BuildSystemButtons(&index, systemSpriteAnimationHeights)) return false;
    PackUIColors();
    BuildCharImageGroups();
    return true;
}

// Everything a load of the definition writes, kept to be put back.
class DefinitionBackup {
public:
    DefinitionBackup()
        : record_(g_gameDef),
          textSizes_(TextSizeTable),
          colours_(UIColors),
          charImageGroups_(CharImageGroups),
          firstIds_{FirstColourButtonId, FirstVoiceSwitchButtonId, FirstSystemVoiceButtonId, FirstMascotButtonId,
                    FirstFlagButtonId} {
        ForEachDefinitionTable([this](DefinitionTableId, const char*, const RecordSchema&, auto& table) {
            restoreTables_.push_back([&table, kept = table]() mutable { table = std::move(kept); });
        });
    }

    void Restore() {
        g_gameDef = std::move(record_);
        TextSizeTable = std::move(textSizes_);
        UIColors = colours_;
        CharImageGroups = std::move(charImageGroups_);
        FirstColourButtonId = firstIds_[0];
        FirstVoiceSwitchButtonId = firstIds_[1];
        FirstSystemVoiceButtonId = firstIds_[2];
        FirstMascotButtonId = firstIds_[3];
        FirstFlagButtonId = firstIds_[4];
        for (auto& restore : restoreTables_) restore();
    }

private:
    GameDefinition record_;
    std::vector<TextSizeRow> textSizes_;
    std::array<int32_t, 21> colours_;
    std::vector<CharImageGroup> charImageGroups_;
    std::array<int32_t, 5> firstIds_;
    std::vector<std::function<void()>> restoreTables_;
};

}  // namespace

bool LoadGameDefinition(std::string_view recordName, std::span<const int32_t> systemSpriteAnimationHeights) {
    return FalseOnOutOfMemory([&] {
        bool recordFound = false;
        return LoadDefinitionSet(recordName, systemSpriteAnimationHeights, recordFound);
    });
}

bool SwitchGameDefinition(std::string_view recordName, std::span<const int32_t> systemSpriteAnimationHeights) {
    std::optional<DefinitionBackup> backup;
    if (!FalseOnOutOfMemory([&] {
            backup.emplace();
            return true;
        })) {
        return false;
    }
    const bool switched = FalseOnOutOfMemory([&] {
        bool recordFound = false;
        return LoadDefinitionSet(recordName, systemSpriteAnimationHeights, recordFound) && recordFound;
    });
    // Putting back only moves what was kept, so it cannot run out of memory.
    if (!switched) backup->Restore();
    return switched;
}
