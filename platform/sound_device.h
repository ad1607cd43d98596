#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class SoundMixer;

// The sound output: 16-bit stereo at a chosen rate, fed by a SoundMixer
// whose buffers the engine creates. The output moves the buffers' play
// cursors: an audio callback as the hardware asks for samples, a null
// output by the wall clock, the manual output of tests (and of the stepped
// clock) only when told to.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Starts the output at `rate` samples per second and returns the mixer
    // that feeds it; null when this device cannot play at that rate. Opening
    // again closes the previous output first.
    virtual std::shared_ptr<SoundMixer> Open(uint32_t rate) = 0;
    // Stops feeding the mixer; its buffers stay valid and silent.
    virtual void Close() = 0;
};

// Until a system output is installed this is a null output that moves the
// cursors in real time and plays nothing. Passing nullptr restores it.
SoundDevice& GetSoundDevice();
void SetSoundDevice(SoundDevice* device);

}  // namespace platform
