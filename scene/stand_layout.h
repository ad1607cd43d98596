#pragma once
#include <cstdint>

// Where a standing character starts (or ends) a slide, relative to its
// target: kinds 1 to 8 go left, right, up, down and the four diagonals; any
// other kind does not slide.
struct StandSlide {
    bool slides = false;
    int32_t dx = 0, dy = 0;
};
StandSlide StandSlideOffset(int32_t slideKind, int32_t screenWidth, int32_t screenHeight);

// Deeper characters draw first; at equal depth the higher position index
// draws above. Depths below 1 count as 0.
int32_t StandPriority(int32_t viewDepth, int32_t positionIndex);
