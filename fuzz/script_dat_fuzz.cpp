// The read-mark file's reader on any bytes: records come back whole or not
// at all, and every name stops at its NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "core/file.h"
#include "script/read_mark_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    std::vector<ScriptReadRecord> records;
    ReadMarkStore::ReadRecords(file, records);
    size_t nameBytes = 0;
    for (const ScriptReadRecord& record : records) {
        if (std::memchr(record.Name.data(), 0, record.Name.size())) std::abort();
        nameBytes += record.Name.size() + 1;
    }
    if (nameBytes > size) std::abort();
    return 0;
}
