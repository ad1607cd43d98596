#pragma once
#include <array>
#include <cstdint>
#include <string>

class CScript;

// What a command body receives: the calling script, the command id, the 32
// integer arguments a[i] and their texts s[i]. s[i] is the calling script's
// string-table entry a[i] when argument i was pushed as a text, else empty;
// a text argument keeps its table index as its integer value. The texts are
// copies, so a body may load another script into the caller and still use
// them.
struct CommandCall {
    static constexpr int32_t kArgumentCount = 32;

    CScript& script;
    int32_t id;
    std::array<int32_t, kArgumentCount> a;
    std::array<std::string, kArgumentCount> s;
};

// A command's body; its result becomes register A of the calling script.
using CommandBody = int32_t (*)(const CommandCall& call);

// Runs command `id` for `caller` with its 32 argument values (the types are
// the caller's). Commands of the main script are counted in the game state;
// ids above 414 and ids without a body return 0. An id whose body is not
// built yet also returns 0 and writes a line to the log naming the command.
int32_t DispatchSystemCall(CScript& caller, int32_t id, const int32_t args[CommandCall::kArgumentCount]);

// The body registered for an id, null for none (also for ids without a body
// and ids outside 0 to 414).
CommandBody GetCommandBody(int32_t id);
// Puts another body in place of an id's and returns the previous one, which
// the caller puts back when done (null is the "not built yet" path). For
// harnesses that watch commands; ids outside 0 to 414 are ignored.
CommandBody ReplaceCommandBody(int32_t id, CommandBody body);
