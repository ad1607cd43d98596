#pragma once
#include <cstdint>

namespace platform {

class Event;

// The PCM layout of a sound buffer: 8-bit unsigned or 16-bit signed
// little-endian samples, one or two channels interleaved.
struct SoundFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;

    uint32_t BlockAlign() const { return uint32_t{channels} * bitsPerSample / 8; }
};

// The limits a buffer accepts: rates and frequencies in samples per second,
// volume in hundredths of a decibel (0 is the sound as recorded), pan in
// hundredths of a decibel taken off the other side (negative lowers the
// right channel).
inline constexpr uint32_t kSoundRateMin = 100;
inline constexpr uint32_t kSoundRateMax = 200000;
inline constexpr uint32_t kSoundBufferBytesMin = 4;
inline constexpr uint32_t kSoundBufferBytesMax = 0x0FFFFFFF;
inline constexpr int32_t kSoundVolumeMin = -10000;
inline constexpr int32_t kSoundVolumeMax = 0;
inline constexpr int32_t kSoundPanLeft = -10000;
inline constexpr int32_t kSoundPanRight = 10000;

// Status bits of a buffer.
inline constexpr uint32_t kSoundStatusPlaying = 0x1;
inline constexpr uint32_t kSoundStatusLooping = 0x4;

// A notification offset that fires when the buffer stops (by Stop or at the
// end of a play that does not loop) instead of at a position.
inline constexpr uint32_t kSoundNotifyAtStop = 0xFFFFFFFFu;

// The event is set once each time the play cursor reaches the offset (a
// byte position in the buffer), or when the buffer stops.
struct SoundNotification {
    uint32_t offset = 0;
    Event* event = nullptr;
};

}  // namespace platform
