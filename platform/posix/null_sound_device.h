#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/sound_device.h"

namespace platform {

// An output with no speaker: a thread mixes into nothing as fast as the
// wall clock goes, so cursors, ends and notifications behave as with real
// sound. Machines without audio hardware play the game through it.
class NullSoundDevice final : public SoundDevice {
public:
    NullSoundDevice() = default;
    ~NullSoundDevice() override;
    NullSoundDevice(const NullSoundDevice&) = delete;
    NullSoundDevice& operator=(const NullSoundDevice&) = delete;

    std::shared_ptr<SoundMixer> Open(uint32_t rate) override;
    void Close() override;

private:
    void Run(std::shared_ptr<SoundMixer> mixer);

    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace platform
