#pragma once
#include <cstdint>

// The displacement of this frame's screen shake, worked out by the main game
// object's effect advance and added by the frame composition: ShakeOffset to
// the shaking scene and the overlay layer, WindowShakeOffset to the message
// windows.
struct ShakeDisplacement {
    int32_t x = 0;
    int32_t y = 0;
};

inline ShakeDisplacement ShakeOffset;
inline ShakeDisplacement WindowShakeOffset;
