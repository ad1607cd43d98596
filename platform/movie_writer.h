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
    // Fills frame `index`: width x height pixels 0xAARRGGBB, row by row.
    std::function<void(int32_t index, uint32_t* pixels)> paint;
};

// Writes an MPEG program stream (MPEG-1 video, MPEG-1 layer II sound) to an
// engine path; false with `error` saying why.
bool WriteMovie(const std::string& enginePath, const MovieRecipe& recipe, std::string& error);

}  // namespace platform
