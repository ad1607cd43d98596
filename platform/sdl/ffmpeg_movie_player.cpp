#include "platform/sdl/ffmpeg_movie_player.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/presenter.h"
#include "platform/sound_buffer.h"
#include "platform/sound_mixer.h"
#include "platform/window.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::sdl {

namespace {

// What movies of this engine are: ".mpg", ".mpeg" and ".avi" files, that is
// MPEG program and transport streams, bare MPEG video and AVI; in them
// MPEG-1, MPEG-2 and MPEG-4 part 2 video (DivX and Xvid, DivX 3), H.264,
// Motion JPEG and Cinepak, with MPEG audio layers II and III, AC-3, PCM
// (DVD's too) and the two ADPCM kinds of AVI files. Nothing else is opened:
// no playlist, no image sequence, no container that opens other files, no
// protocol but the plain file.
constexpr const char* kFormats = "mpeg,mpegts,mpegvideo,avi";
constexpr const char* kDecoders =
    "mpeg1video,mpeg2video,mpeg4,msmpeg4,h264,mjpeg,cinepak,"
    "mp2,mp2float,mp3,mp3float,ac3,ac3_fixed,pcm_s16le,pcm_u8,pcm_dvd,adpcm_ms,adpcm_ima_wav";
// What the probe of a file may read and decode before it must know the
// streams: honest movies tell theirs in the first second.
constexpr int64_t kProbeBytes = 4 << 20;
constexpr int64_t kProbeMicroseconds = 5'000'000;
constexpr int kProbePackets = 1024;
constexpr int kMaxStreams = 8;

// Packets one step may read from the file: a damaged file that yields
// nothing a decoder takes costs a bounded time per frame.
constexpr uint32_t kPacketsPerStep = 512;
// Pictures one step may decode; only the newest of those due is converted
// and shown, so a movie whose pictures come faster than the frames, however
// much faster, costs a bounded time per frame and falls behind instead.
constexpr int kPicturesPerStep = 16;
// A stream's queue of packets read ahead for it while the other stream was
// being fed; an honest file interleaves them closely.
constexpr size_t kMaxQueuedPackets = 1024;
constexpr size_t kMaxQueuedBytes = 64u << 20;
// Sound kept ahead of the mixer, and the ring that holds it.
constexpr uint32_t kLeadMs = 250;
constexpr uint32_t kRingMs = 1000;
// Converted sound waiting for the ring; beyond it a file's odd
// interleaving loses sound rather than taking memory.
constexpr uint32_t kMaxPendingMs = 4000;
constexpr int kMaxFrameSamples = 1 << 18;
// The converter writes whole blocks of pixels, up to a block past the end of
// a row whose width is not a multiple of it; a row's excess lands on the next
// row before that is written, the last row's in this slack.
constexpr size_t kPictureSlackPixels = 64;
constexpr int kMaxChannels = 64;

// What every decoder of a movie is opened with, the probe's included: one
// thread (the same packets always give the same pictures, at once), the
// known decoders only, and no picture beyond the bound.
AVDictionary* DecoderOptions() {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "1", 0);
    av_dict_set(&options, "codec_whitelist", kDecoders, 0);
    av_dict_set_int(&options, "max_pixels", FfmpegMoviePlayer::kMaxVideoPixels, 0);
    return options;
}

AVCodecContext* OpenDecoder(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    AVDictionary* options = DecoderOptions();
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, &options) < 0) {
        avcodec_free_context(&context);
    }
    av_dict_free(&options);
    return context;
}

bool IsPictureAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= FfmpegMoviePlayer::kMaxVideoSide &&
           height <= FfmpegMoviePlayer::kMaxVideoSide && width * height <= FfmpegMoviePlayer::kMaxVideoPixels;
}

}  // namespace

FfmpegMoviePlayer::FfmpegMoviePlayer(Window* window, SoundMixer* mixer) : window_(window), mixer_(mixer) {
    // A damaged movie is handled as one; the decoders need not say so.
    av_log_set_level(AV_LOG_FATAL);
}

FfmpegMoviePlayer::~FfmpegMoviePlayer() { Close(); }

