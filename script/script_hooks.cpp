// The short script banks the game runs synchronously: the hooks of hiding
// and showing the windows, and the object choice's event bank.
#include "app/main.h"
#include "core/game_definition.h"
#include "script/game_state.h"
#include "script/replay_log.h"
#include "script/script.h"
#include "script/script_callback.h"
#include "text/message_display.h"

namespace {

// To its end, whatever its commands do; the budget stops a hook that never
// ends.
void RunHook(CScript* script, int32_t bank) {
    if (!script || !script->GotoBank(bank)) return;
    int32_t budget = kScriptStepBudget;
    while (script->RunUntilCommand(budget) == CScript::RunResult::Command) {
    }
}

}  // namespace

void CMain::RunHideWindowsHook() { RunHook(HideHookScript, g_gameDef.ScriptEntries[3].Label); }
void CMain::RunShowWindowsHook() { RunHook(ShowHookScript, g_gameDef.ScriptEntries[4].Label); }

void RunScriptCallback(int32_t event, int32_t objectNumber) {
    if (!g_pMain) return;
    CMain& m = *g_pMain;
    GameState& gs = g_gameState;
    CScript* script = m.MainScript;
    const int32_t bank = gs.SelectCallbackBank;
    if (bank >= 0 && script) {
        const WaitState wait = m.Wait;
        const int32_t counter = gs.CommandCounter;
        const size_t logLength = g_pNewestReplayLog ? g_pNewestReplayLog->size() : 0;

        const int32_t arguments[8] = {event, objectNumber, kArgumentNotGiven, kArgumentNotGiven,
                                      kArgumentNotGiven, kArgumentNotGiven, kArgumentNotGiven, kArgumentNotGiven};
        script->BindArguments(bank, arguments);
        m.SetWait(WaitState::Run);
        if (script->GotoBank(bank)) {
            gs.CurrentBank = bank;
            const int32_t block = script->CurrentBlock();
            int32_t budget = kScriptStepBudget;
            while (script->RunUntilCommand(budget) == CScript::RunResult::Command && m.Wait == WaitState::Run) {
            }
            // Back on the block in which the script waits for the choice.
            script->GotoBlock(block);
        }

        m.SetWait(wait);
        gs.CommandCounter = counter;
        if (g_pNewestReplayLog && g_pNewestReplayLog->size() > logLength) g_pNewestReplayLog->resize(logLength);
    }
    m.SetWait(WaitState::SelectObject);
}
