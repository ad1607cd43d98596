#include "script/read_mark_store.h"

#include <algorithm>

#include "core/file.h"
#include "core/replacing_write.h"
#include "core/out_of_memory.h"
#include "core/player_settings.h"
#include "script/decode.h"
#include "sysui/overlays/player_data_notice.h"

namespace {

// What one script can honestly hold: a read mark per block, and at most a
// choice record per block.
constexpr size_t kMaxFlagsPerScript = CDecode::kMaxBlockCount;
constexpr size_t kMaxChoicesPerScript = CDecode::kMaxBlockCount;

}  // namespace

bool ReadMarkStore::ReadRecords(CFile& file, std::vector<ScriptReadRecord>& out) {
    if (file.Size() < 4 || file.ReadUInt32() != kVersion) return false;
    // What the records may take together, in bytes of memory; each array is
    // read only up to what is left of it.
    uint64_t left = kMaxMemoryBytes;
    while (file.Tell() < file.Size()) {
        ScriptReadRecord record;
        const uint32_t start = file.Tell();
        record.Name = file.ReadString();
        // A name that runs to the end of the file has no NUL.
        if (file.Tell() - start != record.Name.size() + 1) return false;
        const uint64_t overhead = sizeof(ScriptReadRecord) + record.Name.size();
        if (overhead > left) return false;
        left -= overhead;
        bool read = false;
        const bool allocated = FalseOnOutOfMemory([&] {
            read = file.ReadArrayUpTo(record.ReadFlags, static_cast<size_t>(std::min<uint64_t>(kMaxFlagsPerScript, left)));
            if (!read) return true;
            left -= record.ReadFlags.size();
            read = file.ReadArrayUpTo(record.Choices, static_cast<size_t>(std::min<uint64_t>(
                                                          kMaxChoicesPerScript, left / sizeof(ChoiceRecord))));
            left -= record.Choices.size() * sizeof(ChoiceRecord);
            return true;
        });
        if (!allocated || !read) return false;
        out.push_back(std::move(record));
    }
    return true;
}

bool ReadMarkStore::WriteRecords(CFile& file, const std::vector<ScriptReadRecord>& records) {
    uint8_t version[4];
    for (int b = 0; b < 4; ++b) version[b] = static_cast<uint8_t>(kVersion >> (8 * b));
    file.Write(version, 4);
    for (const ScriptReadRecord& record : records) {
        file.Write(record.Name.c_str(), static_cast<uint32_t>(record.Name.size() + 1));
        file.WriteArray(record.ReadFlags);
        file.WriteArray(record.Choices);
    }
    return file.Flush();
}

std::string ReadMarkStore::FilePath() { return g_userFolder + "Save\\Script.dat"; }

const ScriptReadRecord* ReadMarkStore::Current() const {
    return current_ >= 0 ? &records_[static_cast<size_t>(current_)] : nullptr;
}

void ReadMarkStore::Sync(std::string_view name, CDecode& script) {
    if (records_.empty()) {
        CFile file;
        if (file.Open(FilePath(), FileMode::Read)) {
            std::vector<ScriptReadRecord> read;
            // A damaged tail is dropped; what came before it still counts.
            // The file is kept before the next store writes over it, also
            // one of another version; only damage is told.
            if (!ReadRecords(file, read)) {
                const bool damaged = file.SetPosition(0) && (file.Size() < 4 || file.ReadUInt32() == kVersion);
                file.Close();
                KeepAside(FilePath());
                if (damaged) TellPlayerData(PlayerDataNotice::ReadMarksDamaged);
            }
            records_ = std::move(read);
        }
    }
    auto it = std::find_if(records_.begin(), records_.end(),
                           [name](const ScriptReadRecord& r) { return r.Name == name; });
    std::vector<uint8_t>& flags = script.ReadMarks();
    if (it == records_.end()) {
        records_.push_back(ScriptReadRecord{std::string(name), flags, {}});
        it = records_.end() - 1;
    } else if (it->ReadFlags.size() == flags.size()) {
        flags = it->ReadFlags;
    } else {
        // The script was rebuilt: its old marks point at other blocks.
        it->ReadFlags.assign(flags.size(), 0);
        it->Choices.clear();
        std::fill(flags.begin(), flags.end(), 0);
    }
    current_ = it - records_.begin();
    CurrentChoiceRecords = it->Choices;
}

void ReadMarkStore::Keep(const CDecode& script) {
    if (current_ < 0) return;
    ScriptReadRecord& record = records_[static_cast<size_t>(current_)];
    record.ReadFlags = script.ReadMarks();
    record.Choices = CurrentChoiceRecords;
}

bool ReadMarkStore::Store(const CDecode& script) {
    Keep(script);
    return WriteFileReplacing(FilePath(), [this](CFile& file) { return WriteRecords(file, records_); });
}