bool FfmpegMoviePlayer::Open(const std::string& enginePath) {
    Close();
    const std::string host = ToHostPath(enginePath);
    if (host.empty() || !OpenInput("file:" + host) || !ProbeStreams() || !OpenStreams()) {
        Close();
        return false;
    }
    startOffsetUs_ = format_->start_time != AV_NOPTS_VALUE ? format_->start_time : 0;
    // Something must decode: the first picture, or the first sound of a
    // movie without pictures.
    readBudget_ = kPacketsPerStep * 8;
    bool starved = false;
    Stream& first = video_.codec ? video_ : audio_;
    if (!Decode(first, next_, starved)) {
        Close();
        return false;
    }
    av_frame_unref(next_);
    return true;
}

bool FfmpegMoviePlayer::OpenInput(const std::string& url) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "codec_whitelist", kDecoders, 0);
    av_dict_set_int(&options, "probesize", kProbeBytes, 0);
    av_dict_set_int(&options, "formatprobesize", kProbeBytes, 0);
    av_dict_set_int(&options, "analyzeduration", kProbeMicroseconds, 0);
    av_dict_set_int(&options, "max_probe_packets", kProbePackets, 0);
    av_dict_set_int(&options, "max_streams", kMaxStreams, 0);
    const int opened = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) format_ = nullptr;
    return opened >= 0;
}

bool FfmpegMoviePlayer::ProbeStreams() {
    // The probe opens its decoders with the options given for the streams
    // it knows at its start; a stream a program or transport stream makes
    // only when it meets it would get a decoder without the picture bound.
    // So those are met first, by reading as far as the probe may, and the
    // file goes back to its start.
    if (format_->ctx_flags & AVFMTCTX_NOHEADER) {
        AVPacket* packet = av_packet_alloc();
        if (!packet) return false;
        const int64_t start = avio_tell(format_->pb);
        for (int read = 0; read < kProbePackets && avio_tell(format_->pb) - start < kProbeBytes; ++read) {
            if (av_read_frame(format_, packet) < 0) break;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        if (start < 0 || avio_seek(format_->pb, start, SEEK_SET) < 0) return false;
        avformat_flush(format_);
    }
    std::vector<AVDictionary*> options(format_->nb_streams);
    for (AVDictionary*& o : options) o = DecoderOptions();
    const int probed = avformat_find_stream_info(format_, options.data());
    for (AVDictionary*& o : options) av_dict_free(&o);
    return probed >= 0;
}

bool FfmpegMoviePlayer::OpenStreams() {
    packet_ = av_packet_alloc();
    next_ = av_frame_alloc();
    due_ = av_frame_alloc();
    sound_ = av_frame_alloc();
    if (!packet_ || !next_ || !due_ || !sound_) return false;
    const int video = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0) {
        const AVCodecParameters* p = format_->streams[video]->codecpar;
        if (IsPictureAllowed(p->width, p->height) && (video_.codec = OpenDecoder(format_->streams[video]))) {
            video_.index = video;
            width_ = p->width;
            height_ = p->height;
            picture_.assign(static_cast<size_t>(width_) * height_ + kPictureSlackPixels, 0xFF000000u);
            if (window_) presenter_ = window_->CreatePresenter(width_, height_);
        }
    }
    const int audio = mixer_ ? av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    if (audio >= 0) {
        const uint32_t rate = mixer_->OutputRate();
        const SoundFormat format{2, rate, 16};
        ring_ = mixer_->CreateBuffer(format, rate * kRingMs / 1000 * format.BlockAlign());
        if (ring_ && (audio_.codec = OpenDecoder(format_->streams[audio]))) {
            audio_.index = audio;
        } else {
            ring_.reset();
        }
    }
    return video_.codec || audio_.codec;
}

void FfmpegMoviePlayer::Close() {
    ClearQueues();
    if (ring_) ring_->Stop();
    ring_.reset();
    presenter_.reset();
    avcodec_free_context(&video_.codec);
    avcodec_free_context(&audio_.codec);
    video_ = Stream{};
    audio_ = Stream{};
    if (format_) avformat_close_input(&format_);
    av_packet_free(&packet_);
    av_frame_free(&next_);
    av_frame_free(&due_);
    av_frame_free(&sound_);
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    swr_free(&resampler_);
    hasNext_ = pictureReady_ = playing_ = demuxEnded_ = false;
    width_ = height_ = 0;
    picture_.clear();
    pending_.clear();
    written_ = soundEnd_ = played_ = 0;
    lastCursor_ = 0;
}

