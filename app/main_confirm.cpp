// The end of a confirmed command's road: once the confirmation window has
// let go, the action the player approved runs, or the play returns to where
// the question was asked.
#include <cstdio>
#include <string>

#include "app/main.h"
#include "app/screen_mode.h"
#include "app/system_modes.h"
#include "audio/system_sounds.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/player_settings.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/message_pump.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/save_files.h"
#include "sysui/bars/save_bar.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/menus/save_menu.h"
#include "sysui/overlays/mascot.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kSaveSound = 5;
// The info line's colour kinds: a result and a prompt.
constexpr int32_t kResultColour = 0, kPromptColour = 1;
// The auto-save before a load from the list: trigger 1 (a load), the play
// as it stands.
constexpr int32_t kLoadAutoSaveTrigger = 1;
// The choice's focus the keys get back after a save from the save bar: the
// menu's current answer, the object choice's nearest button.
constexpr int32_t kMenuCurrentAnswer = 0, kNearestChoice = 7;

std::string Numbered(const char* utf8Format, int32_t number) {
    char text[96];
    std::snprintf(text, sizeof text, utf8Format, static_cast<int>(number));
    return platform::Utf8ToCp932(text);
}

// The slot shows its save again, and the balloon over it follows.
void RefreshSlot(CMain& m, int32_t index) {
    if (CSaveMenu* slot = CSaveMenu::At(index)) slot->LoadDisplay(0);
    m.RefreshHoveredChip();
}

// The slot on screen that shows the save, or -1.
int32_t SlotShowing(int32_t saveNumber) {
    const int32_t index = saveNumber - g_userSettings.SaveListTop;
    return index >= 0 && index < CSaveMenu::VisibleCount() ? index : -1;
}

// A save the player confirmed; false, told by WriteSave, when it was not
// written.
bool SaveConfirmed(CMain& m) {
    const int32_t n = m.CurrentSaveNumber;
    if (!m.WriteSave(n)) return false;
    g_userSettings.NewestSaveNumber = n;
    ShowInfoMessage(Numbered("%d番にセーブしました", n + 1), kResultColour, 0);
    PlaySystemSE(kSaveSound);
    // WriteSave has shown the new save on its slot already.
    m.RefreshHoveredChip();
    return true;
}

// After the save bar's save the keys go back to the choice, and the bar
// they left goes unless it is pinned.
void ReturnKeysToChoice(CMain& m) {
    if (g_inputState.mouseActive) return;
    m.ClearFocus();
    if (auto* bar = static_cast<CSaveBar*>(g_systemUi.SaveBarHandle.Get())) bar->CloseUnlessPinned();
    if (auto* menu = static_cast<CSelectMenuManager*>(g_systemUi.SelectMenuManagerHandle.Get())) {
        menu->MoveFocus(kMenuCurrentAnswer);
    } else if (auto* choice = static_cast<CSelectButtonManager*>(g_systemUi.SelectButtonManagerHandle.Get())) {
        choice->FindNearestChoice(kNearestChoice);
    }
}

// A load confirmed from the save bar or the list: the play so far is kept as
// an auto-save first, when the system menu allows it and the save is not an
// auto-save itself (which the ring's turn would move).
void LoadConfirmed(CMain& m) {
    if (g_gameState.SystemMenuEnabled && m.CurrentSaveNumber < kFirstAutoSave) {
        m.AutoSave(kLoadAutoSaveTrigger, -1, 0);
    }
    BeginPendingFlow(m, PendingFlow::LoadSlot);
}

std::string MovePrompt() { return platform::Utf8ToCp932("移動（入れ替え）するデータを選択してください"); }

// False, told, when the two saves could not be exchanged.
bool ExchangeConfirmed(CMain& m) {
    const int32_t n = m.CurrentSaveNumber, source = g_systemUi.SaveMoveSource;
    if (!SwapSaves(n)) {
        TellPlayerData(PlayerDataNotice::SavesNotExchanged, n);
        return false;
    }
    // The newest save is where its data went.
    int32_t& newest = g_userSettings.NewestSaveNumber;
    if (newest == source) {
        newest = n;
    } else if (newest == n) {
        newest = source;
    }
    PlaySystemSE(kSaveSound);
    if (const int32_t slot = SlotShowing(source); slot >= 0) RefreshSlot(m, slot);
    RefreshSlot(m, m.CurrentSlotIndex);
    return true;
}

