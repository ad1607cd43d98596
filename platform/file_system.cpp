#include "platform/file_system.h"

namespace platform {
namespace {

// Not owned: whoever installs an object must keep it alive until another or nullptr replaces it.
// Nothing locks the pointer, so it must not be changed while another thread uses files.
FileSystem* g_fileSystem = nullptr;

}  // namespace

FileSystem& GetFileSystem() { return g_fileSystem ? *g_fileSystem : SystemFileSystem(); }
void SetFileSystem(FileSystem* fileSystem) { g_fileSystem = fileSystem; }

std::unique_ptr<HostFile> HostFile::Open(std::string_view enginePath, Mode mode) {
    return GetFileSystem().OpenFile(enginePath, mode);
}

bool GetEntryInfo(std::string_view enginePath, EntryInfo& info) { return GetFileSystem().GetEntryInfo(enginePath, info); }

bool EntryExists(std::string_view enginePath) {
    EntryInfo info;
    return GetEntryInfo(enginePath, info);
}

bool FolderExists(std::string_view enginePath) {
    EntryInfo info;
    // `info` counts only after a successful lookup; a missing path and a plain file both give
    // false.
    return GetEntryInfo(enginePath, info) && info.folder;
}

bool CreateFolder(std::string_view enginePath) { return GetFileSystem().CreateFolder(enginePath); }

bool RenameReplacing(std::string_view fromEnginePath, std::string_view toEnginePath, Durable durable) {
    return GetFileSystem().RenameReplacing(fromEnginePath, toEnginePath, durable);
}

bool IsPathTaken(std::string_view enginePath) { return GetFileSystem().IsPathTaken(enginePath); }

bool RenameToFreeName(std::string_view fromEnginePath, std::string_view toEnginePath) {
    return GetFileSystem().RenameToFreeName(fromEnginePath, toEnginePath);
}

bool RemoveFile(std::string_view enginePath) { return GetFileSystem().RemoveFile(enginePath); }

bool RemoveFolder(std::string_view enginePath) { return GetFileSystem().RemoveFolder(enginePath); }

bool CopyFile(std::string_view fromEnginePath, std::string_view toEnginePath, bool failIfExists) {
    return GetFileSystem().CopyFile(fromEnginePath, toEnginePath, failIfExists);
}

bool ListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries) {
    return GetFileSystem().ListFolder(enginePath, entries);
}

}  // namespace platform
