/*
 * Keeps the player's message history in BacklogList. New records go in at the back and the oldest
 * leave from the front, while appending and marking change just the newest one. CancelLabelActive
 * in g_gameState decides whether a record receives a place to jump back to.
 */
#include "text/backlog.h"

#include <algorithm>

#include "core/user_settings.h"
#include "script/field_text.h"
#include "script/game_state.h"

namespace {

// The player's limit; a settings file without one keeps the usual 200, and
// a damaged one at least a single record.
size_t Capacity() {
    // Zero and negative values both give 200. The result is never 0, which would make
    // AddBacklogEntry drop the record it has just added.
    const int32_t lines = g_userSettings.BacklogMaxLines;
    return lines > 0 ? static_cast<size_t>(lines) : 200;
}

}  // namespace

void AddBacklogEntry(std::string_view text, int32_t character, int32_t picture, int32_t snapshotId,
                     int32_t commandCounter) {
    if (text.empty()) return;
    BacklogEntry& e = BacklogList.emplace_back();
    e.character = character;
    e.picture = picture;
    e.snapshotId = g_gameState.CancelLabelActive != 0 ? -1 : snapshotId;
    e.commandCounter = commandCounter;
    SetFieldText(e.text, text);
    while (BacklogList.size() > Capacity()) BacklogList.pop_front();
}

void AppendToNewestBacklogEntry(std::string_view text) {
    if (BacklogList.empty()) return;
    BacklogEntry& e = BacklogList.back();
    std::string joined(FieldText(e.text));
    joined.append(text);
    SetFieldText(e.text, joined);
}

void MarkNewestBacklogEntry(int32_t snapshotId, int32_t commandCounter) {
    if (BacklogList.empty() || g_gameState.CancelLabelActive != 0) return;
    BacklogList.back().snapshotId = snapshotId;
    BacklogList.back().commandCounter = commandCounter;
}

void ClearBacklog() { BacklogList.clear(); }
