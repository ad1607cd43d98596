/*
 * Builds wave files as byte strings from the inside out: fields become chunks, and Riff wraps the
 * chunks with their total size. Also reads samples back and holds a sound output open for a test.
 */
#include "audio_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

std::string ChunkSized(std::string_view tag, uint32_t size, std::string_view body) {
    return std::string(tag) + U32(size) + std::string(body);
}

std::string Chunk(std::string_view tag, std::string_view body) {
    return ChunkSized(tag, static_cast<uint32_t>(body.size()), body);
}

// The size counts "WAVE" but not the eight bytes before it: a 24-byte format chunk and an
// 8828-byte data chunk give 8856.
std::string Riff(std::string_view chunks) { return "RIFF" + U32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + std::string(chunks); }

std::string PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size) {
    // Bytes per frame: two channels of 16 bits give 4, so 44100 Hz is stated as 176400 bytes a
    // second.
    const uint32_t align = channels * bits / 8u;
    std::string body = U16(1) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
    body.resize(size, '\0');
    return Chunk("fmt ", body);
}

std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, std::string_view samples) {
    return Riff(PcmFormat(channels, rate, bits) + Chunk("data", samples));
}

std::vector<int16_t> AsInt16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> out(bytes.size() / 2);
    // Low byte first; an odd last byte is dropped.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

bool RunSox(const std::string& arguments) {
    return std::system(("sox " + arguments + " 2>/dev/null").c_str()) == 0;
}

std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ScopedSound::ScopedSound() {
    sound_.Create();
    g_pWaveManager = new CWaveManager();
}

ScopedSound::~ScopedSound() {
    // Reverse of the constructor: the cache goes while the output is still open.
    delete g_pWaveManager;
    g_pWaveManager = nullptr;
    sound_.Release();
}
