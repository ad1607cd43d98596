#pragma once
#include <string_view>

#include "audio/wave.h"

// A sound streamed from its entry while it plays; a stored archive entry is
// read in place.
//
// Stand-in until the streamed sounds replace it: it loads nothing.
class CWaveStream : public CWave {
public:
    // Opens the named entry for streaming. False when it cannot be opened.
    bool Load(std::string_view name) {
        (void)name;
        return false;
    }
    // Plays a paused stream again from where it stopped.
    void Resume() {}
};
