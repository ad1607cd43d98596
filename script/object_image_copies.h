#pragma once
#include <array>
#include <vector>

#include "graphics/pixel32.h"
#include "script/game_state.h"

// The pixels that the copy and screen-snapshot object commands took, one
// vector per script object number, row by row. They lie outside the game
// state but are saved with it and kept in every rewind snapshot.
inline std::array<std::vector<Pixel32>, kScriptObjectCount> ObjectImageCopies;
