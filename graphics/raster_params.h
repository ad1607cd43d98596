#pragma once
#include <cstdint>

// The ten values of the raster blits, passed unchanged by sprite sets, action
// objects and the screen raster effects.
struct RasterParams {
    int32_t shiftPhase = 0;      // 65,536ths of a turn
    int32_t shiftAmplitude = 0;  // pixels
    int32_t shiftFrequency = 0;  // the shift wave advances 8 x this per line
    int32_t stretchMargin = 0;   // every line widened by this on each side
    int32_t pickPhase = 0;
    int32_t pickAmplitude = 0;  // lines; also how far the drawn range extends
    int32_t pickFrequency = 0;
    int32_t jitterAmplitude = 0;  // 0 or less: no jitter
    int32_t jitterPercent = 0;    // compared with a random number 0..99
    int32_t slant = 0;            // 1/256 of the line length per picture length
};

// The jitter generator of every raster blit: 1 at program start and never
// reseeded, so the jitter pattern depends on everything drawn with jitter so
// far. Only the main thread draws raster blits.
extern uint32_t g_rasterJitterState;
