#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/choice_history.h"

class CDecode;
class CFile;

// The player's marks for one script file: which blocks were read and which
// choices were taken. Kept for every script met, in the order first met.
struct ScriptReadRecord {
    std::string Name;  // as in CurrentScriptName, extension "bin"
    std::vector<uint8_t> ReadFlags;  // one per block, non-zero = read
    std::vector<ChoiceRecord> Choices;

    bool operator==(const ScriptReadRecord&) const = default;
};

// The read marks of every script, backed by "Save\Script.dat" in the user
// folder. The marks belong to the player, not to a save, so loads, rewinds
// and restarts leave them alone.
//
// File, little-endian: u32 version 100, then records to the end of the file:
// the name with its NUL, a packed array of the read flags, a packed array of
// the choice records.
class ReadMarkStore {
public:
    static constexpr uint32_t kVersion = 100;
    // The memory the records of a file may take together: a mark for each of
    // tens of millions of blocks, far beyond any game, far below what a few
    // megabytes of packed zeros could claim.
    static constexpr uint64_t kMaxMemoryBytes = uint64_t{64} << 20;

    // The records of a file. False for another version or a damaged record;
    // the records before the damage are kept in out. A record is damaged
    // too when it holds more marks or choices than a script can (one per
    // block of the largest script the machine loads), or when it would take
    // the records past kMaxMemoryBytes; its arrays are then not inflated.
    static bool ReadRecords(CFile& file, std::vector<ScriptReadRecord>& out);
    // True when every byte was written.
    static bool WriteRecords(CFile& file, const std::vector<ScriptReadRecord>& records);
    static std::string FilePath();

    // Binds the record of name to the script: an unknown script gets a new
    // record of its current flags; a script whose block count changed starts
    // afresh. The file is read first while nothing is held.
    void Sync(std::string_view name, CDecode& script);
    // Copies the script's flags and the current choice records into the bound
    // record, in memory only.
    void Keep(const CDecode& script);
    // Keep, then the whole list to the file through a temporary file; false
    // when the file was not replaced.
    bool Store(const CDecode& script);
    // No record is bound any more: a script that failed to load must not
    // write its emptied marks over the last script's.
    void Unbind() { current_ = -1; }

    const std::vector<ScriptReadRecord>& Records() const { return records_; }
    // The bound record, or nullptr.
    const ScriptReadRecord* Current() const;

private:
    std::vector<ScriptReadRecord> records_;
    int64_t current_ = -1;
};

inline ReadMarkStore g_readMarks;
