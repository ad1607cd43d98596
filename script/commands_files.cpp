// Data tables, the game's files, and what scripts hand to the desktop: a
// document or web page to open, a picture for the wallpaper.
#include <cstdio>
#include <string>

#include "core/archive_opening.h"
#include "core/file.h"
#include "core/pack.h"
#include "core/paths.h"
#include "platform/desktop_opener.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "script/command_table.h"
#include "script/data_table.h"
#include "script/outside_targets.h"
#include "sysui/system_ui.h"

namespace {

using S = ScriptCommand;

std::shared_ptr<const CDataTable>* Slot(int32_t slot) {
    if (slot < 0 || slot >= kDataTableSlotCount) return nullptr;
    return &DataTableSlots[static_cast<size_t>(slot)];
}

int32_t LoadTable(const CommandCall& c) {
    auto* slot = Slot(c.a[0]);
    // A table name that climbs out of the game's folder opens nothing when
    // no archive answers for it.
    if (slot && !*slot) *slot = IsPathInsideFolder(c.s[1]) ? CDataTable::Load(c.s[1]) : std::make_shared<CDataTable>();
    return 0;
}

int32_t FreeTable(const CommandCall& c) {
    if (auto* slot = Slot(c.a[0])) slot->reset();
    return 0;
}

int32_t GetTable(const CommandCall& c) {
    auto* slot = Slot(c.a[0]);
    return slot && *slot ? (*slot)->Get(c.a[1], c.a[2]) : 0;
}

// The entry through the archive index; names that would reach outside the
// game's folder on the disk are not looked for.
bool OpenResource(CFile& file, const std::string& name) {
    return IsPathInsideFolder(name) && file.OpenEntry(name, g_pPack, true);
}

int32_t ExistFile(const CommandCall& c) {
    CFile file;
    return OpenResource(file, c.s[0]) ? 1 : 0;
}

int32_t GetFileSize(const CommandCall& c) {
    CFile file;
    return OpenResource(file, c.s[0]) ? static_cast<int32_t>(std::min<uint64_t>(file.Size(), INT32_MAX)) : 0;
}

void Refuse(const char* command, const std::string& text) {
    std::fprintf(stderr, "[script] %s refused \"%s\"\n", command, platform::Cp932ToUtf8(text).c_str());
}

// A web page, or a document of the game's own folder, shown by the desktop's
// opener. The parameters and the folder of the call are not passed on:
// whatever a script names, no program is started with arguments of its
// choosing.
int32_t Execute(const CommandCall& c) {
    const std::string& target = c.s[0];
    if (IsWebAddress(target)) {
        platform::GetDesktopOpener().OpenAddress(target);
        return 0;
    }
    platform::EntryInfo info;
    if (IsPathInsideFolder(target) && !IsProgramFile(target) && platform::GetEntryInfo(target, info) && !info.folder) {
        platform::GetDesktopOpener().OpenFile(target);
        return 0;
    }
    Refuse("Execute", target);
    return 0;
}

// The entry becomes a file of the same name in the working folder, the
// game's own folder: never one of the game's own names, never over a file
// that is there already (unless it holds these very bytes), never through a
// symbolic link.
int32_t ExportFile(const CommandCall& c) {
    const std::string& name = c.s[0];
    CloseInfoMessage();
    if (!IsBareFileName(name) || IsGameFileName(name) || !ExportResource(name, name)) {
        Refuse("ExportFile", name);
        return 0;
    }
    ShowInfoMessage(name + platform::Utf8ToCp932("に保存しました"), 0, 0);
    return 0;
}

int32_t SetWallPaper(const CommandCall& c) {
    const std::string& name = c.s[0];
    platform::EntryInfo info;
    if (!IsPathInsideFolder(name) || !platform::GetEntryInfo(name, info) || info.folder ||
        !platform::GetDesktopOpener().SetWallpaper(name)) {
        Refuse("SetWallPaper", name);
    }
    return 0;
}

}  // namespace

void RegisterFileCommands(CommandTable& t) {
    Register(t, S::LoadTable, &LoadTable);
    Register(t, S::FreeTable, &FreeTable);
    Register(t, S::GetTable, &GetTable);
    Register(t, S::Execute, &Execute);
    Register(t, S::ExistFile, &ExistFile);
    Register(t, S::GetFileSize, &GetFileSize);
    Register(t, S::ExportFile, &ExportFile);
    Register(t, S::SetWallPaper, &SetWallPaper);
}
