// The main script's way between files and banks, and the loop that lets it
// run while it is not waiting.
#include <string>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/paths.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/read_mark_store.h"
#include "script/script.h"

bool CMain::LoadScriptFile(std::string_view fileName, int32_t bank) {
    if (!MainScript) return false;
    std::string name(fileName);
    ChangeExtension(name, "bin");
    // Marks read since the last store go with the script being left, also
    // on the ways that do not store first (the restart at the script's end).
    g_readMarks.Keep(*MainScript);
    if (!MainScript->Load(name)) {
        // The failed load emptied the machine's marks; they must not be kept
        // as the last script's.
        g_readMarks.Unbind();
        return false;
    }
    SetFieldText(g_gameState.CurrentScriptName, name);
    g_readMarks.Sync(FieldText(g_gameState.CurrentScriptName), *MainScript);
    return JumpToBank(bank);
}

bool CMain::JumpToBank(int32_t bank) {
    if (!MainScript || !MainScript->GotoBank(bank)) return false;
    g_gameState.CurrentBank = bank;
    return true;
}

void CMain::RunMainScript() {
    if (!MainScript) return;
    bool restarted = false;
    int32_t budget = kScriptStepBudget;
    for (;;) {
        switch (MainScript->RunUntilCommand(budget)) {
            case CScript::RunResult::Command:
                if (Wait != WaitState::Run) return;  // the command started a wait
                continue;
            case CScript::RunResult::OutOfSteps:
                // A script that never waits goes on in the next pass instead
                // of holding the frame.
                return;
            case CScript::RunResult::End: break;
        }
        // The script ended. A game that restarts at the end goes back to its
        // start entry, once per pass: a script that comes to its end again
        // without waiting goes on in the next pass rather than holding the
        // frame for ever.
        if (!g_gameDef.RestartAtScriptEnd) {
            SetWait(WaitState::Idle);
            return;
        }
        if (restarted) return;
        const ScriptEntry& start = g_gameDef.ScriptEntries[0];
        if (!LoadScriptFile(start.Script, start.Label)) {
            SetWait(WaitState::Idle);
            return;
        }
        restarted = true;
    }
}
