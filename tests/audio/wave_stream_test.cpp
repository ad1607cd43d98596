#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_device.h"
#include "audio/wave_stream.h"
#include "audio_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

constexpr uint32_t kRate = 44100;  // the output's: every source sample is heard as it is
constexpr uint32_t kStep = 735;    // one frame of the game

// Stereo 16-bit frames that name their own index: left = i mod 30,000,
// right = i / 30,000, so the mix tells which source frame was heard.
std::string IndexedFrames(uint32_t frames) {
    std::string s;
    for (uint32_t i = 0; i < frames; ++i) s += U16(i % 30000) + U16(i / 30000);
    return s;
}

std::string ConstantFrames(uint32_t frames, int16_t value) {
    std::string s;
    for (uint32_t i = 0; i < frames; ++i) s += U16(static_cast<uint16_t>(value)) + U16(static_cast<uint16_t>(value));
    return s;
}

class WaveStreamTest : public ::testing::Test {
protected:
    void SetUp() override { sound_.Device().capturing = true; }
    std::string Name(const char* file) const { return folder_.EnginePath() + "\\" + file; }
    // Mixes `frames` in game-frame steps, letting the refills catch up after
    // each as the stepped clock does.
    void Play(uint32_t frames) {
        for (uint32_t done = 0; done < frames;) {
            const uint32_t n = std::min(kStep, frames - done);
            sound_.Device().Advance(n);
            CWaveStream::SettleAll();
            done += n;
        }
    }
    const std::vector<int16_t>& Mixed() { return sound_.Device().captured; }
    // The source frame heard at output frame k.
    int32_t HeardIndex(size_t k) { return Mixed()[2 * k + 1] * 30000 + Mixed()[2 * k]; }

    ScopedTempFolder folder_;
    ScopedSound sound_;
};

TEST_F(WaveStreamTest, ALoopingPieceWrapsToItsLoopStartAndReportsWhereItIs) {
    constexpr uint32_t kFrames = 60000, kLoopStart = 10000;
    folder_.WriteFile("loop.wav", PcmWave(2, kRate, 16, IndexedFrames(kFrames)));
    CWaveStream stream;
    ASSERT_TRUE(stream.Load(Name("loop.wav")));
    stream.PlayLoop(0, kLoopStart);
    auto expected = [&](uint64_t k) {
        return k < kFrames ? k : kLoopStart + (k - kFrames) % (kFrames - kLoopStart);
    };
    // Three seconds: two wraps, and the ring itself goes round once.
    uint64_t played = 0;
    for (uint64_t until : {30000u, 59976u, 60000u, 75000u, 110000u, 132300u}) {
        Play(static_cast<uint32_t>(until - played));
        played = until;
        EXPECT_EQ(stream.GetPositionSamples(), expected(played)) << "after " << played << " frames";
    }
    // The refills read a second ahead: the third wrap is buffered already.
    EXPECT_EQ(stream.WrapCount(), 3);
    for (size_t k = 0; k < played; ++k) {
        ASSERT_EQ(HeardIndex(k), static_cast<int32_t>(expected(k))) << "output frame " << k;
    }
    EXPECT_EQ(stream.GetPositionMs(), expected(played) * 10 / 441);
}

TEST_F(WaveStreamTest, OneShotsEndOnTheirLastSampleAndThenPlaySilence) {
    // A wave whose data chunk is followed by another (loud) chunk, and an
    // Ogg piece whose length is only known from its pages.
    const std::string tail = Chunk("LIST", std::string(4000, '\x7F'));
    folder_.WriteFile("trailing.wav",
                      Riff(PcmFormat(2, kRate, 16) + Chunk("data", ConstantFrames(30000, 1000)) + tail));
    const bool haveOgg =
        RunSox("-n -r 44100 -c 2 " + (folder_.Path() / "piece.ogg").string() + " synth 0.5 sine 440 vol 0.2");
    struct Case {
        const char* file;
        uint32_t frames;
    };
    for (const Case& c : {Case{"trailing.wav", 30000}, Case{"piece.ogg", 22050}}) {
        SCOPED_TRACE(c.file);
        if (std::string(c.file) == "piece.ogg" && !haveOgg) continue;
        sound_.Device().captured.clear();
        CWaveStream stream;
        ASSERT_TRUE(stream.Load(Name(c.file)));
        stream.PlayOnce(0);
        EXPECT_EQ(stream.State(), CWaveStream::kEnding) << "the first refill already reached the end";
        Play(3 * kRate);
        EXPECT_EQ(stream.State(), CWaveStream::kEnding);
        EXPECT_EQ(stream.WrapCount(), 1);
        EXPECT_EQ(stream.GetPositionSamples(), c.frames) << "a finished piece stands at its end";
        // Nothing of the trailing chunk, and nothing again when the ring
        // comes round.
        for (size_t k = c.frames + 1; k < 3 * kRate; ++k) ASSERT_EQ(Mixed()[2 * k], 0) << "output frame " << k;
        stream.Stop();
        EXPECT_EQ(stream.State(), CWaveStream::kStopped);
        EXPECT_FALSE(stream.HasThread());
    }
}

