#pragma once
#include <memory>

#include "core/base.h"

namespace platform {
class SoundDevice;
class SoundMixer;
}  // namespace platform

// The sound device: the mixer output opened at start-up, at 44,100 Hz
// 16-bit stereo, or 22,050 Hz when the output refuses that.
class CDSound : public CBase {
public:
    CDSound() = default;
    ~CDSound() override;
    CDSound(const CDSound&) = delete;
    CDSound& operator=(const CDSound&) = delete;

    // False when no output can be opened.
    bool Create();
    void Release();

private:
    platform::SoundDevice* device_ = nullptr;
    std::shared_ptr<platform::SoundMixer> mixer_;
};

inline CDSound* g_pSound = nullptr;

// The mixer that CDSound::Create publishes for the waves; null without a
// device, and every wave tests it.
inline platform::SoundMixer* g_pDirectSound = nullptr;
