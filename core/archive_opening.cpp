#include "core/archive_opening.h"

#include <array>
#include <cstdio>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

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

// What the log says beside the box of a missing archive, or of an optional
// one that is there but cannot be read: which file, and what is wrong with
// it, where the box only has the game's own words.
void LogArchiveProblem(const ArchiveSlot& slot, bool discFound, const std::string& discRoot) {
    std::vector<std::string> roots = {""};
    if (discFound) roots.push_back(discRoot);
    for (const std::string& root : roots) {
        const std::string path = root + slot.name + ".pac";
        if (!platform::EntryExists(path)) continue;
        std::fprintf(stderr, "[archive] %s is damaged: it is not an archive this program can read%s\n",
                     platform::ToShownPath(path).c_str(), slot.required ? "" : "; the game goes on without it");
        return;
    }
    if (!slot.required) return;
    std::string where;
    if (!g_gameDef.DiscVolumeLabel.empty()) {
        where = discFound ? " (nor on the volume at " + platform::ToShownPath(discRoot) + ")"
                          : " (and no volume labelled " + platform::Cp932ToUtf8(g_gameDef.DiscVolumeLabel) +
                                " is mounted)";
    }
    std::fprintf(stderr, "[archive] %s is missing%s\n", platform::ToShownPath(slot.name + ".pac").c_str(),
                 where.c_str());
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
            LogArchiveProblem(slot, discFound, discRoot);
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
