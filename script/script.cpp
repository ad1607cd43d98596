#include "script/script.h"

#include "script/command_dispatcher.h"

CScript* g_pMainScript = nullptr;

void CScript::SkipToNextCommand() {
    ScriptRegisters saved{};
    SaveRegisters(saved);
    skipCommands = true;
    StepResult r;
    do {
        r = Step();
    } while (r == StepResult::Continue);
    skipCommands = false;
    RestoreRegisters(saved);
}

int32_t CScript::ExecuteCommand(int32_t id, const Arguments& commandArgs) {
    if (skipCommands) return 0;
    return DispatchSystemCall(*this, id, commandArgs.data());
}
