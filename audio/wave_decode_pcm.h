#pragma once
#include "audio/wave_decode.h"

// A RIFF wave whose format chunk is at most 18 bytes: its data chunk is the
// PCM itself.
class CWaveDecodePCM final : public CWaveDecode {
public:
    bool Open(CFile* file) override;
    int32_t Read(void* buffer, int32_t n) override;
    bool Seek(int32_t position) override;
    int32_t Tell() override;
};
