#include "core/archive_opening.h"

#include <array>
#include <cstdio>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "core/paths.h"
#include "platform/file_system.h"
#include "platform/host_file.h"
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

// Entries are copied in pieces of this size, so that a large movie never
// lies in memory whole.
constexpr uint32_t kCopyPiece = 1u << 20;

// The rest of the open entry into the file; false when a read or a write came
// up short.
bool CopyEntry(CFile& source, platform::HostFile& target) {
    std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(source.Size(), kCopyPiece)));
    uint64_t left = source.Size();
    while (left > 0) {
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(left, piece.size()));
        if (source.Read(piece.data(), n) != n || target.Write(piece.data(), n) != n) return false;
        left -= n;
    }
    return true;
}

// Whether the regular file at the path (not a link, a pipe or a device)
// holds exactly the entry's bytes.
bool HoldsEntry(std::string_view path, CFile& source) {
    auto file = platform::HostFile::Open(path, platform::HostFile::Mode::ReadPlain);
    if (!file || file->Size() != source.Size()) return false;
    std::vector<uint8_t> mine(static_cast<size_t>(std::min<uint64_t>(source.Size(), kCopyPiece)));
    std::vector<uint8_t> theirs(mine.size());
    uint64_t left = source.Size();
    while (left > 0) {
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(left, mine.size()));
        if (source.Read(mine.data(), n) != n || file->Read(theirs.data(), n) != n || mine != theirs) return false;
        left -= n;
    }
    return true;
}

// A new temporary file from `prefix`, the entry's bytes in it and flushed;
// false, with it removed, when that failed.
bool WriteTemporaryCopy(CFile& source, std::string_view prefix, std::string_view suffix, std::string& path) {
    auto file = platform::HostFile::CreateUnique(prefix, suffix, path);
    if (!file) return false;
    const bool written = CopyEntry(source, *file) && file->Flush();
    file.reset();
    if (!written) {
        platform::RemoveFile(path);
        path.clear();
    }
    return written;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    std::string x(a), y(b);
    ToLowerName(x);
    ToLowerName(y);
    return x == y;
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
    if (!source.OpenEntry(name, g_pPack, true)) return false;
    if (platform::IsPathTaken(destination)) return HoldsEntry(destination, source);
    std::string temporary;
    if (!WriteTemporaryCopy(source, std::string(destination) + ".", ".tmp", temporary)) return false;
    if (!platform::RenameToFreeName(temporary, destination)) {
        platform::RemoveFile(temporary);
        return false;
    }
    return true;
}

bool ExportResourceCopy(std::string_view prefix, std::string_view name, std::string& path) {
    path.clear();
    CFile source;
    if (!source.OpenEntry(name, g_pPack, true)) return false;
    // The player may know the file by its extension.
    std::string extension;
    GetExtension(name, extension);
    return WriteTemporaryCopy(source, prefix, extension.empty() ? std::string(".tmp") : "." + extension, path);
}

bool IsGameFileName(std::string_view name) {
    std::string extension;
    if (GetExtension(name, extension) && EqualsIgnoringCase(extension, "pac")) return true;
    for (const ArchiveSlot& slot : ArchiveList(false)) {
        if (!slot.name.empty() && EqualsIgnoringCase(slot.name, name)) return true;
    }
    return false;
}
