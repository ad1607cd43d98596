#pragma once

class CMain;
struct GameState;

// The in-memory history of play snapshots that the back step and the
// backlog jump return to.

// Pushes a snapshot of the state with the current backlog.
void RecordHistory(CMain& main, const GameState* state);

// Drops snapshots until the backlog jump's target is the newest, restores it
// with its backlog and rebuilds the scene.
void RewindToSnapshot(CMain& main);
