/*
 * Creates sound buffers and sums the playing ones into 16-bit stereo. The list holds plain
 * pointers; the buffers belong to whoever called CreateBuffer or Duplicate, and a buffer's
 * destructor takes it off the list. One lock guards both the list and the buffers' playback state,
 * so buffers come and go only between two calls of Mix.
 */
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/sound_buffer.h"

namespace platform {

// MixInto divides by this rate, so 0 is raised to 1.
SoundMixer::SoundMixer(uint32_t outputRate) : outputRate_(std::max<uint32_t>(outputRate, 1)) {}

SoundMixer::~SoundMixer() = default;

std::unique_ptr<SoundBuffer> SoundMixer::CreateBuffer(const SoundFormat& format, uint32_t bytes) {
    const bool formatOk = (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                          (format.channels == 1 || format.channels == 2) &&
                          format.samplesPerSecond >= kSoundRateMin && format.samplesPerSecond <= kSoundRateMax;
    if (!formatOk || bytes < kSoundBufferBytesMin || bytes > kSoundBufferBytesMax) return nullptr;
    // Silence is 128 for unsigned 8-bit samples.
    const uint8_t silence = format.bitsPerSample == 8 ? 128 : 0;
    auto samples = std::make_shared<std::vector<uint8_t>>(bytes, silence);
    // The buffer keeps the mixer alive through this pointer, so the mixer must itself be owned by
    // a shared_ptr.
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(shared_from_this(), format, std::move(samples)));
    Register(buffer.get());
    return buffer;
}

void SoundMixer::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> guard(lock_);
    accumulator_.assign(size_t{frames} * 2, 0.0f);
    for (SoundBuffer* buffer : buffers_) buffer->MixInto(accumulator_.data(), frames, outputRate_);
    for (size_t i = 0; i < accumulator_.size(); ++i) {
        // Limited once, after the float sum: 30000 plus 10000 gives 32767 instead of wrapping
        // around.
        const float v = std::clamp(accumulator_[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(v));
    }
}

size_t SoundMixer::BufferCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return buffers_.size();
}

void SoundMixer::Register(SoundBuffer* buffer) {
    std::lock_guard<std::mutex> guard(lock_);
    buffers_.push_back(buffer);
}

void SoundMixer::Unregister(SoundBuffer* buffer) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase(buffers_, buffer);
}

}  // namespace platform
