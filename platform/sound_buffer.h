#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound_format.h"

namespace platform {

class SoundMixer;

// One sound in the mixer: its samples, a play cursor that the mixer moves in
// real time, and its own volume, pan and frequency. Duplicates share the
// samples and keep every other state of their own. Every operation is safe
// from any thread; the mixer thread reads the same state under the mixer's
// lock.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const SoundFormat& Format() const { return format_; }
    uint32_t Size() const { return size_; }

    // Hands out `bytes` bytes from `offset` on, wrapping past the end into
    // `second`; the bytes are copies that Unlock writes back, so the mixer
    // never reads a half-written stretch. False for an offset outside the
    // buffer, 0 bytes, more bytes than the buffer holds or a lock already
    // held.
    bool Lock(uint32_t offset, uint32_t bytes, std::span<uint8_t>& first, std::span<uint8_t>& second);
    bool Unlock();

    // Plays from the cursor: once to the end (the cursor then goes back to
    // 0) or round and round.
    void Play(bool loop);
    // Stops where the cursor is.
    void Stop();
    // kSoundStatusPlaying, with kSoundStatusLooping while it loops.
    uint32_t GetStatus() const;
    // Byte position of the next sample to be played.
    uint32_t GetCurrentPosition() const;
    // False outside the buffer; the position is taken down to a whole frame.
    bool SetCurrentPosition(uint32_t byteOffset);

    // Hundredths of a decibel, kSoundVolumeMin to 0 (gain 10^(v / 2000)).
    bool SetVolume(int32_t volume);
    int32_t GetVolume() const;
    // kSoundPanLeft to kSoundPanRight.
    bool SetPan(int32_t pan);
    int32_t GetPan() const;
    // Samples per second of playback, resampled to the output; 0 restores the
    // buffer's own rate. False outside kSoundRateMin to kSoundRateMax.
    bool SetFrequency(uint32_t frequency);
    uint32_t GetFrequency() const;

    // Replaces the notifications; false while the buffer plays, or for an
    // offset outside the buffer that is not kSoundNotifyAtStop, or a null
    // event.
    bool SetNotifications(std::span<const SoundNotification> notifications);

    // A new stopped buffer at position 0 over the same samples, with this
    // one's volume, pan and frequency and no notifications.
    std::unique_ptr<SoundBuffer> Duplicate() const;

private:
    friend class SoundMixer;
    using Samples = std::shared_ptr<std::vector<uint8_t>>;

    SoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundFormat& format, Samples samples);

    // Under the mixer's lock: adds `frames` output frames of this buffer
    // into `out` (interleaved left/right) and moves the cursor.
    void MixInto(float* out, uint32_t frames, uint32_t outputRate);
    template <class Read>
    uint32_t MixFrames(float* out, uint32_t frames, uint64_t step, Read read);
    // Sets the events of the notifications in frames [from, to).
    void NotifyBetween(uint64_t from, uint64_t to);
    void NotifyStop();
    void UpdateGains();
    uint64_t Frames() const { return size_ / format_.BlockAlign(); }

    std::shared_ptr<SoundMixer> mixer_;
    SoundFormat format_;
    uint32_t size_ = 0;
    Samples samples_;

    // Guarded by the mixer's lock.
    uint64_t position_ = 0;  // frames, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = 0;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    std::vector<SoundNotification> notifications_;

    // The lock's copies; only the locking thread touches them.
    std::vector<uint8_t> staging_;
    uint32_t lockOffset_ = 0;
    bool locked_ = false;
};

}  // namespace platform
