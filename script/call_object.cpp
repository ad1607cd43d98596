#include "script/call_object.h"

#include <algorithm>
#include <string>

#include "app/main.h"
#include "core/paths.h"
#include "scene/object_layer.h"
#include "script/main_wait.h"

CCallObject::CCallObject(int32_t number, std::string_view scriptName, int32_t updateBank, int32_t initBank,
                         int32_t endBank, const int32_t arguments[8])
    : CScriptObject(number), updateBank_(updateBank), endBank_(endBank) {
    callObject = 1;
    std::string file(scriptName);
    ChangeExtension(file, "bin");
    if (!file.empty() && file != ".bin") script_.Load(file);
    if (initBank >= 0) {
        script_.BindArguments(initBank, arguments);
        RunBank(initBank);
    }
}

CCallObject::~CCallObject() {
    if (endBank_ >= 0) RunBank(endBank_);
}

void CCallObject::Update() { RunBank(updateBank_); }

void CCallObject::RunBank(int32_t bank) {
    ++running_;
    script_.GotoBank(bank);
    const WaitState kept = g_pMain ? g_pMain->Wait : WaitState::None;
    const int32_t given = std::min(kScriptStepBudget, frameBudget_);
    int32_t budget = given;
    for (;;) {
        const CScript::RunResult r = script_.RunUntilCommand(budget);
        SetMainWait(kept);
        if (r != CScript::RunResult::Command) break;
    }
    // A nested run (an init bank started by this bank) has taken its share
    // already.
    frameBudget_ = std::max(0, frameBudget_ - (given - budget));
    // A killed object's number may already belong to a new call object; the
    // init bank runs before the object is in its handle.
    const int32_t number = GetNumber();
    const bool owner = number >= 0 && number < kCallObjectCount &&
                       (CallObjectHandles[number].Get() == this || !CallObjectHandles[number]);
    if (owner && !IsDead()) {
        script_.SaveRegisters(g_gameState.CallObjects[number].Registers);
    }
    --running_;
}

void ForgetCallObjectEndBanks() {
    for (CObjectHandle& h : CallObjectHandles) {
        if (auto* o = static_cast<CCallObject*>(h.Get())) o->DropEndBank();
    }
}
