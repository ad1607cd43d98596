/*
 * Walks a RIFF stream chunk by chunk, turns a format chunk into a WaveFormat and bounds the size
 * of the sample data. The parsing helpers advance the one CFile they are given, so they must run
 * in stream order. ReadLooped works on an opened decoder instead, through its Tell, Read and Seek.
 */
#include "audio/wave_decode.h"

#include <algorithm>
#include <cstring>

#include "core/file.h"

namespace {

bool ReadTag(CFile& file, char (&tag)[4]) { return file.Read(tag, 4) == 4; }

bool TagIs(const char (&got)[4], const char (&want)[5]) { return std::memcmp(got, want, 4) == 0; }

}  // namespace

void ReadWaveFormat(CFile& file, uint32_t size, WaveFormat& format) {
    format = WaveFormat{};
    uint8_t bytes[kWaveFormatBytes] = {};
    const uint32_t n = file.Read(bytes, std::min(size, kWaveFormatBytes));
    (void)n;  // missing bytes stay 0
    // Values are put together low byte first, whatever the machine's own order: bytes 44 AC 00 00
    // give 0xAC44, a rate of 44100.
    auto u16 = [&](int at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](int at) { return uint32_t{u16(at)} | (uint32_t{u16(at + 2)} << 16); };
    format.formatTag = u16(0);
    format.channels = u16(2);
    format.samplesPerSec = u32(4);
    format.avgBytesPerSec = u32(8);
    format.blockAlign = u16(12);
    format.bitsPerSample = u16(14);
    format.extraSize = u16(16);
}

WaveFormat Pcm16Format(uint16_t channels, uint32_t rate) {
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.blockAlign = static_cast<uint16_t>(channels * 2);
    // Needs blockAlign set first: stereo at 44100 has 4-byte frames, so 176400 bytes per second.
    f.avgBytesPerSec = rate * f.blockAlign;
    f.bitsPerSample = 16;
    return f;
}

bool CWaveDecode::ReadRiffHeader(CFile& file) {
    char riff[4], wave[4];
    if (!ReadTag(file, riff)) return false;
    file.ReadUInt32();
    if (!ReadTag(file, wave)) return false;
    return TagIs(riff, "RIFF") && TagIs(wave, "WAVE");
}

bool CWaveDecode::FindChunk(CFile& file, const char (&tag)[5], uint32_t& size) {
    for (;;) {
        char got[4];
        if (!file.IsOpen() || !ReadTag(file, got)) return false;
        uint8_t sizeBytes[4];
        if (file.Read(sizeBytes, 4) != 4) return false;
        size = uint32_t{sizeBytes[0]} | (uint32_t{sizeBytes[1]} << 8) | (uint32_t{sizeBytes[2]} << 16) |
               (uint32_t{sizeBytes[3]} << 24);
        if (TagIs(got, tag)) return true;
        // Seeks stop at the end of the stream, so a huge size ends the search
        // at the next read.
        file.Seek(SeekOrigin::Current, size);
    }
}

uint32_t CWaveDecode::HonestDataSize(const CFile& file, uint32_t stated) {
    // The inner min keeps the subtraction from wrapping when the position is past the end.
    const uint64_t remaining = file.Size() - std::min<uint64_t>(file.Size(), file.Tell());
    return static_cast<uint32_t>(std::min<uint64_t>({stated, remaining, 0x7FFFFFFFu}));
}

bool ReadLooped(uint32_t loopEnd, uint32_t n, CWaveDecode& decoder, uint8_t* buffer, uint32_t loopStart) {
    // Just past the loop end this wraps to a huge value, so the plain read is taken. With loopEnd
    // 1000, position 900 and n 300, rest is 100: 100 bytes come from before the end and 200 from
    // loopStart.
    const uint32_t rest = loopEnd - static_cast<uint32_t>(decoder.Tell());
    if (rest >= n) {
        decoder.Read(buffer, static_cast<int32_t>(n));
        return false;
    }
    if (rest > 0) decoder.Read(buffer, static_cast<int32_t>(rest));
    decoder.Seek(static_cast<int32_t>(loopStart));
    decoder.Read(buffer + rest, static_cast<int32_t>(n - rest));
    return true;
}
