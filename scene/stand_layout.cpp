/*
 * Pure integer arithmetic for standing characters: the slide offset scales with the screen size,
 * and the draw priority folds depth and position into one number.
 */
#include "scene/stand_layout.h"

#include <algorithm>

StandSlide StandSlideOffset(int32_t slideKind, int32_t screenWidth, int32_t screenHeight) {
    const int32_t near = screenWidth / 16, far = screenWidth / 8, v = screenHeight / 4;
    switch (slideKind) {
        case 1: return {true, -near, 0};
        case 2: return {true, near, 0};
        case 3: return {true, 0, -v};
        case 4: return {true, 0, v};
        case 5: return {true, -far, -v};
        case 6: return {true, far, -v};
        case 7: return {true, -far, v};
        case 8: return {true, far, v};
        default: return {};
    }
}

int32_t StandPriority(int32_t viewDepth, int32_t positionIndex) {
    // Depth 3 at position 2 gives 996 * 100 + 2 + 1002 = 100604; depth outweighs position while
    // indices differ by less than 100.
    const int64_t p = viewDepth >= 1 ? 999 - int64_t{viewDepth} : 999;
    // A depth from a script can be any number; the order must not wrap.
    return static_cast<int32_t>(std::clamp<int64_t>(p * 100 + positionIndex + 1002, INT32_MIN, INT32_MAX));
}
