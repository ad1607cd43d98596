#include "app/main.h"

// Stand-in until the rewind history replaces it.
void CMain::RecordHistory(const GameState*) {}

// Stand-in until the rewind history replaces it.
void CMain::RewindToSnapshot() {}
