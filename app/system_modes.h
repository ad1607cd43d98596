#pragma once

// Helpers of the system-mode machine that start-up, shutdown and the hot
// keys use.

// Pauses the music's stream when music plays.
void PauseBGM();

// Empties the rewind history and the per-object history lists.
void ClearHistoryRings();
