/*
 * Returns the script engine's global state to its starting values by resetting each global in
 * turn.
 */
#include "script/script_globals.h"

#include <vector>

#include "script/call_object.h"
#include "script/choice_history.h"
#include "script/data_table.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "script/pending_flow.h"
#include "script/read_mark_store.h"
#include "script/replay_log.h"
#include "script/rewind_history.h"
#include "script/wait_state.h"

void ResetScriptGlobals() {
    // Static, so that the zeroed state is made once and takes no room on the stack; each call only
    // copies it.
    static const GameState start{};
    g_gameState = start;
    QuickSkipActive = 0;
    ReplayingValues = 0;
    for (CObjectHandle& h : CallObjectHandles) h.Reset();
    CCallObject::StartFrame();
    CurrentChoiceRecords.clear();
    for (auto& slot : DataTableSlots) slot.reset();
    for (std::vector<Pixel32>& copy : ObjectImageCopies) copy = {};
    g_pendingFlow = PendingFlow::LoadSlot;
    g_readMarks = ReadMarkStore{};
    ClearHistory();
}
