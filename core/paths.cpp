/*
 * Splits and rewrites code page 932 paths held as byte strings. Separator searches and
 * lower-casing walk from the start of the text, because a byte's role depends on those before it.
 * The extension functions can simply search back for a dot.
 */
#include "core/paths.h"

#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/text_encoding.h"

namespace {

using platform::Cp932ByteKind;

// Visits every single-byte character and every lead byte, in one pass from
// the start: classifying each byte on its own would rescan the string for
// every candidate.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size();) {
        // A length of 0 would keep the loop from ending.
        const size_t length = platform::Cp932CharLength(text, i);
        visit(i, length);
        i += length;
    }
}

// Every index holding a backslash that is a single-byte character.
template <typename Visit>
void ForEachSeparator(std::string_view path, Visit visit) {
    ForEachCharacter(path, [&](size_t i, size_t length) {
        if (length == 1 && path[i] == '\\') visit(i);
    });
}

}  // namespace

bool FileExists(std::string_view path) { return platform::EntryExists(path); }

void AddTrailingBackslash(std::string& path) {
    if (path.size() <= 1) return;
    if (path.back() == '\\' &&
        platform::Cp932ByteKindAt(path, path.size() - 1) != Cp932ByteKind::Trail) {
        return;
    }
    path.push_back('\\');
}

bool GetDirectoryName(std::string_view path, std::string& destination) {
    size_t last = 0;
    ForEachSeparator(path, [&](size_t i) {
        // Later hits overwrite earlier ones: C:\Game\a.pac gives 2, then 7. Skipping index 0 lets
        // 0 mean that none was found.
        if (i >= 1) last = i;
    });
    if (last == 0) return false;
    destination.assign(path.substr(0, last));
    return true;
}

bool GetDirectoryName(std::string& path) {
    // A separate string, because the view passed below points into path itself.
    std::string folder;
    if (!GetDirectoryName(path, folder)) return false;
    path = std::move(folder);
    return true;
}

void ToLowerName(std::string& name) {
    ForEachCharacter(name, [&](size_t i, size_t length) {
        // Second bytes can fall within A to Z; changing one would make a different character.
        if (length == 1 && name[i] >= 'A' && name[i] <= 'Z') {
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
    });
}

bool CreateDirectoryTree(std::string_view path) {
    if (path.empty()) return false;
    ForEachSeparator(path, [&](size_t i) {
        // Single failures are ignored, as a folder may exist already; the check at the end
        // decides. C:\Save\A tries C:, then C:\Save.
        if (i > 0) platform::CreateFolder(path.substr(0, i));
    });
    platform::CreateFolder(path);
    return platform::FolderExists(path);
}

std::string GetMyDocumentsPath() { return platform::GetDocumentsFolder(); }

bool GetExtension(std::string_view path, std::string& extension) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    extension.assign(path.substr(dot + 1));
    return true;
}

bool GetExtensionSkippingFinalDot(std::string_view path, std::string& extension) {
    std::string_view searched = path;
    // Only one dot is passed over: "a.." gives ".", while "a." gives false.
    if (!searched.empty() && searched.back() == '.') searched.remove_suffix(1);
    const size_t dot = searched.rfind('.');
    if (dot == std::string_view::npos) return false;
    // The passed-over dot stays in the result: "a.b." gives "b.".
    extension.assign(path.substr(dot + 1));
    return true;
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    // Without a dot, rfind returns npos and substr takes the whole path.
    std::string result(path.substr(0, path.rfind('.')));
    if (!extension.empty()) {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}

void ChangeExtension(std::string& path, std::string_view extension) {
    // The cast selects the overload that returns a new string.
    path = ChangeExtension(std::string_view(path), extension);
}
