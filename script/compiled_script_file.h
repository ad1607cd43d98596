#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFile;

// One instruction: 8 bytes on disk, opcode then operand.
struct ScriptInstruction {
    int32_t opcode;
    int32_t operand;
};
static_assert(sizeof(ScriptInstruction) == 8);
static_assert(offsetof(ScriptInstruction, opcode) == 0);
static_assert(offsetof(ScriptInstruction, operand) == 4);

// The parameters of one bank: argument i goes to variable parameter[i] (a
// negative number ends the list) and takes default[i] when it is 99999.
// 68 bytes on disk.
struct ScriptFunctionRecord {
    static constexpr int32_t kParameters = 8;

    int32_t bank;
    int32_t parameter[kParameters];
    int32_t defaults[kParameters];
};
static_assert(sizeof(ScriptFunctionRecord) == 68);
static_assert(offsetof(ScriptFunctionRecord, bank) == 0);
static_assert(offsetof(ScriptFunctionRecord, parameter) == 4);
static_assert(offsetof(ScriptFunctionRecord, defaults) == 36);

// A compiled script ".bin" as stored, little-endian:
//   u32 n, n instructions; u32 s, s NUL-ended strings; u32 v (below 64),
//   v NUL-ended variable names; u32 f, f function records.
// Bytes after the last record are ignored.
//
// Script files come from outside, so every count is checked against the bytes
// that are left: a count that the rest of the file cannot hold, no
// instructions at all, or 64 or more variables fail the read, and nothing is
// allocated beyond what the file's size allows. A file that merely ends early
// reads on as the stream does: a count that is missing reads as its bytes that
// are there (0 when none are), and a string cut off by the end is what is left
// of it.
//
// A string costs one byte of the file but some 32 bytes of memory, so the
// strings are held to kMaxStrings: far more than any script holds, and a small
// packed entry of empty strings cannot become gigabytes. Running out of memory
// fails the read too.
struct CompiledScriptFile {
    static constexpr uint32_t kMaxVariables = 63;
    static constexpr uint32_t kMaxStrings = 1u << 20;

    std::vector<ScriptInstruction> code;
    std::vector<std::string> strings;
    std::vector<std::string> variableNames;
    // In file order; when two name one bank, the first is the one that counts.
    std::vector<ScriptFunctionRecord> functions;

    // Reads from the stream's current position. On false the members are
    // left empty.
    bool Read(CFile& file);
    // The stored bytes of the script.
    std::vector<uint8_t> Write() const;

private:
    bool ReadFields(CFile& file);
};
