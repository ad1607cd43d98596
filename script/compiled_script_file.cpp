/*
 * Converts a compiled script between its stored bytes and the vectors of CompiledScriptFile. Read
 * empties the object, lets ReadFields fill it through a FieldReader, and empties it again on
 * failure, so a caller gets a whole script or none. The sections carry no tags: only their order
 * tells them apart, so Write and ReadFields must change together.
 */
#include "script/compiled_script_file.h"

#include "core/file.h"
#include "core/out_of_memory.h"

namespace {

constexpr uint32_t kInstructionBytes = sizeof(ScriptInstruction);
constexpr uint32_t kFunctionRecordBytes = sizeof(ScriptFunctionRecord);

class FieldReader {
public:
    explicit FieldReader(CFile& file) : file_(file) {}

    // Bytes beyond the end read as 0, as everywhere in the stream.
    int32_t I32() { return static_cast<int32_t>(file_.ReadUInt32()); }

    // A count of items of at least `itemBytes` each; false when the rest of
    // the file cannot hold that many.
    bool Count(uint32_t& count, uint32_t itemBytes) {
        count = file_.ReadUInt32();
        // Remaining is measured after the count itself was read. Dividing avoids the overflow that
        // multiplying count by itemBytes could cause: with 20 bytes left and 8-byte items, 2
        // passes and 3 fails.
        return count <= Remaining() / itemBytes;
    }

    void Strings(std::vector<std::string>& out, uint32_t count) {
        out.resize(count);
        for (std::string& s : out) s = file_.ReadString();
    }

private:
    uint64_t Remaining() const {
        const uint64_t at = file_.Tell();
        // The test keeps the unsigned subtraction from wrapping to a huge number when the position
        // is at or past the end.
        return at < file_.Size() ? file_.Size() - at : 0;
    }

    CFile& file_;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Shifting fixes the byte order whatever the host's own is: 0x01020304 is stored as 04 03 02
    // 01.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 24));
}

void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

void PutStrings(std::vector<uint8_t>& out, const std::vector<std::string>& strings) {
    PutU32(out, static_cast<uint32_t>(strings.size()));
    for (const std::string& s : strings) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
}

}  // namespace

bool CompiledScriptFile::Read(CFile& file) {
    *this = {};
    const bool ok = FalseOnOutOfMemory([&] { return ReadFields(file); });
    // ReadFields may have filled some vectors before it failed, so they are dropped here.
    if (!ok) *this = {};
    return ok;
}

bool CompiledScriptFile::ReadFields(CFile& file) {
    FieldReader in(file);
    // Each count is checked before anything is sized by it; the items it
    // counts are then in the file, at least one byte per string.
    uint32_t n = 0;
    bool ok = in.Count(n, kInstructionBytes) && n > 0;
    if (ok) {
        code.resize(n);
        for (ScriptInstruction& ins : code) {
            ins.opcode = in.I32();
            ins.operand = in.I32();
        }
    }

    uint32_t s = 0;
    // Testing ok first means that nothing more is read after a failure, when the position no
    // longer matches a section.
    ok = ok && in.Count(s, 1) && s <= kMaxStrings;
    if (ok) in.Strings(strings, s);

    uint32_t v = 0;
    ok = ok && in.Count(v, 1) && v <= kMaxVariables;
    if (ok) in.Strings(variableNames, v);

    uint32_t f = 0;
    // Unlike the instructions, the records may number zero. A count of 1 with 67 bytes left fails,
    // since 67 / 68 is 0.
    ok = ok && in.Count(f, kFunctionRecordBytes);
    if (ok) {
        functions.resize(f);
        for (ScriptFunctionRecord& r : functions) {
            r.bank = in.I32();
            for (int32_t& p : r.parameter) p = in.I32();
            for (int32_t& d : r.defaults) d = in.I32();
        }
    }

    return ok;
}

// Limits are not checked here: Read takes the result back only with at least one instruction and
// with string and variable counts inside its maximums.
std::vector<uint8_t> CompiledScriptFile::Write() const {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(code.size()));
    for (const ScriptInstruction& ins : code) {
        PutI32(out, ins.opcode);
        PutI32(out, ins.operand);
    }
    PutStrings(out, strings);
    PutStrings(out, variableNames);
    PutU32(out, static_cast<uint32_t>(functions.size()));
    for (const ScriptFunctionRecord& r : functions) {
        PutI32(out, r.bank);
        for (int32_t p : r.parameter) PutI32(out, p);
        for (int32_t d : r.defaults) PutI32(out, d);
    }
    return out;
}
