#pragma once
#include <cstdint>

#include "script/decode.h"

// A script machine whose commands go to the command dispatcher. The main game
// object owns the main script and the two window hook scripts; every call
// object owns one more.
class CScript : public CDecode {
public:
    // Moves past the next command call without running it: jumps and label
    // searches happen and the call's arguments are popped, while registers
    // and variables end as they were. Used to resume after a command whose
    // place was found again through its block.
    void SkipToNextCommand();

    bool SkipsCommands() const { return skipCommands; }

    // Steps until a command has run or the script has ended, spending one
    // unit of the budget per instruction: a script that loops without ever
    // calling a command, or calls commands without ever waiting, cannot hold
    // its driver for ever. OutOfSteps leaves the script where it stopped.
    enum class RunResult { Command, End, OutOfSteps };
    using CDecode::RunUntilCommand;
    RunResult RunUntilCommand(int32_t& budget);

protected:
    int32_t ExecuteCommand(int32_t id, const Arguments& commandArgs) override;

private:
    bool skipCommands = false;
};

// The instructions that one driver of a script may run in one go: the main
// script in one logic pass, a hook or a callback, one bank of a call object,
// a quick skip. Far more than any script needs between two waits.
inline constexpr int32_t kScriptStepBudget = 1 << 20;
