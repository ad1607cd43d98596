#include "app/main.h"
#include "app/system_modes.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "scene/scene_handles.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/rewind_history.h"
#include "script/script.h"
#include "text/message_handles.h"

// Until the system-mode machine comes, only the pending flows and their
// result line advance: no menu or confirmation opens yet.
void CMain::UpdateMode() {
    switch (Mode) {
        case SystemMode::FlowPending:
            if (!TransitionHandle && !g_messageHandles.window) RunPendingFlow(*this);
            break;
        case SystemMode::FlowResult:
            if (!TransitionHandle) ShowFlowResult(*this);
            break;
        default: break;
    }
}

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

void ClearHistoryRings() { ClearHistory(); }
