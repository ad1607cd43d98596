#include "core/replacing_write.h"

#include <string>

#include "core/file.h"
#include "platform/file_system.h"

bool WriteFileReplacing(std::string_view path, const std::function<bool(CFile&)>& write) {
    const std::string temporary = std::string(path) + ".tmp";
    bool written = false;
    {
        // A temporary left by a crash goes first; a new one is made where
        // nothing lies, so a link planted under its name is never followed.
        platform::RemoveFile(temporary);
        CFile file;
        if (!file.Open(temporary, FileMode::CreateNew)) return false;
        written = write(file);
        written = file.Flush() && written;
    }
    if (!written || !platform::RenameReplacing(temporary, path)) {
        platform::RemoveFile(temporary);
        return false;
    }
    return true;
}
