// The speed change of loaded voices: a time-domain overlap-add that drops
// one pitch period per segment and cross-fades the seam, so the sound gets
// shorter without getting higher.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "audio/wave.h"

namespace {

// One channel of interleaved samples as signed values; 8-bit samples are
// unsigned around 128.
class Channel {
public:
    // Keeps the pointer without owning or copying the bytes, so the vector behind it must neither
    // go nor be resized while the Channel is in use.
    Channel(uint8_t* bytes, int32_t bits, int32_t stride, int32_t channel, size_t frames)
        : bytes_(bytes), bits_(bits), stride_(stride), channel_(channel), frames_(frames) {}

    size_t Frames() const { return frames_; }

    // Brings both sample sizes to signed values around 0, so the correlation and the cross-fade
    // need no case for the format; an 8-bit 128 gives 0.
    int32_t Get(size_t frame) const {
        const uint8_t* p = At(frame);
        if (bits_ == 8) return int32_t{p[0]} - 128;
        return static_cast<int16_t>(p[0] | (p[1] << 8));
    }

    // Does not clamp: the value must already fit the sample size. It is const because only the
    // bytes pointed to change, not the Channel.
    void Put(size_t frame, int32_t value) const {
        uint8_t* p = At(frame);
        if (bits_ == 8) {
            p[0] = static_cast<uint8_t>(value + 128);
        } else {
            p[0] = static_cast<uint8_t>(value & 0xFF);
            p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
        }
    }

private:
    // The stride steps over whole frames and the channel adds its offset within one: the second
    // 16-bit channel starts 1 * 16 / 8 = 2 bytes in.
    uint8_t* At(size_t frame) const {
        return bytes_ + frame * static_cast<size_t>(stride_) + static_cast<size_t>(channel_ * bits_ / 8);
    }

    uint8_t* bytes_;
    int32_t bits_;
    int32_t stride_;
    int32_t channel_;
    size_t frames_;
};

// All three are in frames: at 44100 Hz they are 44, 220 and 882.
struct Lags {
    size_t window;   // 1 ms
    size_t shortest;  // 5 ms
    size_t longest;   // 20 ms
};

// The lag with the greatest correlation against the window at p, the
// smallest of equals; the shortest when none correlates above 0.
size_t FindLag(const Channel& x, size_t p, const Lags& lags, std::vector<double>& reference,
               std::vector<double>& candidate) {
    for (size_t k = 0; k < lags.window; ++k) reference[k] = x.Get(p + k);
    size_t lag = lags.shortest;
    double best = 0.0;
    for (size_t l = lags.shortest; l <= lags.longest; ++l) {
        for (size_t k = 0; k < lags.window; ++k) candidate[k] = x.Get(p + l + k);
        double c = 0.0;
        for (size_t k = 0; k < lags.window; ++k) c += reference[k] * candidate[k];
        // Strictly greater, so the first of equal lags stays. Below 1000 Hz the window is 0
        // frames, each sum is 0 and the shortest lag is returned.
        if (c > best) {
            best = c;
            lag = l;
        }
    }
    return lag;
}

// Each round reads t + step frames at p and moves the output on by step. At speed 15 and a lag of
// 300, step is 300 * 10 / 5 = 600: 900 frames in, 600 out, which is 1.5 times as fast.
void CompressChannel(const Channel& x, const Channel& y, const Lags& lags, int32_t speed) {
    const size_t n = x.Frames();
    const size_t m = y.Frames();
    std::vector<double> reference(lags.window), candidate(lags.window);
    size_t p = 0, q = 0;
    // Keeps two of the longest periods ahead of p, so neither the search nor the cross-fade reads
    // past the input. Output not reached by then keeps its silence.
    while (p + 2 * lags.longest < n && q < m) {
        const size_t t = FindLag(x, p, lags, reference, candidate);
        const int64_t period = static_cast<int64_t>(t);
        for (size_t k = 0; k < std::min(t, m - q); ++k) {
            const int64_t kk = static_cast<int64_t>(k);
            // The two weights add up to the period, so the sum never exceeds the louder of the two
            // samples and fits Put.
            const int64_t a = (period - kk) * x.Get(p + k) / period;
            const int64_t b = kk * x.Get(p + t + k) / period;
            y.Put(q + k, static_cast<int32_t>(a + b));
        }
        const size_t step = t * 10 / static_cast<size_t>(speed - 10);
        // Above speed 20 step is shorter than the lag: nothing is copied here, and the next
        // segment overwrites the end of this cross-fade.
        const size_t copyEnd = std::min({step, n - p - t, m - q});
        for (size_t k = t; k < copyEnd; ++k) y.Put(q + k, x.Get(p + t + k));
        p += t + step;
        q += step;
    }
}

}  // namespace

// The speed is in tenths, so 20 halves the length. On false the samples are left as they were.
bool CWave::TimeCompress(std::vector<uint8_t>& pcm, const WaveFormat& format, int32_t speed) {
    if (speed <= 10) return false;
    const int32_t rate = static_cast<int32_t>(std::min<uint32_t>(format.samplesPerSec, 0x7FFFFFFF));
    // From 200 Hz up the shortest lag is at least 1 frame; a lag of 0 would divide by zero in the
    // cross-fade and never move p on.
    if (rate < 200) return false;
    const size_t outBytes = static_cast<size_t>(uint64_t{pcm.size()} * 10 / static_cast<uint64_t>(speed));
    const bool usable = (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                        (format.channels == 1 || format.channels == 2);
    // Silence is 128 for 8-bit samples; other formats come out as zeros.
    std::vector<uint8_t> out(outBytes, format.bitsPerSample == 8 && usable ? 128 : 0);
    if (usable) {
        const int32_t stride = format.channels * format.bitsPerSample / 8;
        const Lags lags{static_cast<size_t>(rate / 1000), static_cast<size_t>(rate / 200),
                        static_cast<size_t>(rate / 50)};
        for (int32_t c = 0; c < format.channels; ++c) {
            const Channel x(pcm.data(), format.bitsPerSample, stride, c, pcm.size() / static_cast<size_t>(stride));
            const Channel y(out.data(), format.bitsPerSample, stride, c, out.size() / static_cast<size_t>(stride));
            CompressChannel(x, y, lags, speed);
        }
    }
    pcm = std::move(out);
    return true;
}
