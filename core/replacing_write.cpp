/*
 * Player files are replaced by way of a temporary: WriteFileFlushed makes and fills it, and
 * WriteFileReplacing then renames it over the target. KeepAside takes the same path with
 * CopyWholeFile as its writer. When a write, flush or rename fails, the temporary is removed and
 * the caller gets false.
 */
#include "core/replacing_write.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/file.h"
#include "platform/file_system.h"

std::string ReplacingTemporaryPath(std::string_view path) { return std::string(path) + ".tmp"; }

std::string KeptAsidePath(std::string_view path) { return std::string(path) + ".bak"; }

bool WriteFileFlushed(std::string_view path, const std::function<bool(CFile&)>& write) {
    bool written = false;
    {
        // A file left by a crash goes first; the new one is made where
        // nothing lies, so a link planted under its name is never followed.
        if (platform::IsPathTaken(path)) platform::RemoveFile(path);
        CFile file;
        if (!file.Open(path, FileMode::CreateNew)) return false;
        written = write(file);
        // Flush stands on the left so that it runs even after a failed write; either failure
        // leaves written false.
        written = file.Flush() && written;
    }
    // The CFile is destroyed by now, before the removal here or the rename in WriteFileReplacing.
    if (!written) platform::RemoveFile(path);
    return written;
}

bool WriteFileReplacing(std::string_view path, const std::function<bool(CFile&)>& write) {
    const std::string temporary = ReplacingTemporaryPath(path);
    if (!WriteFileFlushed(temporary, write)) return false;
    if (!platform::RenameReplacing(temporary, path)) {
        platform::RemoveFile(temporary);
        return false;
    }
    return true;
}

bool CopyWholeFile(CFile& from, CFile& to) {
    if (!from.SetPosition(0)) return false;
    std::vector<uint8_t> piece(64 * 1024);
    for (uint64_t left = from.Size(); left > 0;) {
        // A file of 150,000 bytes goes in pieces of 65,536, 65,536 and 18,928; an empty one skips
        // the loop and counts as copied.
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(left, piece.size()));
        if (from.Read(piece.data(), n) != n || to.Write(piece.data(), n) != n) return false;
        left -= n;
    }
    return true;
}

bool KeepAside(std::string_view path) {
    CFile from;
    if (!from.Open(path, FileMode::Read)) return false;
    return WriteFileReplacing(KeptAsidePath(path), [&from](CFile& to) { return CopyWholeFile(from, to); });
}
