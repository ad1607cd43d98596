#pragma once
#include <functional>
#include <string>
#include <string_view>

class CFile;

// Writes a player file so that a crash at any moment leaves either the old
// file or the new one whole: the bytes go to the path with ".tmp" added, are
// flushed to the disk, and the temporary is renamed over the path. False,
// with the old file untouched and the temporary gone, when the temporary
// cannot be made, write returns false, a write came up short or the rename
// fails.
bool WriteFileReplacing(std::string_view path, const std::function<bool(CFile&)>& write);

// The temporary that WriteFileReplacing writes before its rename.
std::string ReplacingTemporaryPath(std::string_view path);

// The first half of WriteFileReplacing: the file at the path made anew,
// written and flushed. False, with the file gone, when any of it failed, so
// a file that exists afterwards is whole.
bool WriteFileFlushed(std::string_view path, const std::function<bool(CFile&)>& write);

// Keeps a copy of a player file that is about to be replaced because it
// could not be read, as the path with ".bak" added (written as above). False
// when no copy was made.
bool KeepAside(std::string_view path);
std::string KeptAsidePath(std::string_view path);

// Every byte of an open file, from its start, into another; false when a
// read or a write came up short.
bool CopyWholeFile(CFile& from, CFile& to);
