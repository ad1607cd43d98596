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

protected:
    int32_t ExecuteCommand(int32_t id, const Arguments& commandArgs) override;

private:
    bool skipCommands = false;
};

// The main script of the running game, set by its owner; only its commands
// are counted in the game state's command counter. Null when none runs.
extern CScript* g_pMainScript;
