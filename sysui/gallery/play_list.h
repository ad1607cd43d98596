#pragma once
#include <cstdint>

// The gallery's play list (g_systemUi.PlayList and its cursor): the entries
// the player marked in the list modes, in the order marked, each with its
// number badge. Opening a marked picture shows the pictures of every marked
// entry, a marked scene or event starts a queue of replays, and the music
// mode plays the marked pieces in turn.

// Some entry is that list index.
bool PlayListContains(int32_t index);
// The position of that list index on the list; -1 when it is not on it.
int32_t PlayListPositionOf(int32_t index);
// The list index at a position of the list; -1 outside it.
int32_t PlayListIndexAt(int32_t position);
// Marks the entry (its badge at x and y, y measured down the whole list), or
// unmarks it when it is on the list: the cursor on it steps back first (from
// the first to the last), the entries after it move up one number.
void PlayListToggle(int32_t index, int32_t x, int32_t y);
// The cursor to the next entry, that entry's list index; -1, with the
// cursor at the end, past the last entry or when the list is empty or the
// cursor already at its end.
int32_t PlayListNext();
// Kills every badge and empties the list; the cursor at the end.
void PlayListClear();
// The badges hide at once, or come back fading in.
void PlayListHideAll();
void PlayListShowAll();
