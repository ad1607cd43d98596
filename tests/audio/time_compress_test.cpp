#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/wave.h"
#include "audio_fixture.h"

namespace {

WaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
    WaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return f;
}

// Interleaved 16-bit frames; channel c of frame i is f(c, i).
template <class F>
std::vector<uint8_t> Pcm16(size_t frames, int channels, F f) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(f(c, i)));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    return out;
}

// One period of a voiced sound: a short burst (a glottal pulse) and quiet
// until the next, repeated exactly. The correlation over the 1 ms window is
// greatest at the period (and its multiples, of which the smallest wins).
std::vector<int16_t> PeriodicTable(size_t period, double amplitude) {
    std::vector<int16_t> table(period);
    for (size_t i = 0; i < 30; ++i) {
        table[i] = static_cast<int16_t>(amplitude * std::sin(M_PI * static_cast<double>(i) / 30) * (1 - i / 30.0));
    }
    return table;
}

TEST(TimeCompressTest, OutputLengthIsTheInputTimesTenOverTheSpeed) {
    for (int32_t speed : {11, 15, 20, 25, 30, 1000}) {
        SCOPED_TRACE(speed);
        std::vector<uint8_t> pcm = Pcm16(22050, 2, [](int, size_t i) { return static_cast<int>(i % 200) * 50; });
        const size_t in = pcm.size();
        ASSERT_TRUE(CWave::TimeCompress(pcm, Format(2, 22050, 16), speed));
        EXPECT_EQ(pcm.size(), in * 10 / static_cast<size_t>(speed));
    }
}

TEST(TimeCompressTest, LeavesSoundsItCannotShortenAlone) {
    struct Row {
        const char* name;
        WaveFormat format;
        int32_t speed;
    };
    const Row rows[] = {
        {"normal speed", Format(1, 44100, 16), 10},
        {"slower", Format(1, 44100, 16), 5},
        {"a negative speed", Format(1, 44100, 16), -20},
        // Below 200 per second the shortest period is no sample at all and
        // the segments would never advance.
        {"rate 199", Format(1, 199, 16), 20},
        {"rate 0", Format(1, 0, 16), 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> pcm(4000, 7);
        EXPECT_FALSE(CWave::TimeCompress(pcm, row.format, row.speed));
        EXPECT_EQ(pcm, std::vector<uint8_t>(4000, 7));
    }
}

TEST(TimeCompressTest, WhatNoSegmentReachesIsSilence) {
    struct Row {
        const char* name;
        WaveFormat format;
        uint8_t silence;
    };
    const Row rows[] = {
        // 2 x 882 + 1 frames are needed for one segment at 44.1 kHz.
        {"too short for a segment", Format(1, 44100, 16), 0},
        {"8-bit silence is 128", Format(1, 44100, 8), 128},
        {"12-bit cannot be processed", Format(1, 44100, 12), 0},
        {"three channels cannot be processed", Format(3, 44100, 16), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> pcm(1764, 99);
        ASSERT_TRUE(CWave::TimeCompress(pcm, row.format, 20));
        EXPECT_EQ(pcm, std::vector<uint8_t>(882, row.silence));
    }
}

// A periodic sound loses whole periods: when the lag found is the period,
// the seams are invisible and the output is the input itself, only shorter.
TEST(TimeCompressTest, FindsThePeriodOfEachChannelAndJoinsSeamlessly) {
    const std::vector<int16_t> left = PeriodicTable(300, 12000);
    const std::vector<int16_t> right = PeriodicTable(450, 9000);
    const size_t frames = 44100;
    std::vector<uint8_t> pcm =
        Pcm16(frames, 2, [&](int c, size_t i) { return c == 0 ? left[i % 300] : right[i % 450]; });
    ASSERT_TRUE(CWave::TimeCompress(pcm, Format(2, 44100, 16), 15));
    const std::vector<int16_t> out = AsInt16(pcm);
    ASSERT_EQ(out.size(), frames * 2 * 10 / 15);
    // Up to the untouched tail (under 2 x 882 samples plus a segment of the
    // input), every sample continues its channel's sine.
    const size_t checked = out.size() / 2 - 2 * 882 - 3 * 450;
    size_t mismatches = 0;
    for (size_t i = 0; i < checked; ++i) {
        if (std::abs(out[2 * i] - left[i % 300]) > 1) ++mismatches;
        if (std::abs(out[2 * i + 1] - right[i % 450]) > 1) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(TimeCompressTest, SilenceTakesTheShortestLag) {
    // With every correlation 0 the lag is 220 and the step 440 at speed 15:
    // segments of 660 input samples give 440 output samples each; a constant
    // 8-bit level passes through unchanged.
    std::vector<uint8_t> pcm(44100, 128 + 40);
    ASSERT_TRUE(CWave::TimeCompress(pcm, Format(1, 44100, 8), 15));
    ASSERT_EQ(pcm.size(), 29400u);
    const size_t segments = (44100 - 2 * 882 + 659) / 660;
    // The cross-fade truncates each of its two parts, so a level may come out
    // one lower.
    for (size_t i = 0; i < segments * 440; ++i) ASSERT_NEAR(pcm[i], 128 + 40, 1) << i;
    EXPECT_EQ(pcm[segments * 440], 128);
    EXPECT_EQ(pcm.back(), 128);
}

}  // namespace
