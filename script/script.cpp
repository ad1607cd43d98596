/*
 * Steps the interpreter until a command is passed over or run, and sends commands to the
 * dispatcher unless a skip is under way.
 */
#include "script/script.h"

#include "script/command_dispatcher.h"

void CScript::SkipToNextCommand() {
    ScriptRegisters saved{};
    SaveRegisters(saved);
    skipCommands = true;
    int32_t budget = kScriptStepBudget;
    StepResult r;
    do {
        r = Step();
    } while (r == StepResult::Continue && --budget > 0);
    skipCommands = false;
    RestoreRegisters(saved);
}

int32_t CScript::ExecuteCommand(int32_t id, const Arguments& commandArgs) {
    if (skipCommands) return 0;
    return DispatchSystemCall(*this, id, commandArgs.data());
}

// What is left goes back to the caller, so repeated calls draw on one total; a budget of 0 runs
// nothing.
CScript::RunResult CScript::RunUntilCommand(int32_t& budget) {
    while (budget > 0) {
        --budget;
        const StepResult r = Step();
        if (r == StepResult::CommandDone) return RunResult::Command;
        if (r == StepResult::End) return RunResult::End;
    }
    return RunResult::OutOfSteps;
}
