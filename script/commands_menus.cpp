// The script's doors to the player's menus: the configuration menu, which
// the script waits on until the player closes it.
#include "app/main.h"
#include "audio/system_sounds.h"
#include "script/command_table.h"
#include "script/wait_state.h"
#include "sysui/system_ui_state.h"

namespace {

using S = ScriptCommand;

constexpr int32_t kConfigVoice = 5;

// A menu is the player's; a jump over the play opens none and does not
// stop for one.
int32_t OpenConfigMenu(const CommandCall&) {
    CMain* m = g_pMain;
    if (QuickSkipActive || !m) return 0;
    PlaySystemVoice(kConfigVoice, -1);
    m->MenuFromScript = 1;
    m->OpenSystemMenu(SystemMenu::Config, -1);
    m->Mode = SystemMode::MenuOpening;
    m->SetWait(WaitState::SystemMenu);
    return 0;
}

}  // namespace

void RegisterMenuCommands(CommandTable& t) { Register(t, S::OpenConfigMenu, &OpenConfigMenu); }
