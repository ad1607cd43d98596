/*
 * Builds compiled scripts in memory and loads them into a CDecode, so that machine tests need no
 * script on disk. MakeScript fills a CompiledScriptFile, LoadScript turns it into bytes, and
 * LoadBytes feeds these to LoadFromStream. RecordingDecode then notes each command instead of
 * carrying it out.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/file.h"
#include "script/compiled_script_file.h"
#include "script/decode.h"
#include "script/script_op.h"

// Compiled scripts built in memory for the machine tests.
inline ScriptInstruction Ins(ScriptOp op, int32_t operand = 0) { return {static_cast<int32_t>(op), operand}; }

inline CompiledScriptFile MakeScript(std::initializer_list<ScriptInstruction> code, int variables = 0,
                                     std::vector<std::string> strings = {}) {
    CompiledScriptFile file;
    file.code = code;
    file.strings = std::move(strings);
    // Names are made up by number: a count of 2 gives v0 and v1.
    for (int i = 0; i < variables; ++i) file.variableNames.push_back("v" + std::to_string(i));
    return file;
}

inline bool LoadBytes(CDecode& machine, const std::vector<uint8_t>& bytes, const char* name = "test.bin") {
    CFile file;
    file.OpenView(bytes);
    return machine.LoadFromStream(file, name);
}

inline bool LoadScript(CDecode& machine, const CompiledScriptFile& script, const char* name = "test.bin") {
    return LoadBytes(machine, script.Write(), name);
}

// A machine whose commands are recorded and answered with a fixed value.
class RecordingDecode : public CDecode {
public:
    struct Call {
        int32_t id;
        Arguments args;
        Arguments types;
    };
    std::vector<Call> calls;
    int32_t answer = 0;

protected:
    int32_t ExecuteCommand(int32_t id, const Arguments& commandArgs) override {
        // The types are stored together with the arguments at the moment of the call, so a test
        // can still compare both after later commands have run.
        calls.push_back({id, commandArgs, ArgTypes()});
        return answer;
    }
};
