#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace platform {

// Files and folders by engine path (see host_path.h). Tests work on real
// temporary folders; a test that needs a disk that fills up or a process that
// dies between two steps installs a FileSystem of its own (below).

struct EntryInfo {
    bool folder = false;
    bool readOnly = false;
    uint64_t size = 0;  // 0 for folders
};

// False when nothing exists at the path.
bool GetEntryInfo(std::string_view enginePath, EntryInfo& info);
bool EntryExists(std::string_view enginePath);
bool FolderExists(std::string_view enginePath);

// One folder whose parent exists. False when it could not be made, also when
// it already existed.
bool CreateFolder(std::string_view enginePath);

// Whether anything lies at the path itself: a symbolic link counts without
// being followed, even one that names nothing.
bool IsPathTaken(std::string_view enginePath);

// Moves a file over another one in a single step, so a reader sees either the
// old or the new file: the end of every write-to-temporary-then-rename save.
// Durable::Now also makes the rename survive a power cut before it returns;
// Durable::WithNext leaves that to the next rename in the same folder that
// is made durable, which then carries the ones before it, for a series of
// renames that only its end needs to make lasting.
enum class Durable { Now, WithNext };
bool RenameReplacing(std::string_view fromEnginePath, std::string_view toEnginePath,
                     Durable durable = Durable::Now);

// Gives a file a name that is free, in a single step: fails, changing
// nothing, when anything lies at `toEnginePath`, a symbolic link included,
// so nothing is replaced and nothing is written through a link.
bool RenameToFreeName(std::string_view fromEnginePath, std::string_view toEnginePath);

bool RemoveFile(std::string_view enginePath);
// Only an empty folder.
bool RemoveFolder(std::string_view enginePath);

// Copies the bytes of a file. With failIfExists an existing target is kept
// and the copy fails.
bool CopyFile(std::string_view fromEnginePath, std::string_view toEnginePath, bool failIfExists);

struct FolderEntry {
    std::string name;  // code page 932, the entry's real spelling
    bool folder = false;
    uint64_t size = 0;
};

// The entries of a folder without "." and "..", sorted by name so that the
// order does not depend on the file system. False when the folder cannot be
// read.
bool ListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries);

// The door behind the functions above and HostFile::Open. Every change to
// the disk passes through it, so a test can stand between the engine and
// the disk.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<HostFile> OpenFile(std::string_view enginePath, HostFile::Mode mode) = 0;
    virtual bool GetEntryInfo(std::string_view enginePath, EntryInfo& info) = 0;
    virtual bool CreateFolder(std::string_view enginePath) = 0;
    virtual bool RenameReplacing(std::string_view fromEnginePath, std::string_view toEnginePath,
                                 Durable durable) = 0;
    virtual bool IsPathTaken(std::string_view enginePath) = 0;
    virtual bool RenameToFreeName(std::string_view fromEnginePath, std::string_view toEnginePath) = 0;
    virtual bool RemoveFile(std::string_view enginePath) = 0;
    virtual bool RemoveFolder(std::string_view enginePath) = 0;
    virtual bool CopyFile(std::string_view fromEnginePath, std::string_view toEnginePath, bool failIfExists) = 0;
    virtual bool ListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries) = 0;
};

// The installed file system; nullptr puts the system's own back.
FileSystem& GetFileSystem();
void SetFileSystem(FileSystem* fileSystem);
// The system's own, for a stand-in that passes most calls on.
FileSystem& SystemFileSystem();

// Removable media. Linux has no drive letters and reading a disc's label
// needs more than a file system call, but desktops mount a medium at a folder
// named after its label: /media/$USER/LABEL, /run/media/$USER/LABEL,
// /media/LABEL or /mnt/LABEL. Those folders stand for the mounted volumes.
struct MountedVolume {
    std::string label;     // code page 932
    std::string rootPath;  // engine path with a trailing backslash
};
std::vector<MountedVolume> ListMountedVolumes();

// The first mounted volume whose label equals `label` ignoring ASCII case.
bool FindVolumeByLabel(std::string_view label, std::string& rootPath);

}  // namespace platform
