// The rewind history: snapshots of the play kept in memory for the back
// step and the backlog jump, and the replay that brings a jump from its
// snapshot to the chosen message.
#include "script/rewind_history.h"

#include <algorithm>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/replay_log.h"
#include "script/script.h"
#include "script/wait_state.h"

namespace {

void PointAtNewestLog() {
    g_pNewestReplayLog = RewindSnapshots.empty() ? nullptr : &RewindSnapshots.back().replayLog;
}

void DropNewestSnapshot() {
    RewindSnapshots.pop_back();
    PointAtNewestLog();
}

// What every way back starts with, as a load from a file does: the play
// reset, nothing in the backlog, no pixel copies.
void ResetForRestore(CMain& m) {
    StartLoadingThread();
    m.Reset();
    ClearBacklog();
    for (std::vector<Pixel32>& copy : ObjectImageCopies) copy.clear();
}

// The newest snapshot becomes the live play. Its backlog is taken as it
// was: adding the entries one by one would lose their jump targets when the
// restored block has the cancel label armed.
void TakeNewestSnapshot() {
    const Snapshot& s = RewindSnapshots.back();
    g_gameState = *s.state;
    BacklogList = s.backlog;
    ObjectImageCopies = s.imageCopies;
}

// The snapshot is reached again by the script itself, which takes it anew:
// it leaves the history, and so does the backlog line of the choice that
// took it.
void ConsumeNewestSnapshot() {
    DropNewestSnapshot();
    const GameState& gs = g_gameState;
    if (!BacklogList.empty() && BacklogList.back().snapshotId == gs.SnapshotId &&
        BacklogList.back().commandCounter == gs.CommandCounter) {
        BacklogList.pop_back();
    }
}

// Runs the main script from the restored snapshot without showing anything,
// handing it the values it received the first time, until it has run the
// command of the target count, waits or ends. True when it stopped at the
// target.
bool ReplayTo(CMain& m, int32_t targetCount) {
    GameState& gs = g_gameState;
    m.ReplayIndex = 0;
    QuickSkipActive = 1;
    ReplayingValues = 1;
    m.SetWait(WaitState::Run);
    int32_t budget = kScriptStepBudget;
    while (m.MainScript && m.Wait == WaitState::Run && QuickSkipActive && gs.CommandCounter != targetCount) {
        const CScript::RunResult r = m.MainScript->RunUntilCommand(budget);
        if (r == CScript::RunResult::End) m.SetWait(WaitState::Idle);
        if (g_pObjectManager) {
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
        if (r == CScript::RunResult::OutOfSteps) break;
    }
    return gs.CommandCounter == targetCount;
}

}  // namespace

size_t RewindDepthKept() {
    const int32_t depth = g_userSettings.RewindDepth;
    if (depth <= 0) return kDefaultRewindDepth;
    return static_cast<size_t>(std::min(depth, kMaxRewindDepth));
}

void PushHistory(const GameState* state, const std::deque<BacklogEntry>& backlog,
                 const std::array<std::vector<Pixel32>, kScriptObjectCount>& imageCopies) {
    if (!state) return;
    if (state == &g_gameState) {
        GameState& gs = g_gameState;
        ++gs.SnapshotId;
        gs.CommandCounter = 1;
        if (g_pMain) {
            gs.SavedWaitState = static_cast<int32_t>(g_pMain->Wait);
            if (const CScript* script = g_pMain->MainScript) {
                gs.CurrentBlock = script->CurrentBlock();
                script->SaveRegisters(gs.ScriptPosition);
            }
        }
    }
    Snapshot& s = RewindSnapshots.emplace_back();
    s.state = std::make_unique<GameState>(*state);
    s.backlog = backlog;
    s.imageCopies = imageCopies;
    while (RewindSnapshots.size() > RewindDepthKept()) RewindSnapshots.pop_front();
    PointAtNewestLog();
}

void ReplaceHistory(std::deque<Snapshot> snapshots) {
    while (snapshots.size() > RewindDepthKept()) snapshots.pop_front();
    RewindSnapshots = std::move(snapshots);
    PointAtNewestLog();
}

void ClearHistory() {
    RewindSnapshots.clear();
    PointAtNewestLog();
}

bool HasRewindSnapshot(int32_t snapshotId) {
    return std::any_of(RewindSnapshots.begin(), RewindSnapshots.end(),
                       [snapshotId](const Snapshot& s) { return s.state->SnapshotId == snapshotId; });
}

void CMain::RecordHistory(const GameState* state) { PushHistory(state, BacklogList, ObjectImageCopies); }

bool RestoreNewestSnapshot() {
    if (RewindSnapshots.empty() || !g_pMain) return false;
    CMain& m = *g_pMain;
    ResetForRestore(m);
    TakeNewestSnapshot();
    GameState& gs = g_gameState;
    if (gs.SavedWaitState != static_cast<int32_t>(WaitState::Run)) {
        ConsumeNewestSnapshot();
        --gs.SnapshotId;
    }
    m.RebuildScene(0);
    return true;
}

void CMain::RewindToSnapshot() {
    const auto target = BacklogJumpTarget;
    // Nothing to go back to: the play goes on untouched rather than being
    // reset onto some other snapshot.
    if (!HasRewindSnapshot(target.snapshotId)) return;
    ResetForRestore(*this);
    while (RewindSnapshots.back().state->SnapshotId != target.snapshotId) DropNewestSnapshot();
    TakeNewestSnapshot();

    GameState& gs = g_gameState;
    if (MainScript && LoadScriptFile(FieldText(gs.CurrentScriptName), gs.CurrentBank)) {
        if (gs.CurrentBlock >= 0) MainScript->GotoBlock(gs.CurrentBlock);
        MainScript->RestoreRegisters(gs.ScriptPosition);
        MainScript->SkipToNextCommand();
    }

    if (target.commandCounter != gs.CommandCounter) {
        if (ReplayTo(*this, target.commandCounter)) {
            if (!FieldText(gs.MessageText).empty()) {
                gs.SavedWaitState = static_cast<int32_t>(WaitState::Click);
            } else {
                gs.SavedWaitState = static_cast<int32_t>(WaitState::Effect);
                EffectWait = static_cast<int32_t>(EffectWaitKind::Transition);
            }
        } else {
            gs.SavedWaitState = static_cast<int32_t>(Wait);
        }
        QuickSkipActive = 0;
        ReplayingValues = 0;
        // Values read from here on are new ones, recorded after those the
        // replay used.
        std::vector<int32_t>& log = RewindSnapshots.back().replayLog;
        log.resize(std::min(log.size(), static_cast<size_t>(std::max(ReplayIndex, 0))));
    } else {
        ConsumeNewestSnapshot();
        if (gs.SavedWaitState != static_cast<int32_t>(WaitState::Run)) --gs.SnapshotId;
    }

    if (MainScript) MainScript->SaveRegisters(gs.ScriptPosition);
    CurrentSaveNumber = -96;
}