void FfmpegMoviePlayer::ClearQueues() {
    for (Stream* stream : {&video_, &audio_}) {
        for (AVPacket*& packet : stream->packets) av_packet_free(&packet);
        stream->packets.clear();
        stream->queuedBytes = 0;
    }
}

void FfmpegMoviePlayer::Play(uint32_t startMs, const Rect& destination) {
    if (!format_) return;
    destination_ = destination;
    Seek(startMs);
    playing_ = true;
    clockBase_ = GetClock().Milliseconds();
    readBudget_ = kPacketsPerStep;
    AdvanceSound();
    if (ring_) ring_->Play(true);
    AdvanceVideo(ClockMs());
}

void FfmpegMoviePlayer::Stop() { Pause(); }

void FfmpegMoviePlayer::Pause() {
    if (!playing_) return;
    clockRun_ += GetClock().Milliseconds() - clockBase_;
    playing_ = false;
    if (ring_) ring_->Stop();
}

void FfmpegMoviePlayer::Seek(uint32_t ms) {
    if (!format_) return;
    const bool wasPlaying = playing_;
    if (ring_) ring_->Stop();
    av_seek_frame(format_, -1, startOffsetUs_ + int64_t{ms} * 1000, AVSEEK_FLAG_BACKWARD);
    ClearQueues();
    for (Stream* stream : {&video_, &audio_}) {
        if (stream->codec) avcodec_flush_buffers(stream->codec);
        stream->flushed = stream->ended = false;
    }
    demuxEnded_ = hasNext_ = pictureReady_ = false;
    if (next_) av_frame_unref(next_);
    pending_.clear();
    if (resampler_) swr_free(&resampler_);
    if (ring_) {
        std::span<uint8_t> first, second;
        if (ring_->Lock(0, ring_->Size(), first, second)) {
            std::fill(first.begin(), first.end(), uint8_t{0});
            ring_->Unlock();
        }
        ring_->SetCurrentPosition(0);
    }
    written_ = soundEnd_ = played_ = 0;
    lastCursor_ = 0;
    positionMs_ = ms;
    clockRun_ = 0;
    clockBase_ = GetClock().Milliseconds();
    if (wasPlaying && ring_) ring_->Play(true);
}

void FfmpegMoviePlayer::SetVolume(int32_t attenuation) {
    volume_ = std::clamp(attenuation, kSoundVolumeMin, kSoundVolumeMax);
    if (ring_) ring_->SetVolume(volume_);
}

uint32_t FfmpegMoviePlayer::ClockMs() const {
    if (ring_) return positionMs_ + static_cast<uint32_t>(played_ * 1000 / mixer_->OutputRate());
    return positionMs_ + clockRun_ + (playing_ ? GetClock().Milliseconds() - clockBase_ : 0);
}

void FfmpegMoviePlayer::Advance() {
    if (!format_ || !playing_) return;
    readBudget_ = kPacketsPerStep;
    AdvanceSound();
    AdvanceVideo(ClockMs());
}

bool FfmpegMoviePlayer::IsFinished() const {
    if (!format_) return true;
    const bool pictures = !video_.codec || (video_.ended && !hasNext_);
    const bool sound = !ring_ || (audio_.ended && pending_.empty() && played_ >= soundEnd_);
    return pictures && sound;
}

void FfmpegMoviePlayer::GetVideoSize(int32_t& width, int32_t& height) const {
    width = width_;
    height = height_;
}

bool FfmpegMoviePlayer::ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    return presenter_ && presenter_->ReadBack(pixels, width, height);
}

