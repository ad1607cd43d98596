#include "app/main.h"
#include "app/system_modes.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "script/game_state.h"
#include "script/script.h"

// Stand-in until the system-mode machine replaces it: with no menus,
// confirmations or jumps yet, there is nothing to advance.
void CMain::UpdateMode() {}

bool CMain::IsLineRead() const {
    if (g_gameState.AllLinesRead) return true;
    if (!MainScript) return true;
    const int32_t block = MainScript->CurrentBlock();
    if (block < 0) return true;
    const std::vector<uint8_t>& marks = MainScript->ReadMarks();
    return static_cast<size_t>(block) < marks.size() && marks[static_cast<size_t>(block)] != 0;
}

void PauseBGM() {
    if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->stream.Pause();
}

// Stand-in until the rewind history replaces it: no snapshot is taken yet.
void ClearHistoryRings() {}
