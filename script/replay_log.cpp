/*
 * Records outside values during play and hands them back in the same order during a replay.
 */
#include "script/replay_log.h"

#include "app/main.h"

int32_t LogReplayValue(int32_t value) {
    std::vector<int32_t>* log = g_pNewestReplayLog;
    if (!ReplayingValues) {
        if (log) log->push_back(value);
        return value;
    }
    if (!log || !g_pMain) return 0;
    const int32_t index = g_pMain->ReplayIndex;
    if (index < 0 || static_cast<size_t>(index) >= log->size()) return 0;
    // RewindToSnapshot later cuts the log to this index, dropping the values not replayed.
    ++g_pMain->ReplayIndex;
    return (*log)[static_cast<size_t>(index)];
}
