#pragma once
#include <cstdint>

class CScript;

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
};
