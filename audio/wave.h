#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/wave_format.h"
#include "core/base.h"

class CFile;
class CPack;

namespace platform {
class SoundBuffer;
}

// A sound decoded whole into a sound buffer of the mixer: play, stop,
// resume, volume, pan and position. Without a sound device it loads without
// a buffer and every operation does nothing.
class CWave : public CBase {
public:
    CWave();
    ~CWave() override;
    CWave(const CWave&) = delete;
    CWave& operator=(const CWave&) = delete;

    // Stops and frees the buffer.
    virtual void Release();
    // From the start, once or looping the whole buffer.
    virtual void PlayOnce();
    virtual void PlayLoop();
    // Keeps the position.
    virtual void Stop();
    virtual void Pause();
    // From the current position, looping as the last PlayOnce or PlayLoop
    // did: a stopped wave resumes.
    virtual void Replay();

    // Reads the entry (unpacked into memory) and decodes it at `speed`
    // tenths of normal speed. False when it cannot be opened or decoded; the
    // old name is kept when it cannot be opened.
    bool Load(CPack* pack, std::string_view name, int32_t speed);
    bool Decode(CFile& file, int32_t speed);
    // A buffer of its own over the source's samples. False when the source
    // has none.
    bool Duplicate(const CWave* source, bool waitForSource);

    // 0 to 256, scaled by the master volume.
    void SetVolume(int32_t volume);
    // -256 (left) to 256 (right); not stored.
    void SetPan(int32_t pan);
    bool IsPlaying() const;
    uint32_t GetPositionSamples() const;
    uint32_t GetPositionMs() const;
    // In steps of 10 ms.
    void SetPositionMs(uint32_t ms);

    // Stores the master volume (0 to 256) and re-applies every live wave's
    // own volume.
    static void SetMasterVolume(int32_t volume);

    // The buffer attenuation, in hundredths of a decibel, of a volume at a
    // master volume, and the balance of a pan.
    static int32_t VolumeToBuffer(int32_t volume, int32_t master);
    static int32_t PanToBuffer(int32_t pan);

    // Shortens decoded PCM to bytes x 10 / speed without changing its pitch
    // (overlap-add at a pitch period found by correlation). False, leaving
    // the samples as they are, for a speed of 10 or less and for rates below
    // 200 per second, whose shortest period would be no sample at all.
    static bool TimeCompress(std::vector<uint8_t>& pcm, const WaveFormat& format, int32_t speed);

    // The buffer, for the sound objects' frequency control; null without.
    platform::SoundBuffer* Buffer() const { return buffer_.get(); }
    const WaveFormat& Format() const { return format_; }
    int32_t SampleRate() const { return sampleRate_; }
    int32_t BlockAlign() const { return blockAlign_; }
    int32_t DataBytes() const { return dataBytes_; }
    int32_t Volume() const { return volume_; }
    const std::string& Name() const { return name_; }

protected:
    std::unique_ptr<platform::SoundBuffer> buffer_;
    int32_t bytesPerSecond_ = 0;
    int32_t sampleRate_ = 0;
    int32_t blockAlign_ = 0;
    int32_t volume_ = 256;
    int32_t dataBytes_ = 0;
    int32_t bufferFlags_ = 0;
    bool looping_ = false;
    std::string name_;
    WaveFormat format_;
};

// 0 to 256; scales every wave's volume.
inline int32_t g_masterVolume = 256;
