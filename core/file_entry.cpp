#include "core/file.h"
#include "core/pack.h"

bool CFile::OpenEntry(std::string_view name, CPack* index, bool directAccess) {
    if (!index) return Open(name, FileMode::Read);
    Close();
    const ResourceEntry* entry = index->Find(name);
    if (!entry) return false;

    if (directAccess && entry->method == PackMethod::Stored) {
        auto file = index->OpenEntryFile(*entry);
        // A stretch the file does not hold whole is a damaged entry, not a
        // shorter one.
        if (file && uint64_t{entry->offset} + entry->unpackedSize <= file->Size()) {
            return OpenRange(std::move(file), entry->offset, entry->unpackedSize);
        }
    }

    std::vector<uint8_t> block;
    if (!index->ReadEntry(*entry, block)) return false;
    OpenMemory(std::move(block));
    return true;
}
