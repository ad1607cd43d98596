#pragma once
#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace platform {

// How a stretched picture is sampled.
enum class StretchFilter { Nearest, Linear };

// Puts frames of the game's size into a window's client area. A frame is
// 32-bit 0xAARRGGBB pixels, `frameHeight` rows of `pitch` pixels each (the
// size given when the presenter was made); alpha is ignored.
//
// Presents may come from two threads (the loading animation presents from
// its own thread while the main thread loads); the implementation serialises
// them, so callers need no lock of their own for presenting.
class Presenter {
public:
    virtual ~Presenter() = default;

    // Clears the whole client area to black, then stretches `source` (clamped
    // to the frame) into `destination` (client pixels). False when nothing
    // could be shown. `changed`, when given, says that only the frame pixels
    // in those rectangles differ from the frame the last present showed: a
    // presenter that still shows that frame, in the same place, may take
    // just them.
    virtual bool Present(const uint32_t* pixels, int32_t pitch, const Rect& source, const Rect& destination,
                         StretchFilter filter, const std::vector<Rect>* changed = nullptr) = 0;

    // The client area as the last present left it, 0xFFRRGGBB, row by row.
    virtual bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) = 0;

    virtual int32_t FrameWidth() const = 0;
    virtual int32_t FrameHeight() const = 0;
};

}  // namespace platform
