/*
 * Carries a script's command id and raw arguments to the function registered for that id and
 * returns its result. The table is built at the first use and shared by dispatch, lookup and
 * replacement, so a replaced body takes effect from the next call on.
 */
#include "script/command_dispatcher.h"

#include <cstdio>

#include "app/main.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/script_command.h"

namespace {

// One entry per command id. The command families put their bodies in here as
// they are built; an empty entry is a command still to be built.
CommandTable BuildCommandTable() {
    // The braces set every entry to null, which is how dispatch recognises an id that no family
    // registered. If two families register one id, the later call wins.
    CommandTable table{};
    RegisterSystemCommands(table);
    RegisterVariableCommands(table);
    RegisterFileCommands(table);
    RegisterFlowCommands(table);
    RegisterMessageCommands(table);
    RegisterSystemSoundCommands(table);
    RegisterBufferCommands(table);
    RegisterObjectCommands(table);
    RegisterObjectMotionCommands(table);
    RegisterObjectPropertyCommands(table);
    RegisterMusicCommands(table);
    RegisterSoundChannelCommands(table);
    RegisterMovieCommands(table);
    RegisterTransitionCommands(table);
    RegisterViewCommands(table);
    RegisterScreenEffectCommands(table);
    RegisterObjectGroupCommands(table);
    RegisterSaveCommands(table);
    RegisterMenuCommands(table);
    RegisterStandCommands(table);
    RegisterStandMotionCommands(table);
    return table;
}

CommandTable& Table() {
    static CommandTable table = BuildCommandTable();
    return table;
}

// These ids return 0 silently; without this test they would reach the null entry and be logged as
// not built.
bool HasNoBody(int32_t id) {
    switch (static_cast<ScriptCommand>(id)) {
        case ScriptCommand::Nop11:
        case ScriptCommand::Nop116:
        case ScriptCommand::Nop213:
        case ScriptCommand::Nop319: return true;
        default: return false;
    }
}

void ReportNotBuilt(const CScript& caller, int32_t id) {
    const std::string name(ScriptCommandName(id));
    std::fprintf(stderr, "[script] %s: command %d %s is not built yet; it returns 0\n",
                 caller.ScriptName().c_str(), id, name.c_str());
}

}  // namespace

// The counter goes up before the id is tested, so commands that do nothing are counted too.
int32_t DispatchSystemCall(CScript& caller, int32_t id, const int32_t args[CommandCall::kArgumentCount]) {
    // Only the main script's commands are counted.
    if (g_pMain && &caller == g_pMain->MainScript) ++g_gameState.CommandCounter;
    if (id < 0 || id >= kScriptCommandCount || HasNoBody(id)) return 0;

    const CommandBody body = Table()[static_cast<size_t>(id)];
    if (!body) {
        ReportNotBuilt(caller, id);
        return 0;
    }

    CommandCall call{caller, id, {}, {}};
    const auto& types = caller.ArgTypes();
    const auto& strings = caller.Strings();
    for (int32_t i = 0; i < CommandCall::kArgumentCount; ++i) {
        call.a[static_cast<size_t>(i)] = args[i];
        // A text index outside the table gives an empty text.
        const int32_t index = args[i];
        // With five strings, a text argument of 3 gives a[i] = 3 and s[i] = strings[3]; an
        // argument of 7 keeps a[i] = 7 and leaves s[i] empty.
        if (types[static_cast<size_t>(i)] == static_cast<int32_t>(ScriptArgumentType::String) && index >= 0 &&
            static_cast<size_t>(index) < strings.size()) {
            call.s[static_cast<size_t>(i)] = strings[static_cast<size_t>(index)];
        }
    }
    return body(call);
}

CommandBody GetCommandBody(int32_t id) {
    if (id < 0 || id >= kScriptCommandCount) return nullptr;
    return Table()[static_cast<size_t>(id)];
}

// Null is both the answer for an id out of range and the previous body of an empty entry.
CommandBody ReplaceCommandBody(int32_t id, CommandBody body) {
    if (id < 0 || id >= kScriptCommandCount) return nullptr;
    CommandBody& slot = Table()[static_cast<size_t>(id)];
    const CommandBody previous = slot;
    slot = body;
    return previous;
}
