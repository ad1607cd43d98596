#pragma once
#include <cstdint>

// A rectangle of pixels: left and top inclusive, right and bottom exclusive.
// One whose right is not greater than its left (or bottom than top) is empty.
// Widths are computed by the users in 64 bits, since the edges may be any
// 32-bit values.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};
