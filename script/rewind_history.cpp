#include "script/rewind_history.h"

// Stand-in until the rewind history replaces it.
void RecordHistory(CMain&, const GameState*) {}

// Stand-in until the rewind history replaces it.
void RewindToSnapshot(CMain&) {}
