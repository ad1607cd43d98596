#pragma once
#include <vorbis/vorbisfile.h>

#include "audio/wave_decode.h"

// Ogg Vorbis through vorbisfile, reading the stream through the CFile:
// 16-bit signed little-endian PCM. Damage that is more than a hole in the
// pages ends the sound for good.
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
    // vorbisfile failed to ready its decoder or to seek. It must not be
    // asked again: a second try finds the codebooks its first try emptied and
    // divides by their zero sizes.
    bool broken_ = false;
};
