/*
 * Renders a synthetic movie from a recipe: a callback paints each picture, which becomes MPEG-1
 * video, and a sine tone, if asked for, becomes MPEG-1 layer II sound. Encoders and streams are
 * set up before the container header is written; then pictures and sound blocks take turns through
 * one encode step that hands packets to the muxer. Both encoders are drained before the trailer. A
 * single owner holds the FFmpeg objects, so an early return during setup releases whatever exists
 * by then.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/host_path.h"
#include "platform/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// The tone swells in and dies away over its first and last 20 ms, so the
// movie's sound starts and ends at silence instead of with a click.
constexpr int64_t kToneRampMs = 20;

// 0 to 1 over the ramps at both ends (a raised cosine), 1 between, 0
// outside the tone.
double ToneEnvelope(int64_t n, int64_t total, int64_t ramp) {
    if (n < 0 || n >= total) return 0.0;
    // Distance to the nearer end, so one formula serves both ramps. With a ramp of 882 samples,
    // edge 0 gives 0, edge 441 gives 0.5 and edge 882 gives 1. A tone shorter than two ramps turns
    // back before reaching 1.
    const int64_t edge = std::min(n, total - 1 - n);
    if (edge >= ramp) return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / static_cast<double>(ramp));
}

// The pieces of one write, freed together whatever step failed.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    // The streams belong to `format` and go with it, so the destructor doesn't free them
    // separately.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Set only once avio_open has succeeded; until then there is no file handle to close.
    bool opened = false;
    // What the video packets' stamps count in before the stream's own base.
    AVRational videoClock{0, 1};

    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one frame (null: the end) and writes every packet it gives.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
        // One frame may give no packet or several. EAGAIN means the encoder wants more input; EOF
        // comes only after the null frame has drained it.
        if (avcodec_send_frame(codec, input) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // Rescaled to the stream's time base as it stands now, because avformat_write_header
            // may have replaced the one set up earlier.
            av_packet_rescale_ts(packet, codec == video && videoClock.num ? videoClock : codec->time_base,
                                 stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one serves the
            // next round.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

// Gives an opened encoder, or null when it is missing or refuses the settings. `setUp` runs before
// opening, since the codec reads its parameters then; the caller owns the result.
AVCodecContext* OpenEncoder(AVCodecID id, const std::function<void(AVCodecContext*)>& setUp, AVFormatContext* format) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    setUp(context);
    context->thread_count = 1;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Freeing also nulls `context`, so a failed open returns null below.
    if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
    return context;
}

}  // namespace

bool WriteMovie(const std::string& enginePath, const MovieRecipe& recipe, std::string& error) {
    // The 4:2:0 format keeps one chroma sample per 2 x 2 pixels, hence the even sides.
    if (recipe.width <= 0 || recipe.height <= 0 || recipe.width % 2 || recipe.height % 2 || recipe.frames <= 0 ||
        recipe.framesPerSecond <= 0 || !recipe.paint) {
        error = "the pictures need an even, positive size, a rate and a painter";
        return false;
    }
    const std::string host = ToHostPath(enginePath);
    // This level holds for the whole process, not just for this write.
    av_log_set_level(AV_LOG_FATAL);
    Writer w;
    const AVOutputFormat* muxer = av_guess_format(recipe.container.c_str(), nullptr, nullptr);
    if (!muxer || avformat_alloc_output_context2(&w.format, muxer, nullptr, host.c_str()) < 0) {
        error = "no muxer \"" + recipe.container + "\"";
        return false;
    }
    w.video = OpenEncoder(
        AV_CODEC_ID_MPEG1VIDEO,
        [&](AVCodecContext* c) {
            c->width = recipe.width;
            c->height = recipe.height;
            // One tick per picture, so a picture's index is its time stamp: at 25 a second, index
            // 50 is 2 s.
            c->time_base = AVRational{1, recipe.framesPerSecond};
            c->framerate = AVRational{recipe.framesPerSecond, 1};
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            c->gop_size = 12;
            c->bit_rate = 1500000;
        },
        w.format);
    if (!w.video) {
        error = "no MPEG-1 video encoder";
        return false;
    }
    w.videoStream = avformat_new_stream(w.format, nullptr);
    if (!w.videoStream || avcodec_parameters_from_context(w.videoStream->codecpar, w.video) < 0) {
        error = "cannot add the video stream";
        return false;
    }
    w.videoStream->time_base = w.video->time_base;
    // Spaces the stamps apart from the nominal rate: with 40000, picture 3 is stamped 120000 us.
    // The encoder's rate and the sound schedule still follow framesPerSecond.
    if (recipe.pictureSpacingUs > 0) {
        w.videoClock = AVRational{recipe.pictureSpacingUs, 1000000};
        w.videoStream->time_base = AVRational{1, 1000000};
    }
    // A zero tone means no sound stream; from here on a null `w.audio` stands for that.
    if (recipe.toneHz != 0) {
        w.audio = OpenEncoder(
            AV_CODEC_ID_MP2,
            [&](AVCodecContext* c) {
                c->sample_rate = recipe.sampleRate;
                c->sample_fmt = AV_SAMPLE_FMT_S16;
                av_channel_layout_default(&c->ch_layout, 2);
                c->bit_rate = 128000;
                c->time_base = AVRational{1, recipe.sampleRate};
            },
            w.format);
        w.audioStream = w.audio ? avformat_new_stream(w.format, nullptr) : nullptr;
        if (!w.audioStream || avcodec_parameters_from_context(w.audioStream->codecpar, w.audio) < 0) {
            error = "no MPEG-1 layer II sound encoder at that rate";
            return false;
        }
        w.audioStream->time_base = w.audio->time_base;
    }
    if (avio_open(&w.format->pb, host.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot create the file";
        return false;
    }
    w.opened = true;
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    w.scaler = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_BGRA, recipe.width, recipe.height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w.frame || !w.packet || !w.scaler || avformat_write_header(w.format, nullptr) < 0) {
        error = "cannot start the file";
        return false;
    }

    // Kept from picture to picture, so the painter finds its previous picture here, and zeros the
    // first time.
    std::vector<uint32_t> pixels(static_cast<size_t>(recipe.width) * recipe.height);
    // These two frames are outside the Writer, so until they are freed below, failures go through
    // `ok` instead of returning.
    AVFrame* picture = av_frame_alloc();
    AVFrame* sound = av_frame_alloc();
    bool ok = picture && sound;
    if (ok) {
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = recipe.width;
        picture->height = recipe.height;
        ok = av_frame_get_buffer(picture, 0) >= 0;
    }
    // The opened encoder dictates the block size, 1152 samples for layer II.
    const int32_t samplesPerFrame = w.audio ? w.audio->frame_size : 0;
    if (ok && w.audio) {
        sound->format = AV_SAMPLE_FMT_S16;
        sound->sample_rate = recipe.sampleRate;
        sound->nb_samples = samplesPerFrame;
        ok = av_channel_layout_copy(&sound->ch_layout, &w.audio->ch_layout) >= 0 && av_frame_get_buffer(sound, 0) >= 0;
    }
    // Pictures and sound blocks in time order, so the muxer interleaves them
    // closely.
    const int64_t totalSamples = int64_t{recipe.frames} * recipe.sampleRate / recipe.framesPerSecond;
    // At least 1, as the envelope divides by it. At 44100 Hz it is 882.
    const int64_t rampSamples = std::max<int64_t>(1, int64_t{recipe.sampleRate} * kToneRampMs / 1000);
    int64_t samples = 0;
    // One block of the tone from `samples` on.
    auto writeSound = [&] {
        // The encoder may still hold the last block's buffer; this gives a fresh one in that case.
        if (av_frame_make_writable(sound) < 0) return false;
        auto* out = reinterpret_cast<int16_t*>(sound->data[0]);
        for (int32_t i = 0; i < samplesPerFrame; ++i) {
            // The last block may run past the tone, where the envelope gives silence: 88200
            // samples take 77 blocks, and the final 504 samples are zero.
            const int64_t n = samples + i;
            const double t = static_cast<double>(n) / recipe.sampleRate;
            const auto value = static_cast<int16_t>(8000.0 * ToneEnvelope(n, totalSamples, rampSamples) *
                                                    std::sin(2.0 * std::numbers::pi * recipe.toneHz * t));
            out[2 * i] = out[2 * i + 1] = value;
        }
        sound->pts = samples;
        samples += samplesPerFrame;
        return w.Encode(w.audio, w.audioStream, sound);
    };
    for (int32_t index = 0; ok && index < recipe.frames; ++index) {
        // Compares sample time with picture time by cross-multiplying, without rounding. At 25
        // pictures a second and 44100 Hz, pictures 0 and 1 are each preceded by one block, picture
        // 2 by two.
        while (ok && w.audio && samples < totalSamples &&
               samples * recipe.framesPerSecond <= int64_t{index} * recipe.sampleRate) {
            ok = writeSound();
        }
        if (!ok) break;
        recipe.paint(index, pixels.data());
        ok = av_frame_make_writable(picture) >= 0;
        const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(pixels.data())};
        const int sourcePitch[1] = {recipe.width * 4};
        ok = ok && sws_scale(w.scaler, source, sourcePitch, 0, recipe.height, picture->data, picture->linesize) > 0;
        picture->pts = index;
        ok = ok && w.Encode(w.video, w.videoStream, picture);
    }
    // The sound of the last picture's time, to the tone's end.
    while (ok && w.audio && samples < totalSamples) ok = writeSound();
    av_frame_free(&picture);
    av_frame_free(&sound);
    // Null frames push out what the encoders still hold, which must reach the muxer before the
    // trailer closes the file's structure.
    ok = ok && w.Encode(w.video, w.videoStream, nullptr) && (!w.audio || w.Encode(w.audio, w.audioStream, nullptr));
    ok = ok && av_write_trailer(w.format) >= 0;
    if (!ok) error = "the encoding failed";
    return ok;
}

}  // namespace platform
