#pragma once
#include <cstdint>

namespace platform {

// A rectangle in pixels: left and top inclusive, right and bottom exclusive,
// the way the engine holds every rectangle.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
