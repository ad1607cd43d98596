#pragma once
#include <cstdint>

#include "audio/wave_format.h"
#include "core/base.h"

class CFile;

// A decoder of one sound file into PCM for a sound buffer. Open parses the
// headers; Read, Seek and Tell work in bytes of the PCM it produces.
class CWaveDecode : public CBase {
public:
    CWaveDecode() = default;
    ~CWaveDecode() override = default;
    CWaveDecode(const CWaveDecode&) = delete;
    CWaveDecode& operator=(const CWaveDecode&) = delete;

    virtual bool Open(CFile* file) = 0;
    // Up to n bytes of PCM; the bytes written.
    virtual int32_t Read(void* buffer, int32_t n) = 0;
    virtual bool Seek(int32_t position) = 0;
    virtual int32_t Tell() = 0;

    const WaveFormat& Format() const { return format_; }
    int32_t DataBytes() const { return dataBytes_; }
    // The PCM bytes a read of the whole sound gives at most; never more than
    // the file's bytes can hold, and below 2 GiB.
    int32_t DecodedBytes() const { return decodedBytes_; }
    int32_t DataStart() const { return dataStart_; }

protected:
    // "RIFF", a size, "WAVE".
    static bool ReadRiffHeader(CFile& file);
    // Steps over chunks by their stated sizes until `tag`; false at the end
    // of the stream. The stream is left at the chunk's first byte.
    static bool FindChunk(CFile& file, const char (&tag)[5], uint32_t& size);
    // A data chunk's size cut to the bytes the stream still holds after the
    // current position, and to below 2 GiB; a stated size beyond them would
    // otherwise decide an allocation.
    static uint32_t HonestDataSize(const CFile& file, uint32_t stated);

    CFile* file_ = nullptr;
    WaveFormat format_;
    int32_t dataBytes_ = 0;
    int32_t decodedBytes_ = 0;
    int32_t dataStart_ = 0;
};

// Reads n bytes for a looping stream, positions in bytes of the decoded PCM:
// up to `loopEnd`, then on from `loopStart`, wrapping at most once per call.
// True when it wrapped. A position already past the loop end reads on
// unwrapped.
bool ReadLooped(uint32_t loopEnd, uint32_t n, CWaveDecode& decoder, uint8_t* buffer, uint32_t loopStart);
