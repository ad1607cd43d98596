#include "sysui/choice/choice_result.h"

#include "app/main.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "script/replay_log.h"
#include "script/script.h"
#include "script/script_op.h"
#include "text/backlog.h"

void SetChoiceResult(int32_t result) {
    if (g_pMain && g_pMain->MainScript) g_pMain->MainScript->SetRegA(result);
}

void LogChoiceResult(int32_t result) {
    if (g_pNewestReplayLog) g_pNewestReplayLog->push_back(result);
}

std::string ChoiceBacklogText(std::string_view title, const std::vector<ChoiceLine>& choices) {
    std::string text = platform::Utf8ToCp932("【") + std::string(title) + platform::Utf8ToCp932("】@n");
    const std::string taken = platform::Utf8ToCp932("＞"), other = platform::Utf8ToCp932("　");
    for (const ChoiceLine& c : choices) {
        text += c.taken ? taken : other;
        text += c.text;
        text += "@n";
    }
    return text;
}

void RecordChoiceInBacklog(std::string_view text) {
    GameState& gs = g_gameState;
    AddBacklogEntry(text, -1, -1, gs.SnapshotId + 1, 1);
    if (g_pMain) g_pMain->RecordHistory(&gs);
}

// Every command stands first in a block of its own, so the choice command
// is the first call after its block's start. A callback puts the script
// back on that start (one instruction past it when the callback ran inside
// the command itself, which moves on after its call): before the call, it
// must pass it again.
void ResumeAfterChoiceCommand() {
    CScript* script = g_pMain ? g_pMain->MainScript : nullptr;
    if (!script) return;
    const auto& code = script->Code();
    const auto is = [&code](size_t at, ScriptOp op) { return code[at].opcode == static_cast<int32_t>(op); };
    size_t at = 0;
    while (at < code.size() && !(is(at, ScriptOp::Block) && code[at].operand == script->CurrentBlock())) ++at;
    while (at < code.size() && !is(at, ScriptOp::CallCommand)) ++at;
    if (at < code.size() && script->Pc() >= 0 && static_cast<size_t>(script->Pc()) <= at) script->SkipToNextCommand();
}
