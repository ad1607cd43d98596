/*
 * Finds the folders the program works with: the game's, the current one and the user's documents.
 * The helpers deal in host paths, and the public functions convert to engine paths as their last
 * step. ChooseProgramFolder also separates the game option from the arguments meant for the
 * engine. It only reports the folder; changing into one is left to SetCurrentFolder.
 */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/posix/current_user.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

constexpr std::string_view kGameOption = "--game=";

std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HostCurrentFolder() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return buffer.data();
        // ERANGE alone means the buffer is too small. Any other error, such as a current folder
        // that has been deleted, gives an empty string, as does a path that outgrows the limit.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// An absolute host path for what the user typed; a folder that does not
// exist keeps its spelling so the caller can report it.
std::string AbsoluteHostPath(const std::string& path) {
    // realpath resolves links and "..", but only for a path that exists. It allocates the result
    // with malloc, hence the free.
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string result = real;
        free(real);
        return result;
    }
    if (!path.empty() && path.front() == '/') return StripTrailingSlashes(path);
    const std::string current = HostCurrentFolder();
    if (current.empty()) return StripTrailingSlashes(path);
    return StripTrailingSlashes(current + "/" + path);
}

std::string ExecutableFolder() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink adds no terminator and cuts a long path without an error. A result that fills
        // the buffer may be cut, so only a shorter one is accepted; otherwise the buffer doubles.
        if (static_cast<size_t>(n) < buffer.size()) {
            const std::string exe(buffer.data(), static_cast<size_t>(n));
            const size_t slash = exe.find_last_of('/');
            if (slash == std::string::npos) return {};
            return slash == 0 ? "/" : exe.substr(0, slash);
        }
        if (buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// Either name is enough. Each is appended as engine text and converted back, so it is looked up by
// the same path rules as other engine paths.
bool HoldsGame(const std::string& hostFolder) {
    const std::string engineFolder = ToEnginePath(hostFolder);
    struct stat st {};
    for (const char* name : {"\\Config.pac", "\\Config"}) {
        const std::string host = ToHostPath(engineFolder + name);
        if (stat(host.c_str(), &st) == 0) return true;
    }
    return false;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a line of the form
// XDG_DOCUMENTS_DIR="$HOME/Documents", the only form that file allows besides
// an absolute path.
std::string DocumentsFromUserDirs(const std::string& home) {
    std::string configHome;
    if (const char* config = getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        configHome = config;
    } else if (!home.empty()) {
        configHome = home + "/.config";
    } else {
        return {};
    }
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // 18 is the length of "XDG_DOCUMENTS_DIR=". A commented-out line starts with "#" and so
        // does not match.
        if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
        std::string value = line.substr(start + 18);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
            value.pop_back();
        }
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty()) continue;
            // With the home "/home/ann", "$HOME/Docs" loses its first five characters and becomes
            // "/home/ann/Docs".
            value = home + value.substr(5);
        }
        // The first absolute value wins; a relative or empty one is passed over and the search
        // goes on.
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

ProgramStart ChooseProgramFolder(int argc, const char* const* argv) {
    ProgramStart start;
    std::string gameFolder;
    bool gameGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view argument = argv[i];
        // The option is kept out of the engine's arguments. When it is given more than once, the
        // last one counts.
        if (argument.substr(0, kGameOption.size()) == kGameOption) {
            gameFolder = std::string(argument.substr(kGameOption.size()));
            gameGiven = true;
            continue;
        }
        start.arguments.push_back(Utf8ToCp932(argument));
    }
    // Joined with single spaces and no quotes: "a b" and "c" become "a b c", so only the arguments
    // list keeps the boundaries.
    for (const std::string& argument : start.arguments) {
        if (!start.commandLine.empty()) start.commandLine.push_back(' ');
        start.commandLine += argument;
    }

    std::string hostFolder;
    // An empty "--game=" falls through to the search: the executable's folder if it holds a game,
    // else the current folder. A given folder is taken without checking that it holds one.
    if (gameGiven && !gameFolder.empty()) {
        hostFolder = AbsoluteHostPath(gameFolder);
    } else if (const std::string exeFolder = ExecutableFolder();
               !exeFolder.empty() && HoldsGame(exeFolder)) {
        hostFolder = exeFolder;
    } else {
        hostFolder = HostCurrentFolder();
    }
    start.folder = ToEnginePath(hostFolder);
    return start;
}

std::string GetCurrentFolder() { return ToEnginePath(HostCurrentFolder()); }

bool SetCurrentFolder(std::string_view enginePath) {
    const std::string host = ToHostPath(enginePath);
    return !host.empty() && chdir(host.c_str()) == 0;
}

std::string GetDocumentsFolder() {
    std::string folder;
    // The override may be relative and is made absolute. XDG_DOCUMENTS_DIR counts only when
    // absolute; after it come user-dirs.dirs and then "Documents" in the home folder.
    if (const char* overridden = getenv("VEMRA_DOCUMENTS_DIR"); overridden && *overridden) {
        folder = AbsoluteHostPath(overridden);
    } else if (const char* xdg = getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg == '/') {
        folder = xdg;
    } else {
        const std::string home = CurrentUserHome();
        folder = DocumentsFromUserDirs(home);
        if (folder.empty() && !home.empty()) folder = home + "/Documents";
    }
    if (folder.empty()) return {};
    // Only trailing slashes go: the root stays "/", a lone backslash, since an
    // empty result would put the user folder under the program's folder.
    return ToEnginePath(StripTrailingSlashes(folder));
}

}  // namespace platform
