#include "script/compiled_script_file.h"

#include "core/file.h"

namespace {

constexpr uint32_t kInstructionBytes = sizeof(ScriptInstruction);
constexpr uint32_t kFunctionRecordBytes = sizeof(ScriptFunctionRecord);

class FieldReader {
public:
    explicit FieldReader(CFile& file) : file_(file) {}

    uint64_t Remaining() const {
        const uint64_t at = file_.Tell();
        return at < file_.Size() ? file_.Size() - at : 0;
    }

    bool U32(uint32_t& value) {
        if (Remaining() < 4) return false;
        value = file_.ReadUInt32();
        return true;
    }
    bool I32(int32_t& value) {
        uint32_t raw = 0;
        if (!U32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }

    // A count of items of at least `itemBytes` each that must fit in the rest
    // of the file.
    bool Count(uint32_t& count, uint32_t itemBytes) {
        if (!U32(count)) return false;
        return count <= Remaining() / itemBytes;
    }

    // A NUL-ended string; one cut off by the end of the file fails.
    bool String(std::string& out) {
        const uint64_t before = file_.Tell();
        out = file_.ReadString();
        return file_.Tell() - before > out.size();
    }

    bool Strings(std::vector<std::string>& out, uint32_t count) {
        out.resize(count);
        for (std::string& s : out) {
            if (!String(s)) return false;
        }
        return true;
    }

private:
    CFile& file_;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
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
    FieldReader in(file);
    bool ok = true;

    uint32_t n = 0;
    ok = in.Count(n, kInstructionBytes) && n > 0;
    if (ok) {
        code.resize(n);
        for (ScriptInstruction& ins : code) {
            ok = ok && in.I32(ins.opcode) && in.I32(ins.operand);
        }
    }

    uint32_t s = 0;
    ok = ok && in.Count(s, 1) && in.Strings(strings, s);

    uint32_t v = 0;
    ok = ok && in.Count(v, 1) && v <= kMaxVariables && in.Strings(variableNames, v);

    uint32_t f = 0;
    ok = ok && in.Count(f, kFunctionRecordBytes);
    if (ok) {
        functions.resize(f);
        for (ScriptFunctionRecord& r : functions) {
            ok = ok && in.I32(r.bank);
            for (int32_t& p : r.parameter) ok = ok && in.I32(p);
            for (int32_t& d : r.defaults) ok = ok && in.I32(d);
        }
    }

    if (!ok) *this = {};
    return ok;
}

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
