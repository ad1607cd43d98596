/*
 * Exercises CWave and CDSound against a sound device that tests advance by hand, a given number of
 * output frames at a time, so that cursor positions can be checked exactly. The playback tests
 * write a WAV image to a temporary folder, load it through the fixture, start it, advance the
 * device and read back the position or playing state. Captured samples and buffer volumes stand
 * for what would be heard. Two things are shared beyond a single wave: the master volume, set
 * through a static call, and the global g_pDirectSound, whose null state makes waves load without
 * a buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "audio/wave.h"
#include "audio_fixture.h"
#include "core/file.h"
#include "platform/sound_buffer.h"
#include "support/scoped_temp_folder.h"

namespace {

TEST(WaveLevelsTest, VolumesAndPansBecomeHundredthsOfADecibel) {
    struct VolumeRow {
        int32_t volume, master, expected;
    };
    // Volume and master are multiplied and divided by 256 before the logarithm: 64 at master 128
    // gives 32, an eighth of full level, and 2000 x log10(1/8) is -1806. 255 x 1 / 256 truncates
    // to 0, so that row expects the floor of -10000 and not about -4820.
    const VolumeRow volumes[] = {
        {256, 256, 0},    {128, 256, -602},  {1, 256, -4816}, {255, 1, -10000},
        {0, 256, -10000}, {256, 0, -10000},  {64, 128, -1806},
    };
    for (const VolumeRow& row : volumes) {
        SCOPED_TRACE(testing::Message() << row.volume << " at master " << row.master);
        EXPECT_EQ(CWave::VolumeToBuffer(row.volume, row.master), row.expected);
    }
    struct PanRow {
        int32_t pan, expected;
    };
    // The size is the attenuation of 1 - |pan| / 256: a pan of 1 gives 3.4, cut to 3, and 128
    // gives 602. The sign follows the pan. At 256 nothing is left, so the limit of 10000 applies,
    // and 999 is held at the same limit.
    const PanRow pans[] = {{0, 0}, {1, 3}, {-1, -3}, {128, 602}, {-128, -602}, {256, 10000}, {-256, -10000}, {999, 10000}};
    for (const PanRow& row : pans) {
        SCOPED_TRACE(row.pan);
        EXPECT_EQ(CWave::PanToBuffer(row.pan), row.expected);
    }
}

// Members are destroyed in reverse order, the sound before the folder, and a CWave local to a test
// body is gone before either of them.
class WaveTest : public ::testing::Test {
protected:
    // Loads a file written into the temporary folder by its disk path.
    bool Load(CWave& wave, const std::string& bytes, int32_t speed = 10) {
        // Each call writes to the same name, so a second Load within one test replaces the file
        // the first wave was read from.
        folder_.WriteFile("sound.wav", bytes);
        return wave.Load(nullptr, folder_.EnginePath() + "\\sound.wav", speed);
    }

    ScopedTempFolder folder_;
    ScopedSound sound_;
};

TEST_F(WaveTest, PositionsFollowTheCursorInMilliseconds) {
    CWave wave;
    // 44,100 samples of two bytes make 88,200 bytes, which last two seconds at 22,050 Hz.
    ASSERT_TRUE(Load(wave, PcmWave(1, 22050, 16, Samples16(44100, [](size_t i) { return i % 1000; }))));
    EXPECT_EQ(wave.DataBytes(), 88200);
    wave.PlayOnce();
    EXPECT_TRUE(wave.IsPlaying());
    sound_.Device().Advance(44100);  // one second at the output's 44.1 kHz
    EXPECT_EQ(wave.GetPositionSamples(), 22050u);
    // 22050 x 10 / (22050 / 100): the hundredth of the rate is whole
    // samples, so at 22,050 Hz positions read 0.2 % long.
    EXPECT_EQ(wave.GetPositionMs(), 1002u);
    wave.SetPositionMs(1234);
    EXPECT_EQ(wave.GetPositionSamples(), 123u * 220) << "steps of 10 ms of 220 samples";
    // Places past the end are refused: the cursor stays. So are those past
    // what 32 bits of bytes hold, which must not wrap round into the sound
    // (97,612,910 ms would be byte 744).
    for (uint32_t ms : {2100u, 9760000u, 97612910u, 0xFFFFFFFFu}) {
        wave.SetPositionMs(ms);
        EXPECT_EQ(wave.GetPositionSamples(), 123u * 220) << ms;
    }
    // From sample 27,060 another second would lead to 49,110, past the 44,100 loaded, so the wave
    // ends by itself.
    sound_.Device().Advance(44100);
    EXPECT_FALSE(wave.IsPlaying());
}

TEST_F(WaveTest, ReplayResumesAndPlayOnceStartsOver) {
    CWave wave;
    ASSERT_TRUE(Load(wave, PcmWave(1, 44100, 16, Samples16(1000, [](size_t) { return 7; }))));
    wave.PlayLoop();
    // 1300 frames through a loop of 1000 samples leave the cursor at 300.
    sound_.Device().Advance(1300);
    EXPECT_EQ(wave.GetPositionSamples(), 300u);
    wave.Stop();
    EXPECT_FALSE(wave.IsPlaying());
    // Time that passes while stopped must not count: if it did, the position after Replay would be
    // 200 instead of 100.
    sound_.Device().Advance(100);
    wave.Replay();
    EXPECT_TRUE(wave.IsPlaying());
    sound_.Device().Advance(800);
    EXPECT_EQ(wave.GetPositionSamples(), 100u) << "looping as before the stop";
    wave.Pause();
    wave.PlayOnce();
    EXPECT_EQ(wave.GetPositionSamples(), 0u);
}

TEST_F(WaveTest, TheMasterVolumeReappliesEachWavesOwnVolume) {
    CWave quiet, untouched;
    ASSERT_TRUE(Load(quiet, PcmWave(1, 8000, 8, "abcd")));
    ASSERT_TRUE(Load(untouched, PcmWave(1, 8000, 8, "abcd")));
    quiet.SetVolume(128);
    EXPECT_EQ(quiet.Buffer()->GetVolume(), -602);
    CWave::SetMasterVolume(128);
    // The two levels combine to 128 x 128 / 256 = 64, a quarter of full level, hence -1204.
    EXPECT_EQ(quiet.Buffer()->GetVolume(), -1204);
    EXPECT_EQ(untouched.Buffer()->GetVolume(), -602) << "a wave never set counts as 256";
    CWave::SetMasterVolume(0);
    EXPECT_EQ(quiet.Buffer()->GetVolume(), -10000);
    // Even after a master of 0 the wave's own 128 comes back, so the master must never be folded
    // into the stored volume. This also returns the shared level to full.
    CWave::SetMasterVolume(256);
    EXPECT_EQ(quiet.Buffer()->GetVolume(), -602);
}

TEST_F(WaveTest, ADuplicatePlaysOnAfterItsSourceStops) {
    CWave source, copy;
    ASSERT_TRUE(Load(source, PcmWave(1, 44100, 16, Samples16(1000, [](size_t) { return 1000; }))));
    EXPECT_FALSE(copy.Duplicate(nullptr, true));
    ASSERT_TRUE(copy.Duplicate(&source, true));
    EXPECT_EQ(copy.DataBytes(), source.DataBytes());
    source.PlayOnce();
    copy.PlayOnce();
    // Volume belongs to each wave: silencing the copy must leave the source at full level.
    copy.SetVolume(0);
    sound_.Device().capturing = true;
    sound_.Device().Advance(10);
    source.Stop();
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_EQ(sound_.Device().captured[0], 1000) << "only the source is heard: the copy is silent";
    copy.SetVolume(256);
    sound_.Device().Advance(10);
    // Ten frames of two channels fill entries 0 to 19, so entry 20 is the first one mixed after
    // the source stopped.
    EXPECT_EQ(sound_.Device().captured[20], 1000) << "now only the copy";
    // The copy kept moving while silent, so it has played both blocks of ten frames and the source
    // only the first.
    EXPECT_EQ(copy.GetPositionSamples(), 20u);
    EXPECT_EQ(source.GetPositionSamples(), 10u);
}

TEST_F(WaveTest, FilesThatCannotPlayAreRefusedWithoutHarm) {
    // A format block with tag 2 whose last two fields, samples per block and coefficient count,
    // claim 65,535 each although no coefficients follow.
    const std::string adpcmFormat = U16(2) + U16(1) + U32(8000) + U32(4096) + U16(256) + U16(4) + U16(32) +
                                    U16(0xFFFF) + U16(0xFFFF);
    struct Row {
        const char* name;
        std::string file;
    };
    // A rate below 100 would make rate / 100 zero, and the millisecond positions divide by that.
    const Row rows[] = {
        {"rate below 100", PcmWave(1, 50, 16, "abcd")},
        {"rate of 0", PcmWave(1, 0, 16, "abcd")},
        {"no channels", PcmWave(0, 8000, 16, "abcd")},
        {"24-bit", PcmWave(1, 8000, 24, "abcdef")},
        {"block align not the frame", Riff(Chunk("fmt ", U16(1) + U16(1) + U32(8000) + U32(8000) + U16(3) + U16(8)) +
                                           Chunk("data", "abcd"))},
        {"no data", PcmWave(1, 8000, 8, "")},
        {"three data bytes", PcmWave(1, 8000, 8, "abc")},
        {"not a sound", "hello"},
        {"ADPCM with huge counts", Riff(Chunk("fmt ", adpcmFormat) + ChunkSized("data", 0x7FFFFFFF, "\x01"))},
        // 65535 channels of 65528 bits: the frame size passes an int.
        {"a frame no int holds", Riff(Chunk("fmt ", U16(1) + U16(0xFFFF) + U32(8000) + U32(8000) + U16(0xFFFF) +
                                                        U16(0xFFF8)) +
                                      Chunk("data", "abcd"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWave wave;
        EXPECT_FALSE(Load(wave, row.file));
        EXPECT_EQ(wave.Buffer(), nullptr);
        EXPECT_EQ(wave.GetPositionMs(), 0u);
    }
    CWave missing;
    EXPECT_FALSE(missing.Load(nullptr, folder_.EnginePath() + "\\none.wav", 10));
}

// Uses no fixture, because the fixture's ScopedSound would supply the device that has to be absent
// here. Loading still succeeds, and the calls after it must cope with a null buffer.
TEST(WaveNoDeviceTest, LoadsWithoutABufferAndDoesNothing) {
    ASSERT_EQ(g_pDirectSound, nullptr);
    ScopedTempFolder folder;
    folder.WriteFile("a.wav", PcmWave(1, 8000, 8, "abcd"));
    CWave wave;
    ASSERT_TRUE(wave.Load(nullptr, folder.EnginePath() + "\\a.wav", 10));
    EXPECT_EQ(wave.Buffer(), nullptr);
    wave.PlayOnce();
    wave.SetVolume(100);
    wave.SetPositionMs(100);
    EXPECT_FALSE(wave.IsPlaying());
    EXPECT_EQ(wave.GetPositionSamples(), 0u);
}

TEST(SoundDeviceTest, OpensAt44100OrFallsBackTo22050) {
    platform::ScopedManualSoundDevice device;
    CDSound sound;
    ASSERT_TRUE(sound.Create());
    EXPECT_EQ(device->Mixer()->OutputRate(), 44100u);
    EXPECT_EQ(g_pDirectSound, device->Mixer());
    device->refuseRate = 44100;
    // Create runs again on an object that is already open; with 44,100 refused it must still
    // succeed, at the lower rate.
    ASSERT_TRUE(sound.Create());
    EXPECT_EQ(device->Mixer()->OutputRate(), 22050u);
    sound.Release();
    EXPECT_EQ(g_pDirectSound, nullptr);
    device->refuseRate = 0;
}

}  // namespace
