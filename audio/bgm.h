#pragma once
#include <cstdint>

#include "audio/wave_stream.h"
#include "scene/object.h"

// The music object: its stream plays the current piece.
//
// Stand-in until the music objects replace it: nothing creates one yet.
class CBGM : public CObject {
public:
    CWaveStream stream;

    // Fades the volume to `percent` over `time`.
    void FadeVolume(int32_t percent, int32_t time) { (void)percent, (void)time; }
    // Fades to silence over `time` (script time units), then ends itself.
    void FadeOut(int32_t time) {
        (void)time;
        Kill();
    }
    int32_t GetPositionMs() const { return 0; }
};
