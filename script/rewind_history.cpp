#include "script/rewind_history.h"

#include "app/main.h"

// Stand-ins until the rewind history replaces them.
void PushHistory(const GameState*, const std::deque<BacklogEntry>&,
                 const std::array<std::vector<Pixel32>, kScriptObjectCount>&) {}
void ClearHistory() { RewindSnapshots.clear(); }
void CMain::RecordHistory(const GameState*) {}
void CMain::RewindToSnapshot() {}
