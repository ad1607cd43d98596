#include "audio/wave_decode_adpcm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/file.h"

namespace {

constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                     768, 614, 512, 409, 307, 230, 230, 230};
constexpr int32_t kCoefficient1[7] = {256, 512, 0, 192, 240, 460, 392};
constexpr int32_t kCoefficient2[7] = {0, -256, 0, 64, 0, -208, -232};

struct ChannelState {
    int32_t predictor = 0;
    int32_t delta = 0;
    int32_t sample1 = 0;  // the newest sample
    int32_t sample2 = 0;
};

int16_t DecodeNibble(ChannelState& c, uint8_t nibble) {
    const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const int32_t prediction = (c.sample1 * kCoefficient1[c.predictor] + c.sample2 * kCoefficient2[c.predictor]) >> 8;
    const int32_t sample = std::clamp(c.delta * signedNibble + prediction, -32768, 32767);
    // A damaged block can make the step grow without end; it stays where the
    // next step and the sample arithmetic cannot overflow, far above any step
    // an encoder writes.
    const int64_t delta = int64_t{kAdaptation[nibble]} * c.delta / 256;
    c.delta = static_cast<int32_t>(std::clamp<int64_t>(delta, 16, INT32_MAX / 768));
    c.sample2 = c.sample1;
    c.sample1 = sample;
    return static_cast<int16_t>(sample);
}

int16_t ReadInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool CWaveDecodeADPCM::Open(CFile* file) {
    file_ = file;
    if (!file || !ReadRiffHeader(*file)) return false;
    uint32_t size = 0;
    if (!FindChunk(*file, "fmt ", size)) return false;
    const uint32_t chunkStart = file->Tell();
    ReadWaveFormat(*file, kWaveFormatBytes, fileFormat_);
    samplesPerBlock_ = file->ReadUInt16();
    const uint16_t coefficients = file->ReadUInt16();
    file->Seek(SeekOrigin::Current, int64_t{coefficients} * 4);
    if (fileFormat_.formatTag != kWaveFormatAdpcm) return false;
    // The data search goes on from the end of the format chunk as stated, so
    // a chunk longer than its fields is stepped over whole.
    file->SetPosition(uint64_t{chunkStart} + size);
    if (!FindChunk(*file, "data", size)) return false;
    const uint32_t data = HonestDataSize(*file, size);
    channels_ = fileFormat_.channels;
    // Four PCM bytes per ADPCM byte at most: a mono byte holds two 16-bit
    // samples, a stereo byte one stereo frame, a header fewer.
    if (data > 0x7FFFFFFFu / 4) return false;
    dataBytes_ = static_cast<int32_t>(data);
    decodedBytes_ = dataBytes_ * 4;
    dataStart_ = static_cast<int32_t>(file->Tell());
    format_ = Pcm16Format(fileFormat_.channels, fileFormat_.samplesPerSec);
    return true;
}

std::vector<int16_t> CWaveDecodeADPCM::DecodeBlocks(std::span<const uint8_t> data, int32_t channels,
                                                    int32_t samplesPerBlock) {
    std::vector<int16_t> out;
    if (channels != 1 && channels != 2) return out;
    const size_t headerBytes = size_t(7) * channels;
    out.reserve(data.size() * 2);
    size_t at = 0;
    ChannelState state[2];
    while (at + headerBytes <= data.size()) {
        const uint8_t* h = data.data() + at;
        for (int32_t c = 0; c < channels; ++c) {
            if (h[c] > 6) return out;
            state[c].predictor = h[c];
            state[c].delta = ReadInt16(h + channels + 2 * c);
            state[c].sample1 = ReadInt16(h + 3 * channels + 2 * c);
            state[c].sample2 = ReadInt16(h + 5 * channels + 2 * c);
        }
        at += headerBytes;
        for (int32_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample2));
        for (int32_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample1));
        // Mono bytes carry two samples, so the count steps by two.
        const int32_t perByte = channels == 1 ? 2 : 1;
        for (int32_t i = 2; i < samplesPerBlock; i += perByte) {
            if (at >= data.size()) return out;
            const uint8_t byte = data[at++];
            out.push_back(DecodeNibble(state[0], byte >> 4));
            out.push_back(DecodeNibble(state[channels - 1], byte & 0x0F));
        }
    }
    return out;
}

int32_t CWaveDecodeADPCM::Read(void* buffer, int32_t n) {
    if (!file_ || n <= 0) return 0;
    if (!decoded_) {
        decoded_ = true;
        std::vector<uint8_t> data(static_cast<size_t>(dataBytes_));
        file_->SetPosition(static_cast<uint64_t>(dataStart_));
        data.resize(file_->Read(data.data(), static_cast<uint32_t>(data.size())));
        pcm_ = DecodeBlocks(data, channels_, samplesPerBlock_);
    }
    const size_t total = pcm_.size() * sizeof(int16_t);
    const size_t bytes = std::min(total - served_, static_cast<size_t>(n));
    if (bytes == 0) return 0;
    std::memcpy(buffer, reinterpret_cast<const uint8_t*>(pcm_.data()) + served_, bytes);
    served_ += bytes;
    return static_cast<int32_t>(bytes);
}

bool CWaveDecodeADPCM::Seek(int32_t) { return false; }

int32_t CWaveDecodeADPCM::Tell() { return 0; }
