#pragma once
#include <functional>
#include <string_view>

class CFile;

// Writes a player file so that a crash at any moment leaves either the old
// file or the new one whole: the bytes go to the path with ".tmp" added, are
// flushed to the disk, and the temporary is renamed over the path. False,
// with the old file untouched and the temporary gone, when the temporary
// cannot be made, write returns false, a write came up short or the rename
// fails.
bool WriteFileReplacing(std::string_view path, const std::function<bool(CFile&)>& write);
