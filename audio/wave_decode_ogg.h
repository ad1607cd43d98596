#pragma once
#include <vorbis/vorbisfile.h>

#include "audio/wave_decode.h"

// Ogg Vorbis through vorbisfile, reading the stream through the CFile:
// 16-bit signed little-endian PCM.
class CWaveDecodeOgg final : public CWaveDecode {
public:
    CWaveDecodeOgg() = default;
    ~CWaveDecodeOgg() override;

    bool Open(CFile* file) override;
    int32_t Read(void* buffer, int32_t n) override;
    bool Seek(int32_t position) override;
    int32_t Tell() override;

private:
    OggVorbis_File vorbis_{};
    vorbis_info* info_ = nullptr;
    bool open_ = false;
};
