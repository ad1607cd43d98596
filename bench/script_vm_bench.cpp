// Instructions per second of the script machine: an arithmetic loop, and a
// loop that calls a command whose body does nothing, through the dispatcher.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/file.h"
#include "script/command_dispatcher.h"
#include "script/compiled_script_file.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/script_op.h"

namespace {

// The opcode is cast to the plain word an instruction holds; opcodes written without an operand
// here, such as Mul and End, carry 0.
ScriptInstruction Ins(ScriptOp op, int32_t operand = 0) { return {static_cast<int32_t>(op), operand}; }

// Goes through the file format instead of filling the script directly: the code is written out as
// bytes and read back by LoadFromStream. The variables all share one name, since the code here
// addresses them by index.
bool Load(CScript& script, std::vector<ScriptInstruction> code, int variables) {
    CompiledScriptFile file;
    file.code = std::move(code);
    file.strings = {"text"};
    for (int i = 0; i < variables; ++i) file.variableNames.push_back("v");
    // Named and declared before stream, so that the bytes outlive the view opened on them.
    const std::vector<uint8_t> bytes = file.Write();
    CFile stream;
    stream.OpenView(bytes);
    return script.LoadFromStream(stream, "bench.bin");
}

// v1 := v0 * 3 + v1; v0++; forever.
void BM_ArithmeticLoop(benchmark::State& state) {
    CScript script;
    const bool loaded = Load(script,
                             {Ins(ScriptOp::Label, 0x00010001), Ins(ScriptOp::LoadImmediate, 0),
                              Ins(ScriptOp::LoadVariable, 0), Ins(ScriptOp::PushRegister, 0),
                              Ins(ScriptOp::LoadImmediate, 3), Ins(ScriptOp::PopRegister, 1), Ins(ScriptOp::Mul),
                              Ins(ScriptOp::AddAssign, 1), Ins(ScriptOp::Increment, 0),
                              Ins(ScriptOp::Jump, 0x00010001), Ins(ScriptOp::End)},
                             2);
    if (!loaded) {
        state.SkipWithError("the script did not load");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state) {
        // A batch of 1,000 steps per iteration keeps the cost of the benchmark's own loop small
        // beside the steps.
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(script.Step());
        steps += 1000;
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_ArithmeticLoop);

int32_t NoOp(const CommandCall&) { return 0; }

// A command with an integer and a text argument, called again and again.
void BM_CommandLoop(benchmark::State& state) {
    const int32_t id = static_cast<int32_t>(ScriptCommand::DebugPrint);
    // The body is swapped by command id, outside any script object, so the old one is kept and put
    // back on both ways out, the failed load included.
    const CommandBody saved = ReplaceCommandBody(id, &NoOp);
    CScript script;
    // CallCommand's operand holds 2 in its upper half, one for each PushArgument before it, and
    // the command id in the lower 16 bits.
    const bool loaded =
        Load(script,
             {Ins(ScriptOp::Label, 0x00010001), Ins(ScriptOp::Block, 0), Ins(ScriptOp::LoadImmediate, 0),
              Ins(ScriptOp::PushArgument, 1), Ins(ScriptOp::LoadImmediate, 5), Ins(ScriptOp::PushArgument, 0),
              Ins(ScriptOp::CallCommand, (2 << 16) | id), Ins(ScriptOp::Nop40), Ins(ScriptOp::Jump, 0x00010001),
              Ins(ScriptOp::End)},
             0);
    if (!loaded) {
        state.SkipWithError("the script did not load");
        ReplaceCommandBody(id, saved);
        return;
    }
    int64_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(script.Step());
        steps += 1000;
    }
    state.SetItemsProcessed(steps);
    ReplaceCommandBody(id, saved);
}
BENCHMARK(BM_CommandLoop);

}  // namespace
