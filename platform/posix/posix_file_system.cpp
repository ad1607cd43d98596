/*
 * Carries out the engine's file system calls with POSIX calls. Each path arrives as engine text
 * and HostPathOf turns it into a host path; an empty result makes the call fail, except when
 * listing a folder, which then takes the current one. PosixFileSystem keeps no state and forwards
 * to the Host functions, and SystemFileSystem hands out its one instance. Volumes go a separate
 * way: ListHostVolumes gathers the folders under the usual mount points as host text, and the two
 * public volume functions convert the results to engine text last.
 */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/posix/current_user.h"
#include "platform/posix/posix_host_file.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// stat follows links, so a link to a folder counts as a folder and a dangling link fails.
bool StatHost(const std::string& hostPath, struct stat& st) {
    return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0;
}

// A host path without the trailing slash that ToHostPath keeps: rename and
// rmdir treat "x/" as "x", but lstat of "file/" fails.
std::string HostPathOf(std::string_view enginePath) {
    // The loop below stops at one character, so the root stays "/" while "/a//" becomes "/a".
    std::string host = ToHostPath(enginePath);
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

// The folder that holds `hostPath`, for making a rename durable.
std::string ParentOf(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    // A bare name such as "x" lies in the current folder. For "/x" the slash is at 0, and cutting
    // there would leave an empty string instead of the root.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

// Flushes the folder's entries, not the contents of its files. Errors are dropped, because by then
// the caller's rename has happened and still counts as done.
void SyncFolder(const std::string& hostFolder) {
    const int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        // write may take fewer bytes than offered, so pointer and count move on by what it took:
        // with 4096 of 65536 taken, 61440 remain for the next round.
        const ssize_t w = write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool HostGetEntryInfo(std::string_view enginePath, EntryInfo& info) {
    struct stat st {};
    const std::string host = HostPathOf(enginePath);
    if (!StatHost(host, st)) return false;
    info.folder = S_ISDIR(st.st_mode);
    // access asks the kernel instead of reading the mode bits, so a file on a read-only mount is
    // reported as read-only too.
    info.readOnly = access(host.c_str(), W_OK) != 0;
    info.size = info.folder || st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
    return true;
}

bool HostCreateFolder(std::string_view enginePath) {
    const std::string host = HostPathOf(enginePath);
    // The umask narrows 0777. mkdir makes one level only: a missing parent or an existing entry
    // gives false.
    return !host.empty() && mkdir(host.c_str(), 0777) == 0;
}

// rename swaps the target in one step, so others see either the old file or the new one. Both
// paths must lie on the same file system, since there is no fallback to copying.
bool HostRenameReplacing(std::string_view fromEnginePath, std::string_view toEnginePath, Durable durable) {
    const std::string from = HostPathOf(fromEnginePath);
    const std::string to = HostPathOf(toEnginePath);
    if (from.empty() || to.empty() || rename(from.c_str(), to.c_str()) != 0) return false;
    // Without this a crash soon after the rename can bring the old file back.
    // The journal keeps the order of a folder's changes, so one sync carries
    // the renames before it.
    if (durable == Durable::Now) SyncFolder(ParentOf(to));
    return true;
}

bool HostIsPathTaken(std::string_view enginePath) {
    struct stat st {};
    const std::string host = HostPathOf(enginePath);
    // lstat looks at the link itself, so a dangling link still counts as taken, where StatHost
    // would call the path free.
    return !host.empty() && lstat(host.c_str(), &st) == 0;
}

bool HostRenameToFreeName(std::string_view fromEnginePath, std::string_view toEnginePath) {
    const std::string from = HostPathOf(fromEnginePath);
    const std::string to = HostPathOf(toEnginePath);
    if (from.empty() || to.empty()) return false;
#if defined(SYS_renameat2)
    // renameat2 with RENAME_NOREPLACE (1), called directly: older C
    // libraries have no wrapper.
    if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 1u) == 0) {
        // The folder is synced on every success here; unlike HostRenameReplacing, the caller has
        // no choice about it.
        SyncFolder(ParentOf(to));
        return true;
    }
    // Only these two errors mean that the kernel or file system lacks the call or the flag. Others
    // are final, such as EEXIST for a target that is taken.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without it: a second name, which link never puts where
    // something lies, then the first name goes.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    // In this order the file has two names for a moment, so an interruption between the steps
    // leaves it reachable.
    unlink(from.c_str());
    SyncFolder(ParentOf(to));
    return true;
}

bool HostRemoveFile(std::string_view enginePath) {
    const std::string host = HostPathOf(enginePath);
    return !host.empty() && unlink(host.c_str()) == 0;
}

// rmdir takes only an empty folder; the caller has to clear the contents first.
bool HostRemoveFolder(std::string_view enginePath) {
    const std::string host = HostPathOf(enginePath);
    return !host.empty() && rmdir(host.c_str()) == 0;
}

// Copies the contents only, not times or permissions. A failure during the loop leaves what was
// written so far at the target.
bool HostCopyFile(std::string_view fromEnginePath, std::string_view toEnginePath, bool failIfExists) {
    const std::string from = HostPathOf(fromEnginePath);
    const std::string to = HostPathOf(toEnginePath);
    if (from.empty() || to.empty()) return false;
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    // Checked on the open descriptor, so the answer is about the very file that gets read, and
    // before the target is opened, so a folder as source neither creates nor empties anything.
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    // O_EXCL makes the test for an existing target and its creation one step; O_TRUNC empties an
    // existing target instead.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    const int out = open(to.c_str(), flags, 0666);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t r = read(in, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        // Zero is the end of the file and leaves ok true; a negative result has already cleared
        // it.
        if (r <= 0) break;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(r))) {
            ok = false;
            break;
        }
    }
    close(in);
    // Some file systems report a failed write only at close, so this result decides too.
    if (close(out) != 0) ok = false;
    return ok;
}

