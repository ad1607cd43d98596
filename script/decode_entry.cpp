#include "core/file.h"
#include "core/pack.h"
#include "script/decode.h"

// Apart from the machine itself: this is the one place where the machine
// meets the archive index.
bool CDecode::Load(std::string_view fileName) {
    Clear();
    ResetExecution();
    CFile file;
    // With an index only the index is searched; without one, the name is a
    // disk path from the working folder.
    if (!file.OpenEntry(fileName, g_pPack, false)) return false;
    return LoadFromStream(file, fileName);
}
