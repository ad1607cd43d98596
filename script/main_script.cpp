/*
 * Hands the main script to the read-mark store and turns a failed store into a notice for the
 * player.
 */
#include "app/main.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/read_mark_store.h"
#include "script/script.h"
#include "sysui/overlays/player_data_notice.h"

void CMain::StoreReadFlags() {
    if (!MainScript || FieldText(g_gameState.CurrentScriptName).empty()) return;
    if (!g_readMarks.Store(*MainScript)) TellPlayerData(PlayerDataNotice::ReadMarksNotWritten);
}