bool FfmpegMoviePlayer::ReadPacket() {
    if (demuxEnded_) return false;
    if (av_read_frame(format_, packet_) < 0) {
        // A read error in the middle of a file ends it like its end does.
        demuxEnded_ = true;
        return false;
    }
    Stream* stream = packet_->stream_index == video_.index && video_.codec   ? &video_
                     : packet_->stream_index == audio_.index && audio_.codec ? &audio_
                                                                             : nullptr;
    if (!stream) {
        av_packet_unref(packet_);
        return true;
    }
    while (!stream->packets.empty() &&
           (stream->packets.size() >= kMaxQueuedPackets || stream->queuedBytes + packet_->size > kMaxQueuedBytes)) {
        stream->queuedBytes -= static_cast<size_t>(stream->packets.front()->size);
        av_packet_free(&stream->packets.front());
        stream->packets.pop_front();
    }
    AVPacket* queued = av_packet_alloc();
    if (!queued) {
        av_packet_unref(packet_);
        return true;
    }
    av_packet_move_ref(queued, packet_);
    stream->queuedBytes += static_cast<size_t>(queued->size);
    stream->packets.push_back(queued);
    return true;
}

bool FfmpegMoviePlayer::Decode(Stream& stream, AVFrame* frame, bool& starved) {
    while (!stream.ended) {
        const int got = avcodec_receive_frame(stream.codec, frame);
        if (got >= 0) return true;
        if (got != AVERROR(EAGAIN)) {
            // The end, or a decoder that cannot go on: the stream is over.
            stream.ended = true;
            break;
        }
        if (!stream.packets.empty()) {
            AVPacket* packet = stream.packets.front();
            stream.packets.pop_front();
            stream.queuedBytes -= static_cast<size_t>(packet->size);
            // A damaged packet is skipped; the decoder goes on with the next.
            avcodec_send_packet(stream.codec, packet);
            av_packet_free(&packet);
        } else if (demuxEnded_) {
            if (stream.flushed) {
                stream.ended = true;
            } else {
                avcodec_send_packet(stream.codec, nullptr);
                stream.flushed = true;
            }
        } else if (readBudget_ == 0) {
            starved = true;
            return false;
        } else {
            --readBudget_;
            ReadPacket();
        }
    }
    return false;
}

int64_t FfmpegMoviePlayer::FrameMs(const Stream& stream, const AVFrame* frame) const {
    if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return -1;
    const AVRational base = format_->streams[stream.index]->time_base;
    return av_rescale_q(frame->best_effort_timestamp, base, AVRational{1, 1000}) - startOffsetUs_ / 1000;
}

void FfmpegMoviePlayer::AdvanceVideo(uint32_t now) {
    if (!video_.codec) return;
    // Decodes on while pictures are due, keeping only the newest of them.
    bool due = false;
    for (int decoded = 0;;) {
        if (!hasNext_) {
            bool starved = false;
            if (decoded == kPicturesPerStep || !Decode(video_, next_, starved)) break;
            hasNext_ = true;
            ++decoded;
            ++counts_.picturesDecoded;
        }
        // The first picture shows at once, whatever its time stamp says: the
        // screen is not left black while the sound starts.
        if ((pictureReady_ || due) && FrameMs(video_, next_) > int64_t{now}) break;
        av_frame_unref(due_);
        av_frame_move_ref(due_, next_);
        hasNext_ = false;
        due = true;
    }
    if (!due) return;
    const AVFrame* f = due_;
    if (IsPictureAllowed(f->width, f->height)) {
        scaler_ = sws_getCachedContext(scaler_, f->width, f->height, static_cast<AVPixelFormat>(f->format), width_,
                                       height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(picture_.data())};
        const int pitches[1] = {width_ * 4};
        if (scaler_ && sws_scale(scaler_, f->data, f->linesize, 0, f->height, planes, pitches) > 0) {
            pictureReady_ = true;
            ++counts_.picturesConverted;
            if (presenter_) {
                presenter_->Present(picture_.data(), width_, Rect{0, 0, width_, height_}, destination_,
                                    StretchFilter::Linear);
            }
        }
    }
    av_frame_unref(due_);
}

