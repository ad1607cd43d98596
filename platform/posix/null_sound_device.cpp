#include "platform/posix/null_sound_device.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/sound_mixer.h"

namespace platform {
namespace {

// Wake-ups are as far apart as an audio callback's period usually is.
constexpr auto kPeriod = std::chrono::milliseconds(10);

NullSoundDevice g_nullSoundDevice;
SoundDevice* g_soundDevice = &g_nullSoundDevice;

}  // namespace

SoundDevice& GetSoundDevice() { return *g_soundDevice; }

void SetSoundDevice(SoundDevice* device) { g_soundDevice = device ? device : &g_nullSoundDevice; }

NullSoundDevice::~NullSoundDevice() { Close(); }

std::shared_ptr<SoundMixer> NullSoundDevice::Open(uint32_t rate) {
    Close();
    auto mixer = std::make_shared<SoundMixer>(rate);
    stop_ = false;
    thread_ = std::thread(&NullSoundDevice::Run, this, mixer);
    return mixer;
}

void NullSoundDevice::Close() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
}

void NullSoundDevice::Run(std::shared_ptr<SoundMixer> mixer) {
    using Clock = std::chrono::steady_clock;
    const uint64_t rate = mixer->OutputRate();
    const Clock::time_point start = Clock::now();
    uint64_t mixed = 0;
    std::vector<int16_t> scratch;
    while (!stop_) {
        std::this_thread::sleep_for(kPeriod);
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        const uint64_t due = static_cast<uint64_t>(elapsed.count()) * rate / 1000000;
        // After a long stall (a suspended machine) the cursors jump at most a
        // second instead of mixing the whole gap.
        if (due - mixed > rate) mixed = due - rate;
        const uint32_t frames = static_cast<uint32_t>(due - mixed);
        scratch.resize(size_t{frames} * 2);
        mixer->Mix(scratch.data(), frames);
        mixed = due;
    }
}

}  // namespace platform
