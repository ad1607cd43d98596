/*
 * Keeps one sound's samples and play cursor and adds its output to a float accumulator at the
 * mixer's rate. Playback settings change under the mixer's lock, so they change between two mixing
 * passes and not within one. The cursor is a fixed-point frame number: MixInto picks a sample
 * reader and a step, and MixFrames advances the cursor, blends neighbouring frames and fires the
 * notifications it passes. Lock and Unlock go through a staging copy, so the mixer waits only
 * while bytes are copied.
 */
#include "platform/sound_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/event.h"
#include "platform/sound_mixer.h"

namespace platform {
namespace {

using Guard = std::lock_guard<std::mutex>;

constexpr float kFraction = 1.0f / 4294967296.0f;

// Hundredths of a decibel as a gain; the bottom of the range is silence, as
// the devices this mixer stands in for make it.
float Gain(int32_t hundredthsDb) {
    if (hundredthsDb <= kSoundVolumeMin) return 0.0f;
    // A value of -2000 gives 10^-1, a gain of 0.1, and 0 gives 1.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

struct Frame {
    float left;
    float right;
};

}  // namespace

// size_ is declared before samples_, so it is read from the argument before the move empties it;
// swapping the two fields would dereference a null pointer.
SoundBuffer::SoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundFormat& format, Samples samples)
    : mixer_(std::move(mixer)),
      format_(format),
      size_(static_cast<uint32_t>(samples->size())),
      samples_(std::move(samples)) {}

// Unregister waits for the mixer's lock, so a pass in progress finishes with this buffer before
// its fields go.
SoundBuffer::~SoundBuffer() { mixer_->Unregister(this); }

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, std::span<uint8_t>& first, std::span<uint8_t>& second) {
    first = {};
    second = {};
    if (locked_ || offset >= size_ || bytes == 0 || bytes > size_) return false;
    staging_.resize(bytes);
    // With size 100, offset 80 and 50 bytes, head is 20 and the other 30 come from the start of
    // the buffer.
    const uint32_t head = std::min(bytes, size_ - offset);
    {
        Guard guard(mixer_->lock_);
        std::memcpy(staging_.data(), samples_->data() + offset, head);
        std::memcpy(staging_.data() + head, samples_->data(), bytes - head);
    }
    lockOffset_ = offset;
    locked_ = true;
    first = std::span<uint8_t>(staging_.data(), head);
    second = std::span<uint8_t>(staging_.data() + head, bytes - head);
    return true;
}

bool SoundBuffer::Unlock() {
    if (!locked_) return false;
    const uint32_t bytes = static_cast<uint32_t>(staging_.size());
    const uint32_t head = std::min(bytes, size_ - lockOffset_);
    {
        Guard guard(mixer_->lock_);
        std::memcpy(samples_->data() + lockOffset_, staging_.data(), head);
        std::memcpy(samples_->data(), staging_.data() + head, bytes - head);
    }
    locked_ = false;
    return true;
}

void SoundBuffer::Play(bool loop) {
    Guard guard(mixer_->lock_);
    playing_ = true;
    looping_ = loop;
}

void SoundBuffer::Stop() {
    Guard guard(mixer_->lock_);
    // A buffer already stopped fires no stop events.
    if (!playing_) return;
    playing_ = false;
    NotifyStop();
}

uint32_t SoundBuffer::GetStatus() const {
    Guard guard(mixer_->lock_);
    if (!playing_) return 0;
    return looping_ ? kSoundStatusPlaying | kSoundStatusLooping : kSoundStatusPlaying;
}

uint32_t SoundBuffer::GetCurrentPosition() const {
    Guard guard(mixer_->lock_);
    return static_cast<uint32_t>((position_ >> 32) * format_.BlockAlign());
}

bool SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    if (byteOffset >= size_) return false;
    Guard guard(mixer_->lock_);
    // Division drops a partial frame: byte 7 with 4-byte frames becomes frame 1, read back as byte
    // 4.
    position_ = uint64_t{byteOffset / format_.BlockAlign()} << 32;
    return true;
}

bool SoundBuffer::SetVolume(int32_t volume) {
    if (volume < kSoundVolumeMin || volume > kSoundVolumeMax) return false;
    Guard guard(mixer_->lock_);
    volume_ = volume;
    UpdateGains();
    return true;
}

int32_t SoundBuffer::GetVolume() const {
    Guard guard(mixer_->lock_);
    return volume_;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (pan < kSoundPanLeft || pan > kSoundPanRight) return false;
    Guard guard(mixer_->lock_);
    pan_ = pan;
    UpdateGains();
    return true;
}

int32_t SoundBuffer::GetPan() const {
    Guard guard(mixer_->lock_);
    return pan_;
}

bool SoundBuffer::SetFrequency(uint32_t frequency) {
    if (frequency != 0 && (frequency < kSoundRateMin || frequency > kSoundRateMax)) return false;
    Guard guard(mixer_->lock_);
    frequency_ = frequency;
    return true;
}

uint32_t SoundBuffer::GetFrequency() const {
    Guard guard(mixer_->lock_);
    return frequency_ != 0 ? frequency_ : format_.samplesPerSecond;
}

