#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

bool IsSeparatorByte(char c) { return c == '\\' || c == '/'; }

// Splits at the separators that are single-byte characters. Windows takes the
// slash as a separator as well; 0x2F never occurs as a trail byte.
std::vector<std::string_view> SplitEnginePath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < path.size();) {
        const size_t length = Cp932CharLength(path, i);
        if (length == 1 && IsSeparatorByte(path[i])) {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
        i += length;
    }
    if (start < path.size()) parts.push_back(path.substr(start));
    return parts;
}

bool EntryExists(const std::string& hostPath) {
    struct stat st {};
    return lstat(hostPath.c_str(), &st) == 0;
}

// The real name of `name` inside `folder`, or empty when no entry matches.
// Several entries that differ only in case can exist on Linux; the smallest
// in byte order wins so that the choice does not depend on the listing order.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (EqualsIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    closedir(dir);
    return best;
}

}  // namespace

std::string ToHostPath(std::string_view enginePath) {
    if (enginePath.empty()) return {};
    const bool absolute = IsSeparatorByte(enginePath.front());
    const bool trailing = enginePath.size() > 1 && IsSeparatorByte(enginePath.back()) &&
                          Cp932ByteKindAt(enginePath, enginePath.size() - 1) != Cp932ByteKind::Trail;

    // `folder` is the host path so far, without a trailing slash; empty means
    // the current folder.
    std::string folder = absolute ? "/" : "";
    bool matching = true;  // false once a component does not exist
    for (std::string_view part : SplitEnginePath(enginePath)) {
        const std::string name = Cp932ToUtf8(part);
        std::string joined = folder;
        if (!joined.empty() && joined.back() != '/') joined.push_back('/');
        if (matching && name != "." && name != ".." && !EntryExists(joined + name)) {
            const std::string real = FindEntryIgnoringCase(folder, name);
            if (real.empty()) {
                matching = false;
                joined += name;
            } else {
                joined += real;
            }
        } else {
            joined += name;
        }
        folder = std::move(joined);
    }
    if (folder.empty()) return absolute ? "/" : ".";
    if (trailing && folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string ToShownPath(std::string_view enginePath) {
    if (enginePath.empty() || IsSeparatorByte(enginePath.front())) return ToHostPath(enginePath);
    return ToHostPath(GetCurrentFolder() + "\\" + std::string(enginePath));
}

std::string ToEnginePath(std::string_view hostPath) {
    // The slash never occurs inside a double-byte character, so it can be
    // replaced after the conversion.
    std::string path = Utf8ToCp932(hostPath);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace platform
