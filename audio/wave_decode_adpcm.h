#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "audio/wave_decode.h"

// Microsoft ADPCM (format tag 2), decoded whole on the first read; it cannot
// seek.
class CWaveDecodeADPCM final : public CWaveDecode {
public:
    bool Open(CFile* file) override;
    // Never more than n bytes: what the buffer cannot take stays for the
    // next read.
    int32_t Read(void* buffer, int32_t n) override;
    bool Seek(int32_t position) override;
    int32_t Tell() override;

    // Decodes blocks one after another; frames of 16-bit PCM, interleaved.
    // Stops at a predictor index above 6 or a block that the data ends in,
    // keeping what was decoded up to there.
    static std::vector<int16_t> DecodeBlocks(std::span<const uint8_t> data, int32_t channels,
                                             int32_t samplesPerBlock);

private:
    WaveFormat fileFormat_;
    int32_t samplesPerBlock_ = 0;
    int32_t channels_ = 0;
    bool decoded_ = false;
    std::vector<int16_t> pcm_;
    size_t served_ = 0;  // bytes of pcm_ already read
};