bool SoundBuffer::SetNotifications(std::span<const SoundNotification> notifications) {
    // The whole list is checked first, so a refused call leaves the old notifications in place.
    for (const SoundNotification& n : notifications) {
        if (!n.event || (n.offset != kSoundNotifyAtStop && n.offset >= size_)) return false;
    }
    Guard guard(mixer_->lock_);
    if (playing_) return false;
    notifications_.assign(notifications.begin(), notifications.end());
    return true;
}

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const {
    std::unique_ptr<SoundBuffer> copy(new SoundBuffer(mixer_, format_, samples_));
    {
        // This scope must end before Register, which takes the same non-recursive mutex and would
        // deadlock.
        Guard guard(mixer_->lock_);
        copy->volume_ = volume_;
        copy->pan_ = pan_;
        copy->frequency_ = frequency_;
        copy->UpdateGains();
    }
    mixer_->Register(copy.get());
    return copy;
}

void SoundBuffer::UpdateGains() {
    const float gain = Gain(volume_);
    // Pan only lowers the opposite side: pan 2000 leaves the right at the volume's gain and cuts
    // the left to a tenth of it.
    leftGain_ = gain * (pan_ > 0 ? Gain(-pan_) : 1.0f);
    rightGain_ = gain * (pan_ < 0 ? Gain(pan_) : 1.0f);
}

void SoundBuffer::NotifyBetween(uint64_t from, uint64_t to) {
    for (const SoundNotification& n : notifications_) {
        if (n.offset == kSoundNotifyAtStop) continue;
        const uint64_t frame = n.offset / format_.BlockAlign();
        if (frame >= from && frame < to) n.event->Set();
    }
}

void SoundBuffer::NotifyStop() {
    for (const SoundNotification& n : notifications_) {
        if (n.offset == kSoundNotifyAtStop) n.event->Set();
    }
}

// Runs until the request is filled or a sound that does not loop ends, and returns the number of
// frames written. The sample layout is left to read, so one loop serves the four formats.
template <class Read>
uint32_t SoundBuffer::MixFrames(float* out, uint32_t frames, uint64_t step, Read read) {
    const uint64_t total = Frames();
    const uint64_t span = total << 32;
    uint64_t segmentStart = position_ >> 32;
    const float left = leftGain_;
    const float right = rightGain_;
    for (uint32_t i = 0; i < frames; ++i) {
        const uint64_t index = position_ >> 32;
        uint64_t next = index + 1;
        // The last frame blends into frame 0 when looping; otherwise it blends with itself, so
        // next stays inside the samples.
        if (next >= total) next = looping_ ? 0 : index;
        const float t = static_cast<float>(position_ & 0xFFFFFFFFu) * kFraction;
        const Frame a = read(index);
        const Frame b = read(next);
        out[2 * i] += (a.left + (b.left - a.left) * t) * left;
        out[2 * i + 1] += (a.right + (b.right - a.right) * t) * right;
        position_ += step;
        if (position_ < span) continue;
        // Reports the rest of this round before the cursor wraps, as NotifyBetween cannot match a
        // range that runs backwards.
        NotifyBetween(segmentStart, total);
        if (!looping_) {
            playing_ = false;
            position_ = 0;
            NotifyStop();
            return i + 1;
        }
        // Keeping the overshoot holds the loop's pitch: with 10 frames, 10.25 becomes 0.25.
        position_ %= span;
        segmentStart = 0;
    }
    // The cursor's current frame is left out because the next pass starts its range there;
    // counting it here would set its event twice.
    NotifyBetween(segmentStart, position_ >> 32);
    return frames;
}

void SoundBuffer::MixInto(float* out, uint32_t frames, uint32_t outputRate) {
    if (!playing_ || frames == 0) return;
    const uint32_t rate = frequency_ != 0 ? frequency_ : format_.samplesPerSecond;
    // Source frames per output frame in 32.32 fixed point: 22050 into 44100 gives 0x80000000, half
    // a frame.
    const uint64_t step = (uint64_t{rate} << 32) / outputRate;
    const uint8_t* d = samples_->data();
    auto s16 = [d](uint64_t byte) {
        return static_cast<float>(static_cast<int16_t>(d[byte] | (d[byte + 1] << 8)));
    };
    // Brings unsigned 8-bit samples to the 16-bit scale: 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    auto s8 = [d](uint64_t byte) { return static_cast<float>((int32_t{d[byte]} - 128) * 256); };
    const bool stereo = format_.channels == 2;
    if (format_.bitsPerSample == 16) {
        if (stereo) {
            MixFrames(out, frames, step, [&](uint64_t f) { return Frame{s16(f * 4), s16(f * 4 + 2)}; });
        } else {
            MixFrames(out, frames, step, [&](uint64_t f) { return Frame{s16(f * 2), s16(f * 2)}; });
        }
    } else if (stereo) {
        MixFrames(out, frames, step, [&](uint64_t f) { return Frame{s8(f * 2), s8(f * 2 + 1)}; });
    } else {
        MixFrames(out, frames, step, [&](uint64_t f) { return Frame{s8(f), s8(f)}; });
    }
}

}  // namespace platform
