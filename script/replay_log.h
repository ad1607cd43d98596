#pragma once
#include <cstdint>
#include <vector>

// Values the main script received from outside the game state (random
// numbers, the clock, flags, queries, choices) are logged with the newest
// rewind snapshot, so that running the same commands again after going back
// hands the script the same values.

// The log of the newest rewind snapshot; null while the history holds none.
// The rewind history points it at its newest snapshot's log.
inline std::vector<int32_t>* g_pNewestReplayLog = nullptr;

// Set while a rewind replays the script: values come from the log instead of
// being recorded.
inline uint8_t ReplayingValues = 0;

// Not replaying: appends the value to the newest log (when there is one) and
// returns it. Replaying: the next logged value, 0 past the end of the log or
// without a snapshot; the caller's own value is dropped.
int32_t LogReplayValue(int32_t value);
