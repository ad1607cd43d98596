// The main script's jumps, calls and returns between banks and files, and
// the call objects. The flow commands act on the main script whichever script
// runs them.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/main.h"
#include "core/definition_tables.h"
#include "scene/object_manager.h"
#include "script/call_object.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/script.h"

namespace {

using S = ScriptCommand;

CScript* MainScript() { return g_pMain ? g_pMain->MainScript : nullptr; }

// The depth as the stack can hold it: a block from a save or a snapshot may
// say anything.
int32_t CallDepth() {
    int32_t& depth = g_gameState.CallDepth;
    depth = std::clamp(depth, int32_t{-1}, kCallStackDepth - 1);
    return depth;
}

// Enters a file's bank as the main script, with the bank's arguments.
void EnterFile(const std::string& script, int32_t bank, const int32_t* arguments) {
    g_pMain->StoreReadFlags();
    g_pMain->LoadScriptFile(script, bank);
    g_pMain->MainScript->BindArguments(bank, arguments);
}

int32_t JumpScript(const CommandCall& c) {
    if (MainScript()) EnterFile(c.s[0], c.a[1], c.a.data() + 2);
    return 0;
}

int32_t JumpEvent(const CommandCall& c) {
    if (!MainScript() || c.a[0] < 0 || static_cast<size_t>(c.a[0]) >= EventTable.size()) return 0;
    const EventDef& event = EventTable[static_cast<size_t>(c.a[0])];
    EnterFile(event.script, event.bank, c.a.data() + 1);
    return 0;
}

int32_t Jump(const CommandCall& c) {
    if (!MainScript()) return 0;
    g_pMain->JumpToBank(c.a[0]);
    MainScript()->BindArguments(c.a[0], c.a.data() + 1);
    return 0;
}

// The frame of a new call, or null when the stack is full: the seventeenth
// nested call is refused and changes nothing.
CallFrame* PushFrame() {
    if (CallDepth() + 1 >= kCallStackDepth) return nullptr;
    CallFrame& frame = g_gameState.CallStack[++g_gameState.CallDepth];
    std::memset(&frame, 0, sizeof frame);
    frame.Bank = g_gameState.CurrentBank;
    frame.Block = MainScript()->CurrentBlock();
    return &frame;
}

int32_t CallLabel(const CommandCall& c) {
    if (!MainScript() || !PushFrame()) return 0;
    g_pMain->JumpToBank(c.a[0]);
    MainScript()->BindArguments(c.a[0], c.a.data() + 1);
    return 0;
}

int32_t CallScript(const CommandCall& c) {
    if (!MainScript()) return 0;
    CallFrame* frame = PushFrame();
    if (!frame) return 0;
    SetFieldText(frame->Script, FieldText(g_gameState.CurrentScriptName));
    MainScript()->SaveRegisters(frame->Registers);
    EnterFile(c.s[0], c.a[1], c.a.data() + 2);
    return 0;
}

// Back to the caller's block; the script then passes the block's first
// command, the call, without running it again.
int32_t Return(const CommandCall&) {
    if (!MainScript() || CallDepth() < 0) return 0;
    CallFrame& frame = g_gameState.CallStack[g_gameState.CallDepth];
    const std::string script(FieldText(frame.Script));
    if (!script.empty()) {
        g_pMain->StoreReadFlags();
        g_pMain->LoadScriptFile(script, frame.Bank);
        MainScript()->GotoBlock(frame.Block);
        MainScript()->RestoreRegisters(frame.Registers);
    } else {
        g_pMain->JumpToBank(frame.Bank);
        MainScript()->GotoBlock(frame.Block);
    }
    std::memset(&frame, 0, sizeof frame);
    --g_gameState.CallDepth;
    MainScript()->SkipToNextCommand();
    return 0;
}

bool IsCallObjectNumber(int32_t n) { return n >= 0 && n < kCallObjectCount; }

int32_t SetCallObject(const CommandCall& c) {
    const int32_t n = c.a[0];
    if (!IsCallObjectNumber(n) || !g_pObjectManager) return 0;
    CallObjectRecord& record = g_gameState.CallObjects[n];
    if (record.UpdateBank != kFreeRecord) return 0;
    std::memset(&record, 0, sizeof record);
    record.UpdateBank = c.a[2];
    record.EndBank = c.a[4];
    SetFieldText(record.Script, c.s[1]);
    auto* object = new CCallObject(n, c.s[1], c.a[2], c.a[3], c.a[4], c.a.data() + 5);
    CallObjectHandles[n] = g_pObjectManager->Add(object);
    return 0;
}

int32_t DelCallObject(const CommandCall& c) {
    const int32_t first = c.a[0] < 0 ? 0 : c.a[0];
    const int32_t last = c.a[0] < 0 ? kCallObjectCount - 1 : c.a[0];
    if (!IsCallObjectNumber(first) || !IsCallObjectNumber(last)) return 0;
    for (int32_t n = first; n <= last; ++n) {
        CObject* object = CallObjectHandles[n].Get();
        if (!object) continue;
        CallObjectRecord& record = g_gameState.CallObjects[n];
        std::memset(&record, 0, sizeof record);
        record.UpdateBank = kFreeRecord;
        object->Kill();
    }
    // In quick skip the end banks run before the next command. Not while a
    // call object runs: it may be the one just killed.
    if (QuickSkipActive && g_pObjectManager && !CCallObject::AnyRunning()) g_pObjectManager->DeleteKilled();
    return 0;
}

int32_t ExistCallObject(const CommandCall& c) {
    return IsCallObjectNumber(c.a[0]) && g_gameState.CallObjects[c.a[0]].UpdateBank != kFreeRecord ? 1 : 0;
}

}  // namespace

void RegisterFlowCommands(CommandTable& t) {
    Register(t, S::JumpScript, &JumpScript);
    Register(t, S::JumpEvent, &JumpEvent);
    Register(t, S::Jump, &Jump);
    Register(t, S::CallScript, &CallScript);
    Register(t, S::CallLabel, &CallLabel);
    Register(t, S::RETURN, &Return);
    Register(t, S::SetCallObject, &SetCallObject);
    Register(t, S::DelCallObject, &DelCallObject);
    Register(t, S::ExistCallObject, &ExistCallObject);
}