void FfmpegMoviePlayer::QueueSound(const AVFrame* frame) {
    const uint32_t rate = mixer_->OutputRate();
    if (frame->nb_samples <= 0 || frame->nb_samples > kMaxFrameSamples || frame->sample_rate <= 0 ||
        frame->ch_layout.nb_channels <= 0 || frame->ch_layout.nb_channels > kMaxChannels) {
        return;
    }
    // The converter reads as many planes as the layout it was made for: a
    // frame of another format, rate or channel count gets a converter of
    // its own.
    if (resampler_ && (frame->format != inFormat_ || frame->sample_rate != inRate_ ||
                       frame->ch_layout.nb_channels != inChannels_)) {
        swr_free(&resampler_);
    }
    const int inPlanes = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format))
                           ? frame->ch_layout.nb_channels
                           : 1;
    if (frame->format < 0 || !frame->extended_data) return;
    for (int i = 0; i < inPlanes; ++i) {
        if (!frame->extended_data[i]) return;
    }
    if (!resampler_) {
        inFormat_ = frame->format;
        inRate_ = frame->sample_rate;
        inChannels_ = frame->ch_layout.nb_channels;
        AVChannelLayout stereo, source;
        av_channel_layout_default(&stereo, 2);
        if (av_channel_layout_copy(&source, &frame->ch_layout) < 0) return;
        const bool made = swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(rate), &source,
                                              static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                              nullptr) >= 0 &&
                          swr_init(resampler_) >= 0;
        av_channel_layout_uninit(&source);
        if (!made) {
            swr_free(&resampler_);
            return;
        }
    }
    const int room = swr_get_out_samples(resampler_, frame->nb_samples);
    if (room <= 0 || room > kMaxFrameSamples * 8) return;
    std::vector<int16_t> out(static_cast<size_t>(room) * 2);
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out.data())};
    const int made = swr_convert(resampler_, planes, room, const_cast<const uint8_t**>(frame->extended_data),
                                 frame->nb_samples);
    if (made <= 0) return;
    size_t skip = 0;
    const int64_t startMs = FrameMs(audio_, frame);
    if (written_ == 0 && pending_.empty() && startMs >= 0 && startMs < int64_t{positionMs_}) {
        skip = static_cast<size_t>((int64_t{positionMs_} - startMs) * rate / 1000);
    }
    if (skip >= static_cast<size_t>(made)) return;
    if (pending_.size() / 2 > size_t{rate} * kMaxPendingMs / 1000) return;
    pending_.insert(pending_.end(), out.begin() + static_cast<std::ptrdiff_t>(skip * 2),
                    out.begin() + static_cast<std::ptrdiff_t>(made) * 2);
}

void FfmpegMoviePlayer::AdvanceSound() {
    if (!ring_) return;
    const uint32_t ringFrames = ring_->Size() / 4;
    const uint32_t cursor = ring_->GetCurrentPosition() / 4;
    played_ += (cursor + ringFrames - lastCursor_) % ringFrames;
    lastCursor_ = cursor;
    // Behind the mixer (a stall longer than the lead): write from where it
    // plays now.
    if (played_ > written_) written_ = played_;
    const uint64_t target = played_ + uint64_t{mixer_->OutputRate()} * kLeadMs / 1000;
    while (written_ < target) {
        if (pending_.empty() && !audio_.ended) {
            bool starved = false;
            if (Decode(audio_, sound_, starved)) {
                QueueSound(sound_);
                av_frame_unref(sound_);
                continue;
            }
            if (starved) break;
        }
        const bool silence = pending_.empty();
        const uint32_t frames = static_cast<uint32_t>(
            std::min<uint64_t>(target - written_, silence ? target - written_ : pending_.size() / 2));
        std::span<uint8_t> first, second;
        if (!ring_->Lock(static_cast<uint32_t>(written_ % ringFrames) * 4, frames * 4, first, second)) break;
        const auto* source = reinterpret_cast<const uint8_t*>(pending_.data());
        if (silence) {
            std::fill(first.begin(), first.end(), uint8_t{0});
            std::fill(second.begin(), second.end(), uint8_t{0});
        } else {
            std::memcpy(first.data(), source, first.size());
            std::memcpy(second.data(), source + first.size(), second.size());
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(frames) * 2);
        }
        ring_->Unlock();
        written_ += frames;
        if (!silence) soundEnd_ = written_;
    }
}

}  // namespace platform::sdl
