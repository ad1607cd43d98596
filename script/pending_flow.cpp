/*
 * Carries a load, back step, skip, backlog jump or return to the title through steps driven by the
 * system mode. BeginPendingFlow clears the scene and idles the script, RunPendingFlow does the
 * jump, and ShowFlowResult resumes play and reports it. The steps share g_pendingFlow and
 * CurrentSaveNumber, which holds either a save slot or a negative code that picks the result line.
 */
#include "script/pending_flow.h"

#include <string>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "platform/text_encoding.h"
#include "scene/scene_handles.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/rewind_history.h"
#include "script/script.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"

namespace {

// The scene fades over half a second before a flow.
constexpr int32_t kFlowFadeTime = 50;

void SkipToNextCommand(CMain& m) {
    if (m.MainScript) m.MainScript->SkipToNextCommand();
}

// Sets Play itself rather than FlowResult, so a restart shows no result line. With the history
// emptied, RestoreNewestSnapshot finds nothing until a new snapshot is taken.
void ReturnToTitle(CMain& m) {
    StartLoadingThread();
    m.Reset();
    ScreenFilled = 0;
    ClearBacklog();
    ClearHistory();
    const ScriptEntry& title = g_gameDef.ScriptEntries[5];
    m.LoadScriptFile(title.Script, title.Label);
    m.SetWait(WaitState::Run);
    m.Mode = SystemMode::Play;
}

// The text of the result line for the code the flow left, empty for none.
std::string ResultLine(CMain& m) {
    const int32_t n = m.CurrentSaveNumber;
    switch (n) {
        case -100: return platform::Utf8ToCp932("次の選択肢まで進みました");
        case -99: return platform::Utf8ToCp932("未読文で停止しました");
        case -98: return m.ResultText;
        case -97: {
            GameState& gs = g_gameState;
            if (FieldText(gs.SavePointTitle).empty()) return platform::Utf8ToCp932("前の選択肢に戻りました");
            std::string title(FieldText(gs.SavePointTitle));
            // The text is copied before the field is emptied, and emptied so that this state does
            // not report the same title twice.
            gs.SavePointTitle[0] = '\0';
            return title;
        }
        case -96: return platform::Utf8ToCp932("クイックジャンプしました");
        default: break;
    }
    // Saves count from 1 for the player, the auto-saves from 1 in their ring.
    if (n >= 0 && n <= 98) return std::to_string(n + 1) + platform::Utf8ToCp932("番をロードしました");
    // 99 reads as AUTO 1 and 118 as AUTO 20.
    if (n >= 99 && n <= 118) return "AUTO " + std::to_string(n - 98) + platform::Utf8ToCp932("番をロードしました");
    return {};
}

}  // namespace

void BeginPendingFlow(CMain& m, PendingFlow flow) {
    GameState& gs = g_gameState;
    if (flow == PendingFlow::NextChoice && gs.SavePointRequest != 0) {
        // Passing the live state makes PushHistory stamp a new snapshot id, the wait and the
        // script position into it. This must precede the Idle wait set below, or the snapshot
        // would hold that wait instead.
        m.RecordHistory(&gs);
        gs.SavePointRequest = 0;
    }
    if (flow == PendingFlow::BacklogJump || flow == PendingFlow::Restart) m.CloseSystemMenu();
    m.ClearScene(kFlowFadeTime, flow == PendingFlow::NextChoice ? 0 : 1);
    // The back step gets its result code here, the next-choice skip and the backlog jump while
    // they run. A slot load needs its slot number in place beforehand.
    if (flow == PendingFlow::RewindNewest) m.CurrentSaveNumber = -97;
    g_pendingFlow = flow;
    m.SetWait(WaitState::Idle);
    m.Mode = SystemMode::FlowPending;
}

void RunPendingFlow(CMain& m) {
    switch (g_pendingFlow) {
        case PendingFlow::LoadSlot:
        case PendingFlow::RewindNewest: {
            const bool loaded = g_pendingFlow == PendingFlow::LoadSlot ? m.LoadSave(m.CurrentSaveNumber, false)
                                                                        : RestoreNewestSnapshot();
            // A load that did not happen leaves the script where it was: its
            // next command is the play's own, not one to pass over.
            if (loaded) {
                SkipToNextCommand(m);
                m.Mode = SystemMode::FlowResult;
            } else {
                // BeginPendingFlow left the script idle, so it must be set running again. Going
                // straight to Play skips the result line, which would report a load.
                m.SetWait(WaitState::Run);
                m.Mode = SystemMode::Play;
            }
            break;
        }
        case PendingFlow::Restart: ReturnToTitle(m); break;
        case PendingFlow::NextChoice:
            m.CurrentSaveNumber = -100;
            m.QuickSkip();
            m.RebuildScene(1);
            m.Mode = SystemMode::FlowResult;
            break;
        case PendingFlow::BacklogJump:
            m.RewindToSnapshot();
            // The replay inside RewindToSnapshot shows nothing, so the scene is built afterwards
            // from the state it reached.
            m.RebuildScene(1);
            m.Mode = SystemMode::FlowResult;
            break;
    }
    // The flow may have changed the game-definition set.
    g_systemSprite.reset();
    m.LoadSystemSprite();
}

void ShowFlowResult(CMain& m) {
    m.Mode = SystemMode::Play;
    const std::string line = ResultLine(m);
    if (!line.empty()) ShowInfoMessage(line, 0, 0);
}
