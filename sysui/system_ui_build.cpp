// The player's permanent interface, built by the script's LoadSystem: the
// bars of play, the save list's owner and slots and the mode icon.
#include <string>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "app/system_resources.h"
#include "core/paths.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "sysui/bars/auto_mode_bar.h"
#include "sysui/bars/control_bar.h"
#include "sysui/bars/quick_config_bar.h"
#include "sysui/bars/save_bar.h"
#include "sysui/bars/skip_mode_bar.h"
#include "sysui/menus/save_menu.h"
#include "sysui/menus/save_menu_manager.h"
#include "sysui/overlays/mode_icon.h"
#include "sysui/system_ui.h"

namespace {

bool SameRecord(std::string_view a, std::string_view b) {
    std::string x(a), y(b);
    ToLowerName(x);
    ToLowerName(y);
    return x == y;
}

void KillHeld(CObjectHandle& handle) {
    if (CObject* object = handle.Get()) object->Kill();
}

void KillPermanentUi(CMain& main) {
    SystemUiState& ui = g_systemUi;
    for (CObjectHandle* handle : {&ui.ControlBarHandle, &ui.AutoModeBarHandle, &ui.SkipModeBarHandle,
                                  &ui.QuickConfigBarHandle, &ui.SaveMenuManagerHandle, &ui.SaveBarHandle}) {
        KillHeld(*handle);
    }
    for (CObjectHandle& slot : ui.SaveSlotHandles) KillHeld(slot);
    KillHeld(main.ModeIconHandle);
}

// Makes the object into the handle when the handle is empty.
template <class Make>
void Ensure(CObjectHandle& handle, Make make) {
    if (handle || !g_pObjectManager) return;
    handle = g_pObjectManager->Add(make());
}

void BuildPermanentUi(CMain& main) {
    SystemUiState& ui = g_systemUi;
    Ensure(ui.ControlBarHandle, [] { return new CControlBar(); });
    Ensure(ui.AutoModeBarHandle, [] { return new CAutoModeBar(); });
    Ensure(ui.SkipModeBarHandle, [] { return new CSkipModeBar(); });
    Ensure(ui.QuickConfigBarHandle, [] { return new CQuickConfigBar(); });
    // The focus rows of the save and load lists will name this owner too.
    Ensure(ui.SaveMenuManagerHandle, [] { return new CSaveMenuManager(-1, g_userSettings.SaveListTop); });
    Ensure(ui.SaveBarHandle, [] { return new CSaveBar(); });
    for (int32_t slot = 0; slot < CSaveMenu::VisibleCount(); ++slot) {
        Ensure(ui.SaveSlotHandles[static_cast<size_t>(slot)], [slot] { return new CSaveMenu(slot); });
    }
    Ensure(main.ModeIconHandle, [] { return new CModeIcon(); });
}

}  // namespace

bool LoadSystem(std::string_view requested) {
    GameState& state = g_gameState;
    // The name may be the game state's own field (a load applies the save's).
    const std::string recordName(requested);
    const std::string requestedBefore(FieldText(state.SystemDataName));
    SetFieldText(state.SystemDataName, recordName);
    CMain* main = g_pMain;
    if (!main || SameRecord(recordName, main->SystemDataName)) return false;

    KillPermanentUi(*main);
    PlayListClear();
    if (g_pObjectManager) g_pObjectManager->DeleteKilled();

    // The switch is taken whole or not at all: a record that cannot be
    // loaded leaves the game on the set it has, named as before, so that the
    // next call tries again and a save names the set it was made in.
    const bool switched = ReloadGameDefinition(recordName);
    if (switched) {
        main->SystemDataName = recordName;
    } else {
        SetFieldText(state.SystemDataName, requestedBefore);
    }
    main->LoadSystemSprite();
    StartLoadingThread();

    BuildPermanentUi(*main);
    if (g_pObjectManager) g_pObjectManager->CommitNew();
    return switched;
}
