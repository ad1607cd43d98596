#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound_format.h"

namespace platform {

class SoundBuffer;

// The software mixer behind every sound device: it owns the list of live
// buffers and mixes the playing ones into 16-bit stereo at the output rate,
// moving their cursors as it goes. Whoever drives the output (an audio
// callback, a paced thread, a test) calls Mix for as many frames as real
// time has asked for.
class SoundMixer : public std::enable_shared_from_this<SoundMixer> {
public:
    explicit SoundMixer(uint32_t outputRate);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    uint32_t OutputRate() const { return outputRate_; }

    // A stopped buffer of `bytes` bytes of silence. Null for a format other
    // than 8 or 16 bits, one or two channels and kSoundRateMin to
    // kSoundRateMax, or a size below kSoundBufferBytesMin or above
    // kSoundBufferBytesMax.
    std::unique_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, uint32_t bytes);

    // Writes `frames` frames of interleaved left/right samples.
    void Mix(int16_t* out, uint32_t frames);

    // Buffers alive, for tests.
    size_t BufferCount() const;

private:
    friend class SoundBuffer;

    void Register(SoundBuffer* buffer);
    void Unregister(SoundBuffer* buffer);

    const uint32_t outputRate_;
    mutable std::mutex lock_;
    std::vector<SoundBuffer*> buffers_;
    std::vector<float> accumulator_;
};

}  // namespace platform
