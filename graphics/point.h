#pragma once
#include <array>
#include <cstdint>

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point&) const = default;
};

// Where the source rectangle's top-left, top-right, bottom-right and
// bottom-left corners land, in this order.
using Quad = std::array<Point, 4>;
