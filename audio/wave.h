#pragma once
#include <cstdint>

#include "core/base.h"

// A sound loaded whole into a sound buffer.
//
// Stand-in until the loaded sounds replace it: it plays nothing. Its members
// stay in the header because the buffer objects below this folder hold
// sounds.
class CWave : public CBase {
public:
    CWave() = default;
    ~CWave() override = default;
    CWave(const CWave&) = delete;
    CWave& operator=(const CWave&) = delete;

    // Plays the sound once from its start.
    void PlayOnce() {}
    // Stops the sound and remembers the position.
    void Pause() {}
    // 0 to 256, scaled by the master volume; 0 is silence.
    void SetVolume(int32_t volume) { (void)volume; }

    // Stores the master volume (0 to 256) and applies it to every live sound.
    static void SetMasterVolume(int32_t volume) { (void)volume; }
};
