#pragma once
#include <cstdint>

// Pictures are outside input: a header may claim any size, and a PNG or JPEG
// of a few bytes can ask for gigabytes of pixels. Decoders refuse pictures
// beyond these bounds instead of trying to allocate them. They are far above
// anything a game shows (a split surface of 8192 x 8192 is 256 MB).
constexpr int32_t kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t{8192} * 8192;

// True when width x height is a picture the engine may hold.
constexpr bool IsImageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}