TEST_F(WaveStreamTest, ACrossFadeFallsFromTheOldPieceToTheNewOverItsTimeAndKeepsThePosition) {
    constexpr uint32_t kFrames = 4 * kRate;
    folder_.WriteFile("high.wav", PcmWave(2, kRate, 16, ConstantFrames(kFrames, 8000)));
    folder_.WriteFile("low.wav", PcmWave(2, kRate, 16, ConstantFrames(kFrames, -8000)));
    folder_.WriteFile("short.wav", PcmWave(2, kRate, 16, ConstantFrames(kFrames / 2, 0)));
    CWaveStream stream;
    ASSERT_TRUE(stream.Load(Name("high.wav")));
    stream.PlayLoop(0, 0);
    Play(kRate / 2);
    // Refused: another length, or no such entry. The playing piece goes on,
    // and a later fade must not find its file freed.
    EXPECT_FALSE(stream.CrossFadeToEntry(Name("short.wav"), 1000));
    EXPECT_FALSE(stream.CrossFadeToEntry(Name("missing.wav"), 1000));
    EXPECT_FALSE(stream.IsCrossFading());
    Play(kStep);
    const size_t start = Mixed().size() / 2;
    ASSERT_TRUE(stream.CrossFadeToEntry(Name("low.wav"), 1000));
    Play(2 * kRate);
    EXPECT_EQ(stream.GetPositionSamples(), start + 2 * kRate) << "the new piece goes on at the old one's place";
    EXPECT_FALSE(stream.IsCrossFading()) << "the old piece is let go at the fade's end";
    EXPECT_EQ(Mixed()[2 * start], 8000) << "heard at once: the ring ahead was rewritten";
    EXPECT_NEAR(Mixed()[2 * (start + kRate / 2)], 0, 150) << "half-way, half of each";
    EXPECT_EQ(Mixed()[2 * (start + kRate + 200)], -8000);
    for (size_t k = start + 1; k < start + 2 * kRate; ++k) {
        ASSERT_LE(Mixed()[2 * k], Mixed()[2 * (k - 1)]) << "a steady fall, frame " << k;
    }
}

// Two copies of one piece cross-faded just before the loop end, while the
// ring already holds the wrap: every frame heard is still the frame due, so
// both pieces were rewound to the same place across the loop start.
TEST_F(WaveStreamTest, ACrossFadeOverTheLoopPointKeepsBothPiecesInStep) {
    constexpr uint32_t kFrames = 60000, kLoopStart = 10000;
    std::string coded;
    for (uint32_t i = 0; i < kFrames; ++i) coded += U16(i % 30000) + U16(i / 30000 * 10000);
    folder_.WriteFile("one.wav", PcmWave(2, kRate, 16, coded));
    folder_.WriteFile("two.wav", PcmWave(2, kRate, 16, coded));
    CWaveStream stream;
    ASSERT_TRUE(stream.Load(Name("one.wav")));
    stream.PlayLoop(0, kLoopStart);
    auto expected = [&](uint64_t k) {
        return k < kFrames ? k : kLoopStart + (k - kFrames) % (kFrames - kLoopStart);
    };
    for (uint32_t before : {59000u, 60000u + 49000u}) {
        SCOPED_TRACE(before);
        sound_.Device().captured.clear();
        stream.Replay();
        Play(before);
        const size_t from = Mixed().size() / 2;
        ASSERT_TRUE(stream.CrossFadeToEntry(Name(before < kFrames ? "two.wav" : "one.wav"), 500));
        Play(2 * kRate);
        for (size_t k = from; k < Mixed().size() / 2; ++k) {
            const int32_t heard = (Mixed()[2 * k + 1] + 5000) / 10000 * 30000 + Mixed()[2 * k];
            ASSERT_NEAR(heard, static_cast<int32_t>(expected(k)), 1) << "output frame " << k;
        }
    }
}

