// The script's way into the save and load lists, and its direct save.
#include <cstdint>

#include "app/main.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"

namespace {

using S = ScriptCommand;

constexpr int32_t kSaveListVoice = 3, kLoadListVoice = 4;

// The list opens as the player's button opens it, with its default focus
// for keys and pad, and the script waits until it is closed again. Quick
// skip replays the script up to a position without showing anything: the
// list does not open there and the script does not wait for it.
int32_t OpenList(int32_t type, int32_t markedVariable) {
    OpenMenuForScript(type, markedVariable, type == SystemMenu::SaveList ? kSaveListVoice : kLoadListVoice, true);
    return 0;
}

int32_t OpenSaveMenu(const CommandCall& c) {
    const int32_t v = MarkedSaveVariable(c.a[0]);
    if (v >= 0) g_gameState.GameVariables[v] = 0;
    return OpenList(SystemMenu::SaveList, v);
}

int32_t OpenLoadMenu(const CommandCall&) { return OpenList(SystemMenu::LoadList, -1); }

// A replay under quick skip writes nothing: the slot may hold another save
// of the player's by now.
int32_t Save(const CommandCall& c) {
    if (g_pMain && !QuickSkipActive) g_pMain->WriteSave(c.a[0]);
    return 0;
}

}  // namespace

void RegisterSaveMenuCommands(CommandTable& t) {
    Register(t, S::OpenSaveMenu, &OpenSaveMenu);
    Register(t, S::OpenLoadMenu, &OpenLoadMenu);
    Register(t, S::Save, &Save);
}
