// The script's save commands: loading a save, auto-saving, resuming the
// newest save, the texts a save shows in the list, and save points in the
// rewind history.
#include <string>

#include "app/main.h"
#include "core/user_settings.h"
#include "core/setting_id.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/save_header.h"
#include "script/script.h"
#include "script/wait_state.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui_state.h"

namespace {

using S = ScriptCommand;

bool IsGoodSave(int32_t saveNumber) { return ReadSaveHeader(saveNumber, nullptr, nullptr, nullptr) == 1; }

// A save the script asks to go to: a missing one is simply not there, a
// damaged one is refused aloud.
bool IsSaveToGoTo(int32_t saveNumber) {
    const int32_t header = ReadSaveHeader(saveNumber, nullptr, nullptr, nullptr);
    if (header == 0) TellPlayerData(PlayerDataNotice::SaveDamaged, saveNumber);
    return header == 1;
}

// The loaded script resumes after the command that made its save, which it
// passes without running; the result lands in its register A.
int32_t Load(const CommandCall& c) {
    CMain* m = g_pMain;
    if (!m || !IsSaveToGoTo(c.a[0]) || !m->LoadSave(c.a[0], false)) return 0;
    m->Mode = SystemMode::FlowResult;
    if (m->MainScript) m->MainScript->SkipToNextCommand();
    return 1;
}

int32_t AutoSaveNow(const CommandCall& c) {
    CMain* m = g_pMain;
    if (!m || QuickSkipActive || g_gameState.SaveLoadDisabled) return 0;
    if (c.a[0] != 0) {
        m->AutoSave(-1, -1, 1);
    } else {
        m->AutoSaveRequest = 1;
    }
    return 0;
}

int32_t LoadLast(const CommandCall& c) {
    CMain* m = g_pMain;
    if (!m) return 0;
    if (c.a[0] != 0 && g_settings[SettingId::ResumeNewestSave] == 0) return 0;
    const int32_t newest = g_userSettings.NewestSaveNumber;
    if (!IsSaveToGoTo(newest)) return 0;
    m->CurrentSaveNumber = newest;
    m->Mode = SystemMode::FlowPending;
    g_pendingFlow = PendingFlow::LoadSlot;
    m->SetWait(WaitState::Idle);
    return 0;
}

int32_t IsLastSaveValid(const CommandCall&) { return IsGoodSave(g_userSettings.NewestSaveNumber) ? 1 : 0; }

int32_t SetSaveTitle(const CommandCall& c) {
    SetFieldText(g_gameState.SaveTitleText, c.s[0]);
    return 0;
}

int32_t SetSaveText(const CommandCall& c) {
    SetFieldText(g_gameState.SaveSlotText, c.s[0]);
    g_gameState.SaveTextValue = c.a[1];
    return 0;
}

// The title belongs to the new snapshot alone: the live block carries it
// only while the snapshot is taken.
int32_t SavePoint(const CommandCall& c) {
    GameState& gs = g_gameState;
    if (!g_pMain || gs.SaveLoadDisabled) return 0;
    if (c.a[0] == 0) {
        gs.SavePointRequest = 1;
        return 0;
    }
    const std::string kept(FieldText(gs.SavePointTitle));
    SetFieldText(gs.SavePointTitle, c.s[1]);
    g_pMain->RecordHistory(&gs);
    SetFieldText(gs.SavePointTitle, kept);
    return 0;
}

}  // namespace

void RegisterSaveCommands(CommandTable& t) {
    Register(t, S::Load, &Load);
    Register(t, S::AutoSaveNow, &AutoSaveNow);
    Register(t, S::LoadLast, &LoadLast);
    Register(t, S::IsLastSaveValid, &IsLastSaveValid);
    Register(t, S::SetSaveTitle, &SetSaveTitle);
    Register(t, S::SetSaveText, &SetSaveText);
    Register(t, S::SavePoint, &SavePoint);
}
