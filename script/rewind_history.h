#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "graphics/pixel32.h"
#include "script/game_state.h"
#include "text/backlog.h"

// One point the player can go back to: the whole game state as it was, the
// backlog of that moment, the values the script received since, and the
// script objects' pixel copies.
struct Snapshot {
    std::unique_ptr<GameState> state;
    std::deque<BacklogEntry> backlog;
    std::vector<int32_t> replayLog;
    std::array<std::vector<Pixel32>, kScriptObjectCount> imageCopies;
};

// The snapshots held in memory, oldest first; at most the player's
// RewindDepth of them. Change it only through the functions below, which
// keep g_pNewestReplayLog on the newest snapshot's log.
inline std::deque<Snapshot> RewindSnapshots;

// Appends a snapshot of the state with that backlog and those pixel copies
// and drops the oldest beyond the player's depth. Given the live block, the
// block first takes the next snapshot id and the main script's position.
void PushHistory(const GameState* state, const std::deque<BacklogEntry>& backlog,
                 const std::array<std::vector<Pixel32>, kScriptObjectCount>& imageCopies);
// Empties the history.
void ClearHistory();
// The history becomes these snapshots, oldest first (a loaded save's), the
// newest RewindDepthKept of them.
void ReplaceHistory(std::deque<Snapshot> snapshots);

// How many snapshots the history keeps: the player's RewindDepth, the usual
// 3 when the settings hold none, and never more than the bound. Each
// snapshot costs the whole block and every pixel copy, so a settings file
// must not make the history grow with the play.
inline constexpr int32_t kDefaultRewindDepth = 3;
inline constexpr int32_t kMaxRewindDepth = 100;
size_t RewindDepthKept();
// Whether a held snapshot carries that snapshot id.
bool HasRewindSnapshot(int32_t snapshotId);

// The back step: the play as it was at the newest snapshot, its backlog and
// pixel copies, with the script reloaded and the scene rebuilt. A snapshot
// taken while the script was waiting is used up, so that reaching the same
// point again takes it anew under the same id. False, and nothing changed,
// when the history is empty. The caller then passes the main script's next
// command.
bool RestoreNewestSnapshot();
