#pragma once
#include "sysui/system_mode.h"

class CMain;

// The jumps and loads of the player's system run as a pending flow: the
// approved action tears the scene down and sets the flow, and the mode
// machine runs it once the fade and the message window are gone, then shows
// its result line.

// What the pending-flow mode runs next.
inline PendingFlow g_pendingFlow = PendingFlow::LoadSlot;

// Starts the flow: a requested save point is taken first for the jump to
// the next choice (whose skip goes on from the records, so they stay); the
// other flows free the records of what they remove. The script idles and
// the mode waits for the flow.
void BeginPendingFlow(CMain& m, PendingFlow flow);
// Runs g_pendingFlow: a load from a file, the return to the title, the back
// step, the skip to the next choice or the backlog jump.
void RunPendingFlow(CMain& m);
// Play again, with the line that tells the player what the flow did.
void ShowFlowResult(CMain& m);
