/*
 * Finds the parameter row of a text kind and turns a fade-speed setting into frames.
 */
#include "text/text_kind.h"

#include <algorithm>

const TextKindParams& FindTextKindParams(int32_t kind) {
    for (const TextKindParams& row : kTextKindParams) {
        if (row.kind == kind) return row;
    }
    return kTextKindParams[0];
}

// Setting 0 gives 12 frames and 16 gives 6; 30 works out at 0 and is raised to 1.
int32_t TextFadeFrames(int32_t setting) { return std::max(1, (32 - setting) * 6 / 16); }