TEST_F(WaveStreamTest, PauseResumeAndReplayKeepTheirPlaceAndTheLoopPoints) {
    folder_.WriteFile("loop.wav", PcmWave(2, kRate, 16, IndexedFrames(60000)));
    CWaveStream stream;
    ASSERT_TRUE(stream.Load(Name("loop.wav")));
    stream.PlayLoop(0, 100);
    EXPECT_TRUE(stream.SetLoopPoints(500, 40000));
    Play(20000);
    stream.Pause();
    EXPECT_EQ(stream.State(), CWaveStream::kPaused);
    EXPECT_FALSE(stream.HasThread());
    Play(5000);
    stream.Resume();
    EXPECT_EQ(stream.State(), CWaveStream::kPlaying);
    EXPECT_EQ(stream.LoopStart(), 500);
    EXPECT_EQ(stream.LoopEnd(), 40000);
    const size_t resumed = Mixed().size() / 2;
    Play(30000);
    EXPECT_EQ(HeardIndex(resumed), 20000) << "on from the paused sample";
    EXPECT_EQ(HeardIndex(resumed + 20000), 500) << "round the loop set before the pause";
    stream.Replay();
    const size_t replayed = Mixed().size() / 2;
    Play(kStep);
    EXPECT_EQ(HeardIndex(replayed), 0);
    EXPECT_EQ(stream.LoopEnd(), 40000);
}

TEST_F(WaveStreamTest, LoopPointsOutsideThePieceAreBroughtInside) {
    folder_.WriteFile("loop.wav", PcmWave(2, kRate, 16, IndexedFrames(60000)));
    CWaveStream stream;
    ASSERT_TRUE(stream.Load(Name("loop.wav")));
    struct Case {
        int32_t start, end;
        bool accepted;
        int32_t wantStart, wantEnd;
    };
    for (const Case& c : {Case{-5, 1000000000, true, 0, 60000}, Case{INT32_MIN, INT32_MAX, true, 0, 60000},
                          Case{70000, 80000, true, 59999, 60000}, Case{100, 50, false, 0, 60000},
                          Case{59999, 60000, true, 59999, 60000}}) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(stream.SetLoopPoints(c.start, c.end), c.accepted);
        EXPECT_EQ(stream.LoopStart(), c.wantStart);
        EXPECT_EQ(stream.LoopEnd(), c.wantEnd);
        stream.SetLoopPoints(0, 60000);
    }
    // A table's loop start beyond the piece loops from its last sample
    // rather than reading nothing round and round.
    stream.PlayLoop(0, 999999);
    EXPECT_EQ(stream.LoopStart(), 59999);
    Play(2 * kRate);
    EXPECT_EQ(HeardIndex(60000), 59999);
}

// Run also under ThreadSanitizer: the output mixes on a thread of its own,
// as the sound card's callback does, while the main thread drives the stream
// through everything that starts, stops and rewrites the ring.
TEST_F(WaveStreamTest, EveryOperationIsSafeWhileTheOutputMixesOnItsOwnThread) {
    folder_.WriteFile("a.wav", PcmWave(2, 22050, 16, ConstantFrames(30000, 3000)));
    folder_.WriteFile("b.wav", PcmWave(2, 22050, 16, ConstantFrames(30000, -3000)));
    sound_.Device().capturing = false;
    std::atomic<bool> done{false};
    std::thread output([&] {
        while (!done) {
            sound_.Device().Advance(512);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 20; ++round) {
        CWaveStream stream;
        ASSERT_TRUE(stream.Load(Name(round % 2 ? "a.wav" : "b.wav")));
        if (round % 3 == 0) {
            stream.PlayOnce(static_cast<uint32_t>(round * 100));
        } else {
            stream.PlayLoop(0, round * 1000);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stream.CrossFadeToEntry(Name(round % 2 ? "b.wav" : "a.wav"), 200);
        (void)stream.GetPositionSamples();
        stream.Pause();
        stream.Resume();
        stream.SetLoopPoints(10, 20000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (round % 4 == 0) stream.Replay();
        // The stream goes with its thread still running: the destructor
        // joins it first.
    }
    done = true;
    output.join();
}

TEST_F(WaveStreamTest, WithoutADeviceAStreamOpensSilentAndDoesNothing) {
    folder_.WriteFile("a.wav", PcmWave(2, kRate, 16, ConstantFrames(1000, 5)));
    platform::SoundMixer* const mixer = g_pDirectSound;
    g_pDirectSound = nullptr;
    CWaveStream stream;
    EXPECT_TRUE(stream.Load(Name("a.wav")));
    stream.PlayLoop(0, 0);
    EXPECT_FALSE(stream.HasThread());
    EXPECT_EQ(stream.GetPositionMs(), 0u);
    EXPECT_FALSE(stream.CrossFadeToEntry(Name("a.wav"), 100));
    g_pDirectSound = mixer;
    EXPECT_FALSE(stream.Load(Name("missing.wav")));
}

}  // namespace
