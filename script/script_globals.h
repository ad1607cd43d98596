#pragma once

// The script engine's mutable globals and their owner, script/: the game
// state (g_gameState), the quick skip's flag (script/wait_state.h), the call
// objects' handles and frame budget (script/call_object.h), the current
// script's choice records, the data table slots, the pixel copies of the
// script objects, the pending flow, the read marks, the rewind history and
// its replay log (script/replay_log.h, script/rewind_history.h).

// Every one of them back at its value when the program starts: a zeroed game
// state (not the cleared one of a new game, ClearGameState), no quick skip
// or replay, no call object, choice record, table, pixel copy, read mark or
// snapshot. For a world with no live object (tests between their plays); a
// new game (CMain::Reset) clears only the game state, and the script's reset
// command also the backlog and the history.
void ResetScriptGlobals();
