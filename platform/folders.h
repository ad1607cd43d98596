#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramStart {
    // The game's folder as an engine path without a trailing backslash.
    std::string folder;
    // The arguments after the program name without "--game=DIR", in code
    // page 932, and the same joined by single spaces: the command line as the
    // engine compares it.
    std::vector<std::string> arguments;
    std::string commandLine;
};

// The game's folder: the last "--game=DIR" on the command line wins; else the
// folder that holds the executable when it has a Config.pac or a Config
// folder (in any case); else the current folder. One installed binary can so
// play any game without being copied beside it.
ProgramStart ChooseProgramFolder(int argc, const char* const* argv);

// The process's current folder as an engine path; empty when unknown.
std::string GetCurrentFolder();
bool SetCurrentFolder(std::string_view enginePath);

// The user's documents folder as an absolute engine path without a trailing
// backslash: $VEMRA_DOCUMENTS_DIR when set (tests point it at a temporary
// folder), else the XDG documents folder (XDG_DOCUMENTS_DIR from the
// environment or from user-dirs.dirs), else $HOME/Documents. Empty when no
// home folder is known.
std::string GetDocumentsFolder();

}  // namespace platform
