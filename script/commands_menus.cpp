// The script's doors to the player's menus: the configuration menu, which
// the script waits on until the player closes it, and the gallery with the
// replays it starts.
#include <array>
#include <cstddef>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "scene/object_manager.h"
#include "script/command_table.h"
#include "script/gallery_replay.h"
#include "script/script.h"
#include "script/wait_state.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/gallery/play_list.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"

namespace {

using S = ScriptCommand;

constexpr int32_t kConfigVoice = 5;

int32_t OpenConfigMenu(const CommandCall&) {
    OpenMenuForScript(SystemMenu::Config, -1, kConfigVoice, false);
    return 0;
}

// Fills the arguments that a replay has no value for, so the entry script can tell a missing
// argument from a real 0.
constexpr int32_t kNotGiven = 99999;
// Places in g_gameDef.ScriptEntries of the script and label that a scene replay and an event
// replay start from.
constexpr size_t kSceneReplayEntry = 6, kEventReplayEntry = 7;
constexpr int32_t kGalleries = 5;

// Does nothing while a gallery is still open. For a0 of 4 or 8 a waiting replay goes first, and
// the gallery opens only if none starts.
int32_t OpenExtraMode(const CommandCall& c) {
    if (!g_pMain || g_systemUi.ExtraModeHandle) return 0;
    // Bit k of a1 enables gallery k: a1 = 5 enables 0 and 2 and turns 1, 3 and 4 off. This happens
    // before a0 is checked, so an unknown a0 changes the flags too.
    for (int32_t k = 0; k < kGalleries; ++k) g_systemUi.GalleryEnabled[static_cast<size_t>(k)] = (c.a[1] >> k) & 1;
    SystemMode mode = SystemMode::Play;
    switch (c.a[0]) {
        case 1: mode = SystemMode::GalleryCG; break;
        case 2: mode = SystemMode::GalleryBGM; break;
        case 16: mode = SystemMode::GalleryChara; break;
        case 4:
        case 8: {
            const bool scene = c.a[0] == 4;
            // A queue of replays plays on before the gallery comes back.
            const int32_t next = PlayListNext();
            // A negative index means nothing is queued. An index outside the list or a script that
            // does not load falls through to the gallery as well.
            if (next >= 0 && StartGalleryReplay(scene, next)) return 0;
            mode = scene ? SystemMode::GalleryScene : SystemMode::GalleryEvent;
            break;
        }
        default: return 0;
    }
    OpenGallery(mode);
    return 0;
}

}  // namespace

// A menu is the player's; a jump over the play opens none and does not
// stop for one.
void OpenMenuForScript(int32_t type, int32_t markedVariable, int32_t voice, bool focusDefault) {
    CMain* m = g_pMain;
    // Leaving before the wait is set lets a quick skip run straight on to the next command.
    if (!m || QuickSkipActive) return;
    PlaySystemVoice(voice, -1);
    m->MenuFromScript = 1;
    m->OpenSystemMenu(type, markedVariable);
    if (focusDefault && !g_inputState.mouseActive) m->FocusMenuDefault();
    m->Mode = SystemMode::MenuOpening;
    m->SetWait(WaitState::SystemMenu);
}

// Loads the replay's entry script as the main script and hands it the list entry's value. A bad
// index or an empty script name gives false before anything is loaded.
bool StartGalleryReplay(bool scene, int32_t listIndex) {
    const std::vector<ListEntryDef>& list = scene ? SceneListTable : EventListTable;
    if (!g_pMain || listIndex < 0 || static_cast<size_t>(listIndex) >= list.size()) return false;
    const ScriptEntry& entry = g_gameDef.ScriptEntries[scene ? kSceneReplayEntry : kEventReplayEntry];
    if (entry.Script.empty() || !g_pMain->LoadScriptFile(entry.Script, entry.Label)) return false;
    std::array<int32_t, 8> values;
    values.fill(kNotGiven);
    values[0] = list[static_cast<size_t>(listIndex)].value;
    // Bound only after the load, to the script that is then current. An entry value of 12 arrives
    // as 12 followed by seven times 99999.
    if (g_pMain->MainScript) g_pMain->MainScript->BindArguments(entry.Label, values.data());
    return true;
}

void OpenGallery(SystemMode mode) {
    if (!g_pMain || !g_pObjectManager) return;
    // OpenExtraMode tests this handle to keep a second gallery from opening.
    g_systemUi.ExtraModeHandle = g_pObjectManager->Add(new CExtraMode(mode));
    g_pMain->SetWait(WaitState::ExtraMode);
}

void RegisterMenuCommands(CommandTable& t) {
    Register(t, S::OpenConfigMenu, &OpenConfigMenu);
    Register(t, S::OpenExtraMode, &OpenExtraMode);
}
