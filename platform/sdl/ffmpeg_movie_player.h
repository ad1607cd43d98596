#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie_player.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace platform {

class Presenter;
class SoundBuffer;

namespace sdl {

// The movie player over FFmpeg, decoding on the calling thread: the video
// frame shown is the last one whose time the clock has reached, the clock
// being the played position of the sound ring in the mixer. Every decoder
// runs on one thread, so the same clock gives the same pictures.
//
// A movie file is outside input: only the containers and decoders that
// movies of this engine use are opened (see the .cpp), from the plain file
// only, and no decoder, the probe's included, takes a picture beyond the
// bound below, so no file costs more than such a picture does.
class FfmpegMoviePlayer final : public MoviePlayer {
public:
    FfmpegMoviePlayer(Window* window, SoundMixer* mixer);
    ~FfmpegMoviePlayer() override;
    FfmpegMoviePlayer(const FfmpegMoviePlayer&) = delete;
    FfmpegMoviePlayer& operator=(const FfmpegMoviePlayer&) = delete;

    bool Open(const std::string& enginePath) override;
    void Close() override;
    void Play(uint32_t startMs, const Rect& destination) override;
    void Stop() override;
    void Pause() override;
    void Seek(uint32_t ms) override;
    void SetVolume(int32_t attenuation) override;
    void Advance() override;
    bool IsFinished() const override;
    void GetVideoSize(int32_t& width, int32_t& height) const override;
    bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override;

    // Larger pictures are not decoded: no honest movie of this engine's
    // screens comes near (3840 x 2160 fits).
    static constexpr int32_t kMaxVideoSide = 4096;
    static constexpr int64_t kMaxVideoPixels = int64_t{4096} * 2160;

    // What the player has done since it was made, for tests and diagnostics.
    struct Counts {
        uint64_t picturesDecoded = 0;
        uint64_t picturesConverted = 0;  // into the picture shown
    };
    const Counts& GetCounts() const { return counts_; }

private:
    struct Stream {
        int index = -1;
        AVCodecContext* codec = nullptr;
        std::deque<AVPacket*> packets;
        size_t queuedBytes = 0;
        bool flushed = false;  // the end was sent to the decoder
        bool ended = false;    // the decoder gave its last frame
    };

    // The file by URL, through the allowed formats and protocol only.
    bool OpenInput(const std::string& url);
    // The streams and their parameters, every probing decoder bounded.
    bool ProbeStreams();
    bool OpenStreams();
    // One packet from the file into its stream's queue; false at the end.
    bool ReadPacket();
    // The stream's next decoded frame into `frame`; false when it has none
    // left (or the reading budget of this step ran out: `starved`).
    bool Decode(Stream& stream, AVFrame* frame, bool& starved);
    void ClearQueues();
    int64_t FrameMs(const Stream& stream, const AVFrame* frame) const;
    uint32_t ClockMs() const;
    void AdvanceVideo(uint32_t now);
    void AdvanceSound();
    void QueueSound(const AVFrame* frame);
    void Show();

    Window* window_;
    SoundMixer* mixer_;
    AVFormatContext* format_ = nullptr;
    Stream video_, audio_;
    AVPacket* packet_ = nullptr;
    AVFrame* next_ = nullptr;    // decoded, not yet due
    bool hasNext_ = false;
    AVFrame* due_ = nullptr;     // the newest due picture of a step
    Counts counts_;
    AVFrame* sound_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    int inFormat_ = -1, inRate_ = 0, inChannels_ = 0;  // what the resampler converts
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<SoundBuffer> ring_;
    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> picture_;
    bool pictureReady_ = false;
    Rect destination_;
    int32_t volume_ = 0;
    int64_t startOffsetUs_ = 0;  // the file's first time stamp

    // The time line.
    uint32_t positionMs_ = 0;  // where Play or Seek put it
    bool playing_ = false;
    uint32_t clockBase_ = 0;   // the installed clock when the clock part began
    uint32_t clockRun_ = 0;    // ms run before the last pause
    uint32_t readBudget_ = 0;  // packets this step may still read

    // The sound ring: output frames at the mixer's rate, 16-bit stereo.
    std::vector<int16_t> pending_;  // converted, not yet in the ring
    uint64_t written_ = 0;          // frames written into the ring, silence too
    uint64_t soundEnd_ = 0;         // just past the movie's own last frame
    uint64_t played_ = 0;           // frames the mixer has played
    uint32_t lastCursor_ = 0;       // the ring's play cursor, frames
    bool demuxEnded_ = false;
};

}  // namespace sdl
}  // namespace platform
