#pragma once
#include <cstdint>
#include <string_view>

#include "scene/script_object.h"
#include "script/game_state.h"
#include "script/script.h"

// A script object without a picture that runs one bank of its own script
// every time the object manager updates it, on the same global state as the
// main script. Its registers and variables are kept in its CallObjectRecord
// after every run. Commands it runs never leave the main script waiting and
// are not counted. Its keep byte spares it when the script objects are
// killed together.
class CCallObject : public CScriptObject {
public:
    // Loads the script (extension "bin"; a missing file gives an empty
    // script whose banks do nothing) and runs the init bank at once when it
    // is 0 or more, after binding the eight arguments to it.
    CCallObject(int32_t number, std::string_view scriptName, int32_t updateBank, int32_t initBank, int32_t endBank,
                const int32_t arguments[8]);
    // Runs the end bank, when there is one.
    ~CCallObject() override;

    void Update() override;
    // Positions its script at the bank (a missing bank goes on from where
    // the last run stopped) and runs it to the end, within the step budget.
    void RunBank(int32_t bank);
    // The program is ending: the end bank is not run.
    void DropEndBank() { endBank_ = -1; }

    CScript& Script() { return script_; }

    // A call object is running a bank, or being deleted: killed objects must
    // not be deleted under it.
    static bool AnyRunning() { return running_ > 0; }

    // All call objects together run at most this many instructions in one
    // frame, however many there are and however many passes the frame has:
    // banks that loop for ever slow the game down instead of stopping it.
    static constexpr int32_t kFrameStepBudget = 1 << 20;
    // Called at the start of every logic frame.
    static void StartFrame() { frameBudget_ = kFrameStepBudget; }

private:
    CScript script_;
    int32_t updateBank_;
    int32_t endBank_;
    static inline int32_t running_ = 0;
    static inline int32_t frameBudget_ = kFrameStepBudget;
};

// The live call objects by number.
inline CObjectHandle CallObjectHandles[kCallObjectCount];

// Before the scene is torn down at exit: no end bank runs any more.
void ForgetCallObjectEndBanks();