void DeleteConfirmed(CMain& m) {
    const int32_t n = m.CurrentSaveNumber;
    if (!DeleteSave(n)) {
        TellPlayerData(PlayerDataNotice::SaveNotDeleted, n);
        return;
    }
    if (g_userSettings.NewestSaveNumber == n) g_userSettings.NewestSaveNumber = -1;
    PlaySystemSE(kSaveSound);
    RefreshSlot(m, m.CurrentSlotIndex);
}

void DefaultsConfirmed(CMain& m) {
    const bool fullScreen = g_settings[SettingId::ScreenMode] != kScreenModeWindow;
    SetDefaultSettings();
    RefreshConfigLabels();
    for (int32_t slot = 0; slot < SettingId::kMascotSlots; ++slot) {
        CMascot* mascot = CMascot::InSlot(slot);
        if (!mascot) continue;
        mascot->SetEntry(-1);
        g_settings[SettingId::MascotChoice + slot] = -1;
        mascot->Refresh();
    }
    if (CObject* cursor = MouseCursorHandle.Get()) cursor->SetNumber(g_settings[SettingId::CursorType]);
    CWave::SetMasterVolume(g_settings[SettingId::MasterVolume] * 8);
    if (fullScreen) ApplyScreenMode();
    m.ConfigChanged = 1;
}

// The game's exit script decides how the game ends; without one, or when it
// does not load, the program ends.
void ExitConfirmed(CMain& m) {
    const ScriptEntry& exit = g_gameDef.ScriptEntries[1];
    if (!exit.Script.empty() && m.LoadScriptFile(exit.Script, exit.Label)) {
        m.CloseSystemMenu();
        m.SetWait(WaitState::Run);
        m.Mode = SystemMode::Play;
        return;
    }
    platform::GetMessagePump().PostQuitMessage(0);
}

}  // namespace

void CMain::OnConfirmResult() {
    if (g_systemUi.CheckWindowHandle) return;
    const bool yes = g_systemUi.ConfirmedFlag != 0;
    using A = ConfirmAction;
    switch (g_systemUi.ConfirmAction) {
        case A::SaveInPlay:
            Mode = ResumedMode();
            if (yes && SaveConfirmed(*this)) ReturnKeysToChoice(*this);
            break;
        case A::LoadInPlay:
            if (yes) {
                LoadConfirmed(*this);
            } else {
                Mode = ResumedMode();
            }
            break;
        case A::SaveMenu:
            if (yes) SaveConfirmed(*this);
            Mode = SystemMode::MenuOpen;
            break;
        case A::LoadMenu:
            if (yes && g_systemUi.SystemMenuType == SystemMenu::LoadList) {
                CloseSystemMenu();
                LoadConfirmed(*this);
            } else {
                Mode = SystemMode::MenuOpen;
            }
            break;
        case A::Move: {
            const bool failed = yes && !ExchangeConfirmed(*this);
            g_systemUi.SaveMoveSource = -1;
            // A failed exchange keeps its notice on the line; the next pick
            // starts the move afresh either way.
            if (!failed) ShowInfoMessage(MovePrompt(), kPromptColour, 0);
            Mode = SystemMode::MenuOpen;
            break;
        }
        case A::Delete:
            if (yes) DeleteConfirmed(*this);
            Mode = SystemMode::MenuOpen;
            break;
        case A::RestoreDefaults:
            if (yes) DefaultsConfirmed(*this);
            Mode = SystemMode::MenuOpen;
            break;
        case A::PreviousChoice:
            if (yes) {
                BeginPendingFlow(*this, PendingFlow::RewindNewest);
            } else {
                Mode = SystemMode::Play;
            }
            break;
        case A::NextChoice:
            if (yes) {
                BeginPendingFlow(*this, PendingFlow::NextChoice);
            } else {
                Mode = SystemMode::Play;
            }
            break;
        case A::BacklogJump:
            if (yes) {
                BeginPendingFlow(*this, PendingFlow::BacklogJump);
            } else {
                Mode = SystemMode::MenuOpen;
            }
            break;
        case A::ReturnToTitle:
            if (yes) {
                PlayListClear();
                BeginPendingFlow(*this, PendingFlow::Restart);
            } else {
                Mode = SystemMode::MenuOpen;
            }
            break;
        case A::Exit:
            if (yes) {
                ExitConfirmed(*this);
            } else {
                Mode = SystemMode::MenuOpen;
            }
            break;
        default: break;
    }
}
