#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/pixel32.h"
#include "script/game_state.h"

// The pixels that the copy and screen-snapshot object commands took, one
// vector per script object number, row by row.
using ImageCopyArray = std::array<std::vector<Pixel32>, kScriptObjectCount>;

// The live pixel copies. They lie outside the game state but are saved with
// it and kept in every rewind snapshot.
inline ImageCopyArray ObjectImageCopies;

// A save holds the live copies and every snapshot's, and its reader takes
// no more pixels than this many of the game's screens for all of them
// together. The copy commands keep the live copies within it, and a save
// keeps only the newest snapshots that fit beside them.
inline constexpr int64_t kImageCopyScreens = 32;

// The pixels of kImageCopyScreens screens of the game, a screen counting as
// at least 640 x 480.
int64_t ImageCopyPixelBudget();
// The pixels the copies hold.
int64_t ImageCopyPixels(const ImageCopyArray& copies);
