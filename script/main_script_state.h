#pragma once
#include <cstdint>

class CScript;

// Where the backlog's jump goes: the chosen record's snapshot and command
// counter, for the rewind history.
struct BacklogJumpTarget {
    int32_t snapshotId = -1;
    int32_t commandCounter = 0;
};

// The scripts the main game object owns and what the script engine keeps
// of the play beside the game state: CMain derives from this, so they are
// CMain::MainScript and so on.
struct MainScriptState {
    // The main script and the scripts run when the player hides and shows
    // the windows (null when their files are missing). Start-up makes them,
    // shutdown deletes them.
    CScript* MainScript = nullptr;
    CScript* HideHookScript = nullptr;
    CScript* ShowHookScript = nullptr;
    // The next value a rewind's replay reads from the replay log.
    int32_t ReplayIndex = 0;
    // An auto-save is due at the next click wait.
    uint8_t AutoSaveRequest = 0;
    // Where the backlog's jump goes; the backlog's entry writes it.
    ::BacklogJumpTarget BacklogJumpTarget;
};
