#pragma once
#include <cstdint>

// The gallery's music controls: the sound bar's previous, play, next and
// stop, opening a music entry, and the play list's chain of pieces. A piece
// starts with the music table's number put in the game state's music record
// first, at full volume, replacing the music at once.

// The position of a music table number in BGMListTable: the first entry
// that equals it; -1 when the list is empty or no entry does; 0 for a
// number below 0.
int32_t BGMListIndexOf(int32_t number);
// Starts the piece of that music number.
void GalleryStartBGM(int32_t number);
// With a play list under way, its next (previous) entry, wrapping; without,
// the next (previous) heard piece of the music list from the one playing,
// each entry visited once: nothing when none is heard or the list is empty.
void GalleryNextBGM();
void GalleryPreviousBGM();
// In the music mode with a play list: the list from the entry of the piece
// playing (or its first) and its idle counter at 0. Otherwise the piece of
// the music record from its start, or the next heard one when there is none.
void GalleryPlayBGM(int32_t& idleCounter);
// Kills the music at once; its number stays, so play starts it again.
void GalleryStopBGM();
// One frame of the play list's chain in the music mode: a piece that has
// played through fades out, and 181 frames without music start the next.
void GalleryMusicStep(int32_t& idleCounter);
