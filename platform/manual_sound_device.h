#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

namespace platform {

// An output that moves only when told to: Advance mixes that many frames at
// once, so a test (or a run on a stepped clock, one call per frame) decides
// exactly where every cursor is. What was mixed is kept while capturing.
// The deterministic mode of the program plays on one, a frame at a time.
class ManualSoundDevice final : public SoundDevice {
public:
    std::shared_ptr<SoundMixer> Open(uint32_t rate) override {
        ++opens;
        if (refuseRate != 0 && rate == refuseRate) return nullptr;
        mixer_ = std::make_shared<SoundMixer>(rate);
        carry_ = 0;
        return mixer_;
    }
    void Close() override { mixer_.reset(); }

    // Mixes `frames` output frames; appended to `captured` while capturing.
    void Advance(uint32_t frames) {
        if (!mixer_) return;
        std::vector<int16_t> out(size_t{frames} * 2);
        mixer_->Mix(out.data(), frames);
        if (capturing) captured.insert(captured.end(), out.begin(), out.end());
    }
    // Mixes `ms` milliseconds, carrying the part of a frame that does not
    // divide evenly to the next call, so 16, 17, 17 ms steps add up exactly.
    void AdvanceMilliseconds(uint32_t ms) {
        if (!mixer_) return;
        const uint64_t total = carry_ + uint64_t{ms} * mixer_->OutputRate();
        carry_ = total % 1000;
        Advance(static_cast<uint32_t>(total / 1000));
    }

    SoundMixer* Mixer() const { return mixer_.get(); }

    // A rate that Open refuses (0: none), as a device that cannot play it.
    uint32_t refuseRate = 0;
    int opens = 0;
    bool capturing = false;
    std::vector<int16_t> captured;  // interleaved left/right

private:
    std::shared_ptr<SoundMixer> mixer_;
    uint64_t carry_ = 0;
};

}  // namespace platform