bool HostListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::string host = HostPathOf(enginePath);
    DIR* dir = opendir(host.empty() ? "." : host.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry item;
        item.name = Utf8ToCp932(name);
        struct stat st {};
        // Links are followed. An entry that cannot be examined, such as a dangling link, stays in
        // the list with the folder and size that FolderEntry starts with.
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0) {
            item.folder = S_ISDIR(st.st_mode);
            item.size = item.folder || st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
        }
        entries.push_back(std::move(item));
    }
    closedir(dir);
    // readdir promises no order. Sorting comes after the conversion, so it goes by the CP932 bytes
    // the engine sees.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<HostFile> OpenFile(std::string_view enginePath, HostFile::Mode mode) override {
        return OpenPosixHostFile(enginePath, mode);
    }
    bool GetEntryInfo(std::string_view enginePath, EntryInfo& info) override { return HostGetEntryInfo(enginePath, info); }
    bool CreateFolder(std::string_view enginePath) override { return HostCreateFolder(enginePath); }
    bool RenameReplacing(std::string_view fromEnginePath, std::string_view toEnginePath, Durable durable) override {
        return HostRenameReplacing(fromEnginePath, toEnginePath, durable);
    }
    bool IsPathTaken(std::string_view enginePath) override { return HostIsPathTaken(enginePath); }
    bool RenameToFreeName(std::string_view fromEnginePath, std::string_view toEnginePath) override {
        return HostRenameToFreeName(fromEnginePath, toEnginePath);
    }
    bool RemoveFile(std::string_view enginePath) override { return HostRemoveFile(enginePath); }
    bool RemoveFolder(std::string_view enginePath) override { return HostRemoveFolder(enginePath); }
    bool CopyFile(std::string_view fromEnginePath, std::string_view toEnginePath, bool failIfExists) override {
        return HostCopyFile(fromEnginePath, toEnginePath, failIfExists);
    }
    bool ListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries) override {
        return HostListFolder(enginePath, entries);
    }
};

}  // namespace

// Built at the first call, which the language guarantees happens once even when threads race for
// it.
FileSystem& SystemFileSystem() {
    static PosixFileSystem system;
    return system;
}

namespace {

// Label and root as host text (UTF-8, slashes).
std::vector<MountedVolume> ListHostVolumes() {
    // The order of the bases is the order of the result, and so decides which volume
    // FindVolumeByLabel finds first. For a user "ann" it is /media/ann, /media, /run/media/ann,
    // /mnt; without a name only /media and /mnt remain.
    std::vector<std::string> bases;
    const std::string user = CurrentUserName();
    if (!user.empty()) bases.push_back("/media/" + user);
    bases.push_back("/media");
    if (!user.empty()) bases.push_back("/run/media/" + user);
    bases.push_back("/mnt");

    std::vector<MountedVolume> volumes;
    for (const std::string& base : bases) {
        DIR* dir = opendir(base.c_str());
        if (!dir) continue;
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The user's own folder under /media is a base in its own right, not a volume.
            if (name == "." || name == ".." || name == user) continue;
            struct stat st {};
            if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) {
                names.push_back(name);
            }
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // A folder "disc" under /mnt gets the label "disc" and the root "/mnt/disc/".
            volumes.push_back({name, base + "/" + name + "/"});
        }
    }
    return volumes;
}

}  // namespace

std::vector<MountedVolume> ListMountedVolumes() {
    std::vector<MountedVolume> volumes = ListHostVolumes();
    for (MountedVolume& volume : volumes) {
        volume.label = Utf8ToCp932(volume.label);
        volume.rootPath = ToEnginePath(volume.rootPath);
    }
    return volumes;
}

// The first match wins, and rootPath is left untouched when nothing matches.
bool FindVolumeByLabel(std::string_view label, std::string& rootPath) {
    if (label.empty()) return false;
    // Compared as UTF-8, where no byte of a double-byte character looks like
    // an ASCII letter.
    const std::string wanted = Cp932ToUtf8(label);
    for (const MountedVolume& volume : ListHostVolumes()) {
        if (EqualsIgnoringAsciiCase(volume.label, wanted)) {
            rootPath = ToEnginePath(volume.rootPath);
            return true;
        }
    }
    return false;
}

}  // namespace platform
