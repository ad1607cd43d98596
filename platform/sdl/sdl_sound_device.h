#pragma once
#include <cstdint>
#include <memory>

#include "platform/posix/null_sound_device.h"
#include "platform/sound_device.h"

namespace platform::sdl {

// The SDL audio callback pulls 16-bit stereo from the mixer. A machine where
// SDL opens no audio device plays through the null output instead, so the
// game still runs with its sounds' timing intact.
class SdlSoundDevice final : public SoundDevice {
public:
    SdlSoundDevice() = default;
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    std::shared_ptr<SoundMixer> Open(uint32_t rate) override;
    void Close() override;

private:
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::shared_ptr<SoundMixer> mixer_;
    NullSoundDevice fallback_;
};

}  // namespace platform::sdl
