#pragma once
#include <cstdint>

class CFile;

// The format block of a wave file (its first 18 bytes: tag, channels, rate,
// bytes per second, block align, bits per sample, extra size), read field
// by field.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

inline constexpr uint32_t kWaveFormatBytes = 18;
inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatAdpcm = 2;

// Reads the first min(size, 18) bytes of a format chunk; fields past them
// stay 0. The stream is left after the bytes read.
void ReadWaveFormat(CFile& file, uint32_t size, WaveFormat& format);

// 16-bit PCM of the given channels and rate.
WaveFormat Pcm16Format(uint16_t channels, uint32_t rate);
