#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/wave.h"
#include "core/critical_section.h"

class CFile;
class CWaveDecode;
class CWaveStreamThread;

namespace platform {
class Event;
}

// A long sound played without decoding it whole: a ring of two seconds, two
// halves of one second each, refilled from the decoder by a worker thread
// that the buffer's position notifications wake (one at the start of the
// ring, one at its middle, one when it stops). It loops over a region in
// samples, plays once and then only silence, pauses and resumes at a
// sample, and cross-fades to another file of the same length at the same
// place. Without a sound device it opens without a buffer and stays silent.
class CWaveStream : public CWave {
public:
    // Stream states.
    static constexpr int32_t kPlaying = 0;
    static constexpr int32_t kPaused = 1;
    static constexpr int32_t kStopped = 2;
    static constexpr int32_t kEnding = 3;  // a one-shot reached its end: silence from now on

    CWaveStream();
    // Joins the refill thread before anything it reads is freed.
    ~CWaveStream() override;

    void Release() override;
    void Stop() override;
    void Pause() override;
    // Plays again from the start, keeping the loop points.
    void Replay() override;

    // Opens the named entry (a stored archive entry is read in place) and its
    // decoder: Ogg Vorbis for the "ogg" extension, else PCM wave. False when
    // it cannot be opened or decoded.
    bool Load(std::string_view name);
    // Plays round the loop region from `startSample` on; nothing when the
    // start lies at or beyond the end.
    void PlayLoop(uint32_t startSample, int32_t loopStart);
    // Plays to the end once, then silence.
    void PlayOnce(uint32_t startSample);
    // Plays a paused stream on from where it was paused.
    void Resume();
    // In samples; a start below 0 or at or beyond the end, or an end beyond
    // the sound, is brought inside it. A start not below the end keeps the
    // loop points as they are and gives false.
    bool SetLoopPoints(int32_t loopStart, int32_t loopEnd);

    // The sample being heard, counted in the sound (not in the ring).
    uint32_t GetPositionSamples() const;
    uint32_t GetPositionMs() const;

    // Cross-fades over `ms` to the named entry, which must decode to the
    // same length; the new piece goes on at the same position. False, the
    // playing piece untouched, when it cannot be opened or does not fit.
    bool CrossFadeToEntry(std::string_view name, int32_t ms);

    int32_t State() const { return state_.load(); }
    bool IsLooping() const { return loopingStream_; }
    bool HasThread() const { return thread_ != nullptr; }
    int32_t WrapCount() const { return wrapCount_.load(); }
    int32_t TotalBytes() const { return totalBytes_; }
    int32_t LoopStart() const { return loopStart_; }
    int32_t LoopEnd() const { return loopEnd_; }
    bool IsCrossFading() const;

    // Waits until every playing stream has refilled the half its play cursor
    // has left: a run on a stepped clock calls it after moving the output, so
    // what is mixed next never depends on how fast the refill threads were
    // scheduled. A refill never takes long, but a loaded machine can leave its
    // thread unscheduled for a while; only a thread that is stuck for good
    // (ten seconds) lets the run go on unsettled.
    static void SettleAll();

private:
    friend class CWaveStreamThread;
    using CWave::PlayLoop;
    using CWave::PlayOnce;

    // Ogg Vorbis for the "ogg" extension (in any case), else PCM wave.
    static std::unique_ptr<CWaveDecode> MakeDecoder(std::string_view name);
    bool Open();
    void Start(uint32_t startSample, bool looping, int32_t loopStart, int32_t loopEnd);
    bool StartNotify();
    void EndThread();
    // Called by the refill thread on a notification, and once at the start.
    void FillHalf(bool wait, uint32_t offset);
    // Reads `n` bytes round the loop region (or on to the end of a one-shot)
    // into `block`; true when it wrapped or reached the end.
    bool ReadBlock(CWaveDecode& decoder, uint8_t* block, uint32_t n);
    void MixCrossFade(uint32_t bytes, const uint8_t* oldBlock, uint8_t* block);
    bool CrossFadeTo(std::unique_ptr<CFile>& file, int32_t ms);
    void WriteRing(uint32_t offset, const uint8_t* bytes, uint32_t n);
    bool IsSettled() const;
    // The sample of the sound at a ring cursor (in frames), from the
    // positions the halves were filled from; -1 before the fill.
    int64_t PositionAt(uint32_t cursor) const;
    uint32_t HalfBytes() const { return static_cast<uint32_t>(bytesPerSecond_); }
    uint32_t Frames() const;

    mutable CCriticalSection lock_;
    std::unique_ptr<CWaveDecode> decoder_;
    std::unique_ptr<CWaveDecode> oldDecoder_;
    std::unique_ptr<CWaveStreamThread> thread_;
    std::unique_ptr<CFile> file_;
    std::unique_ptr<CFile> oldFile_;
    std::unique_ptr<platform::Event> events_[3];
    std::atomic<int32_t> state_{kStopped};
    bool loopingStream_ = false;
    std::atomic<int32_t> wrapCount_{0};
    int32_t totalBytes_ = 0;
    int32_t loopStart_ = 0;
    int32_t loopEnd_ = 0;
    uint32_t pausePosition_ = 0;
    // The decoder's byte position when each half was last filled; -1 before.
    int64_t firstHalfPosition_ = -1;
    int64_t secondHalfPosition_ = -1;
    int32_t crossFadeWeight_ = 0;
    int64_t crossFadeFrames_ = 0;
    std::atomic<uint32_t> lastFilledHalf_{0};
    // The refill's blocks, kept so a refill allocates nothing.
    std::vector<uint8_t> block_;
    std::vector<uint8_t> oldBlock_;
};
