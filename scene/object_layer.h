#pragma once
#include <cstdint>

// The single layer value of every scene object; masks combine them. Update
// passes skip the layers of a mask, drawing passes select them.
struct ObjectLayer {
    static constexpr int32_t Transition = 1, Scene = 2, NoCapture = 4, Overlay = 8, Message = 16, System = 32,
                             Sound = 64, Reserved = 128;
};
