#pragma once
#include <cstdint>
#include <string>

// Sound files for the script tests, as the engine's loader reads them.

inline std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// A 16-bit mono wave of `frames` frames at 22,050 Hz, every sample `value`.
inline std::string Wave(uint32_t frames, int16_t value) {
    const std::string fmt = U16(1) + U16(1) + U32(22050) + U32(44100) + U16(2) + U16(16);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) data += U16(static_cast<uint16_t>(value));
    return "RIFF" + U32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + U32(16) + fmt + "data" +
           U32(static_cast<uint32_t>(data.size())) + data;
}
