#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

// One record of the backlog: a message or a choice the player can read
// again, with the place the story can jump back to. The save files and the
// rewind snapshots store it as it stands, little-endian.
struct BacklogEntry {
    int32_t character = -1;       // -1 none (choices)
    int32_t picture = -1;         // -1 none
    int32_t snapshotId = -1;      // -1: cannot be jumped to
    int32_t commandCounter = 0;
    char text[1024] = {};         // Shift-JIS with mark-up, NUL-terminated
};
static_assert(sizeof(BacklogEntry) == 1040);
static_assert(offsetof(BacklogEntry, snapshotId) == 8);
static_assert(offsetof(BacklogEntry, text) == 16);

// Oldest first; at most the player's BacklogMaxLines records.
inline std::deque<BacklogEntry> BacklogList;

// Appends a record unless the text is empty (a record made while the cancel
// label is armed cannot be jumped to), then drops the oldest records beyond
// the player's limit. A text longer than the field is cut there.
void AddBacklogEntry(std::string_view text, int32_t character, int32_t picture, int32_t snapshotId,
                     int32_t commandCounter);
// Appends to the newest record's text, cut at the field's end; nothing while
// the list is empty.
void AppendToNewestBacklogEntry(std::string_view text);
// The newest record becomes the place to jump back to (unless the cancel
// label is armed); nothing while the list is empty.
void MarkNewestBacklogEntry(int32_t snapshotId, int32_t commandCounter);
void ClearBacklog();
