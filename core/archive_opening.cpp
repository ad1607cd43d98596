#include "core/archive_opening.h"

#include <array>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace {

struct ArchiveSlot {
    std::string name;
    bool looseFolder;
    bool required;
};

std::vector<ArchiveSlot> ArchiveList(bool settingsOnlyStart) {
    std::vector<ArchiveSlot> list;
    for (int i = 7; i >= 0; --i) list.push_back({g_gameDef.ExtraArchives[i], false, false});
    const std::array<ArchiveSlot, 12> standard = {{
        {"Config", false, true},
        {"System", false, true},
        {"Script", false, true},
        {"Voice", false, true},
        {"Stand", false, true},
        {"Face", false, false},
        {"Thumbnail", false, false},
        {"Bgm", false, true},
        {"Visual", false, true},
        {"Movie", true, false},
        {"Se", false, true},
        {"", false, false},
    }};
    list.insert(list.end(), standard.begin(), standard.end());
    // Settings are changed before the content is installed: nothing after
    // "Script" is needed.
    if (settingsOnlyStart) list[11].name.clear();
    return list;
}

bool AddFrom(CPack& pack, const std::string& root, const ArchiveSlot& slot) {
    if (pack.AddArchive(root + slot.name + ".pac")) return true;
    return slot.looseFolder && pack.AddDirectory(root + slot.name);
}

}  // namespace

bool OpenArchives(bool settingsOnlyStart) {
    CloseArchives();
    g_pPack = new CPack;
    const std::vector<ArchiveSlot> list = ArchiveList(settingsOnlyStart);
    std::string discRoot;
    bool discFound = false;
    for (size_t i = 0; i < list.size() && !list[i].name.empty(); ++i) {
        const ArchiveSlot& slot = list[i];
        for (;;) {
            if (AddFrom(*g_pPack, "", slot)) break;
            // A volume once found serves every later archive; until then
            // each missing archive looks again.
            if (!discFound) discFound = FindDiscDrive(g_gameDef.DiscVolumeLabel, discRoot);
            if (discFound && AddFrom(*g_pPack, discRoot, slot)) break;
            if (!slot.required) break;
            const platform::MessageBoxResult answer = platform::GetMessageBoxes().Show(
                g_gameDef.MissingArchiveText, g_gameDef.Title, platform::MessageBoxButtons::OkCancel,
                platform::MessageBoxIcon::Warning, true);
            if (answer != platform::MessageBoxResult::Ok) return false;
        }
    }
    return true;
}

void CloseArchives() {
    delete g_pPack;
    g_pPack = nullptr;
}

bool FindDiscDrive(std::string_view label, std::string& root) {
    // An empty label would match any volume without one.
    if (label.empty()) return false;
    return platform::FindVolumeByLabel(label, root);
}

bool ExportResource(std::string_view destination, std::string_view name) {
    CFile source;
    if (!source.OpenEntry(name, g_pPack, false)) return false;
    std::vector<uint8_t> bytes(source.Size());
    if (source.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) return false;
    CFile target;
    if (!target.Open(destination, FileMode::Write)) return false;
    return target.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() && target.Flush();
}
