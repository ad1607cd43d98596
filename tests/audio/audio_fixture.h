#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_device.h"
#include "audio/wave_manager.h"
#include "platform/fake/manual_sound_device.h"

// Little-endian bytes of wave files, put together chunk by chunk.
std::string U16(uint32_t v);
std::string U32(uint32_t v);
std::string Chunk(std::string_view tag, std::string_view body);
// A chunk whose stated size is `size` whatever the body holds.
std::string ChunkSized(std::string_view tag, uint32_t size, std::string_view body);
std::string Riff(std::string_view chunks);
// A PCM "fmt " chunk of 16 bytes (or `size` bytes, padded with zeros).
std::string PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16);
// A whole PCM wave.
std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, std::string_view samples);
// `frames` frames of 16-bit mono sample i = f(i).
template <class F>
std::string Samples16(size_t frames, F f) {
    std::string s;
    for (size_t i = 0; i < frames; ++i) s += U16(static_cast<uint16_t>(static_cast<int16_t>(f(i))));
    return s;
}

std::vector<int16_t> AsInt16(const std::vector<uint8_t>& bytes);

// Runs sox with the arguments; false when sox is missing or fails.
bool RunSox(const std::string& arguments);
std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path);

// A manual sound output opened by a CDSound, and a sound cache, for the
// lifetime of the guard.
class ScopedSound {
public:
    ScopedSound();
    ~ScopedSound();
    ScopedSound(const ScopedSound&) = delete;
    ScopedSound& operator=(const ScopedSound&) = delete;

    platform::ManualSoundDevice& Device() { return *device_; }

private:
    platform::ScopedManualSoundDevice device_;
    CDSound sound_;
};
