/*
 * Decides by scanning bytes whether a script's text has an acceptable form. The path checks share
 * one splitter that knows double-byte characters, and the bare-name check builds on the folder
 * check. The address check admits only listed characters after a known scheme, while the program
 * check goes by extension alone.
 */
#include "script/outside_targets.h"

#include <array>
#include <string>

#include "core/paths.h"
#include "platform/text_encoding.h"

namespace {

constexpr size_t kPathLimit = 259;
constexpr size_t kAddressLimit = 2048;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The components of the path, split at separators that are whole
// characters; false for a double-byte character cut off by the end.
template <class Visit>
bool ForEachComponent(std::string_view path, Visit visit) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        // The second byte of a CP932 character can be 0x5C, the backslash, so both bytes are
        // passed over together: 83 5C splits nothing.
        if (platform::IsCp932LeadByte(c)) {
            if (i + 1 >= path.size()) return false;
            ++i;
            continue;
        }
        if (IsSeparator(path[i])) {
            if (!visit(path.substr(start, i - start))) return false;
            start = i + 1;
        }
    }
    // The last component has no separator after it. For "a/" this part is empty, which makes
    // IsPathInsideFolder refuse the path.
    return visit(path.substr(start));
}

}  // namespace

bool IsPathInsideFolder(std::string_view path) {
    if (path.empty() || path.size() > kPathLimit || IsSeparator(path[0])) return false;
    for (const char c : path) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return ForEachComponent(path, [](std::string_view part) { return !part.empty() && part != "." && part != ".."; });
}

bool IsBareFileName(std::string_view name) {
    int components = 0;
    // A second component raises the count to 2 and ends the walk with false: "a" passes, "a/b"
    // does not.
    return IsPathInsideFolder(name) && ForEachComponent(name, [&](std::string_view) { return ++components == 1; });
}

bool IsWebAddress(std::string_view address) {
    if (address.size() > kAddressLimit) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(address, "http://")) {
        hostStart = 7;
    } else if (StartsWithNoCase(address, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    constexpr std::string_view kMarks = "-._~:/?#[]@=%+,";
    for (const char c : address) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && kMarks.find(c) == std::string_view::npos) return false;
    }
    // A host: something other than a separator right after the scheme.
    return hostStart < address.size() && address[hostStart] != '/';
}

bool IsProgramFile(std::string_view path) {
    static constexpr std::array<std::string_view, 22> kPrograms = {
        "exe", "com", "bat", "cmd", "msi", "scr", "pif", "lnk", "vbs", "vbe", "js", "jse", "wsf",
        "ps1", "sh", "bash", "desktop", "appimage", "run", "jar", "py", "pl"};
    std::string extension;
    // Programs on this system need no extension at all.
    if (!GetExtension(path, extension) || extension.empty()) return true;
    // The list is in lower case, so "EXE" matches only once folded.
    ToLowerName(extension);
    for (std::string_view p : kPrograms) {
        if (extension == p) return true;
    }
    return false;
}
