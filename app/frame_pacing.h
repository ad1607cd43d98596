#pragma once
#include <cstdint>

// The frame periods and counters of the main loop. Three logic frames take
// 16 + 17 + 17 = 50 ms, so logic runs at 60 frames per second on average
// whatever the drawing rate; the fast-forward key sets both periods to 0
// while it is held.
struct FramePacing {
    // A draw is considered only once this many logic frames ran since the
    // last one.
    int32_t minUpdatesPerDraw = 0;
    // While behind, at most this many logic frames run in a row undrawn.
    int32_t maxUpdatesPerDraw = 0;
    int32_t shortPeriodMs = 0;  // phase 0
    int32_t longPeriodMs = 0;   // phases 1 and 2
    // The period of the current iteration; also how long the idle states
    // sleep.
    int32_t currentPeriodMs = 0;
    int32_t phase = 0;  // 0, 1, 2
    int32_t updatesSinceDraw = 1;
    int32_t drawnFrames = 0;
    int32_t logicFrames = 0;

    static constexpr int32_t kShortPeriodMs = 16;
    static constexpr int32_t kLongPeriodMs = 17;
};

inline FramePacing g_framePacing;
