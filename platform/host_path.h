#pragma once
#include <string>
#include <string_view>

namespace platform {

// Engine paths are Windows-style byte strings in code page 932: backslash
// separators (a 0x5C that is the trail byte of a double-byte character is not
// a separator), relative to the program's folder, or absolute when they start
// with a backslash (the documents folder is handed to the engine that way).
// This is the one place where such a path becomes a host path: each component
// is converted to UTF-8 and matched against the existing directory entries
// ignoring ASCII case, as Windows does, so that the file is opened under its
// real name. Components that do not exist yet keep their spelling.
std::string ToHostPath(std::string_view enginePath);

// An engine path as messages show it to the player: the host path (UTF-8,
// forward slashes), a relative one taken from the current folder.
std::string ToShownPath(std::string_view enginePath);

// The reverse, for host paths the engine must hold (documents folder, game
// folder): separators become backslashes and the text becomes code page 932.
std::string ToEnginePath(std::string_view hostPath);

}  // namespace platform
