#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// A movie to be made from generated content: pictures of width x height at
// `framesPerSecond` (a rate MPEG-1 knows: 24, 25 or 30), and, when
// `toneHz` is not 0, a sine tone of that pitch in stereo at `sampleRate`
// that swells in and dies away over its first and last 20 ms.
struct MovieRecipe {
    int32_t width = 160;
    int32_t height = 120;
    int32_t framesPerSecond = 25;
    int32_t frames = 25;
    int32_t toneHz = 440;
    int32_t sampleRate = 44100;
    // The container, by FFmpeg's muxer name ("mpeg": a program stream).
    std::string container = "mpeg";
    // When not 0, the pictures are stamped this many microseconds apart
    // instead of 1 / framesPerSecond, as closely as the container's clock
    // keeps it (a transport stream's ticks are 1/90,000 s, AVI's no finer
    // than 1/600 s).
    int32_t pictureSpacingUs = 0;
    // Fills frame `index`: width x height pixels 0xAARRGGBB, row by row.
    std::function<void(int32_t index, uint32_t* pixels)> paint;
};

// Writes MPEG-1 video and MPEG-1 layer II sound, in a program stream unless
// the recipe names another container, to an engine path; false with `error`
// saying why.
bool WriteMovie(const std::string& enginePath, const MovieRecipe& recipe, std::string& error);

}  // namespace platform
