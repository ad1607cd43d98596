#include <gtest/gtest.h>

#include <string>

#include "audio/sound_device.h"
#include "audio/wave_manager.h"
#include "audio/wave_stream.h"
#include "audio_fixture.h"
#include "platform/sound_buffer.h"
#include "support/scoped_temp_folder.h"

namespace {

class WaveManagerTest : public ::testing::Test {
protected:
    std::string Name(const char* file) const { return folder_.EnginePath() + "\\" + file; }

    ScopedTempFolder folder_;
    ScopedSound sound_;
};

TEST_F(WaveManagerTest, UsersOfOneNameShareOneLoad) {
    folder_.WriteFile("a.wav", PcmWave(1, 44100, 16, Samples16(1000, [](size_t) { return 500; })));
    const std::string name = Name("a.wav");
    SharedWave first = LoadWave(name, 10);
    SharedWave second = LoadWave(name, 15);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(g_pWaveManager->UserCount(name), 2);
    EXPECT_EQ(second->DataBytes(), 2000) << "the name keeps the speed of its first load";
    EXPECT_EQ(sound_.Device().Mixer()->BufferCount(), 3u) << "one master and two duplicates";

    first->PlayOnce();
    second->PlayOnce();
    sound_.Device().capturing = true;
    sound_.Device().Advance(10);
    EXPECT_EQ(sound_.Device().captured[0], 1000) << "both play at once";
    first.reset();
    EXPECT_EQ(g_pWaveManager->UserCount(name), 1);
    EXPECT_TRUE(second->IsPlaying());

    // With the last user gone the master goes too, and a new request reads
    // the file again.
    second.reset();
    EXPECT_EQ(g_pWaveManager->UserCount(name), 0);
    EXPECT_EQ(sound_.Device().Mixer()->BufferCount(), 0u);
    folder_.WriteFile("a.wav", PcmWave(1, 44100, 16, Samples16(10, [](size_t) { return 1; })));
    SharedWave again = LoadWave(name, 10);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->DataBytes(), 20);
}

TEST_F(WaveManagerTest, AMissingOrUndecodableNameGivesNothingAndRecordsNothing) {
    folder_.WriteFile("bad.wav", "not a sound at all");
    for (const char* file : {"none.wav", "bad.wav"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(LoadWave(Name(file), 10));
        EXPECT_EQ(g_pWaveManager->UserCount(Name(file)), 0);
    }
    EXPECT_FALSE(g_pWaveManager->Release(nullptr));
    CWave stranger;
    EXPECT_FALSE(g_pWaveManager->Release(&stranger));
}

// The Ogg library keeps a little of every stream it refuses: an entry that
// does not decode is not opened again, under any spelling, by the cache or
// by a stream, until the cache is cleared. Names that are no entry cost
// nothing and are looked for again.
TEST_F(WaveManagerTest, AnEntryThatDoesNotDecodeIsOpenedOnce) {
    const std::string good = PcmWave(1, 8000, 8, "abcd");
    folder_.WriteFile("bad.ogg", "OggS but nothing that decodes");
    ASSERT_FALSE(LoadWave(Name("bad.ogg"), 10));
    EXPECT_TRUE(g_pWaveManager->IsUnplayable(Name("BAD.OGG")));
    // Good bytes now lie under the name: they are not read.
    folder_.WriteFile("bad.ogg", good);
    EXPECT_FALSE(LoadWave(Name("bad.ogg"), 10));
    EXPECT_FALSE(LoadWave(Name("Bad.Ogg"), 15));
    CWaveStream stream;
    EXPECT_FALSE(stream.Load(Name("bad.ogg")));

    EXPECT_FALSE(LoadWave(Name("later.wav"), 10));
    EXPECT_FALSE(g_pWaveManager->IsUnplayable(Name("later.wav")));
    folder_.WriteFile("later.wav", good);
    EXPECT_TRUE(LoadWave(Name("later.wav"), 10));

    // A stream remembers its own refusals the same way.
    folder_.WriteFile("music.ogg", "not a stream either");
    EXPECT_FALSE(stream.Load(Name("music.ogg")));
    EXPECT_TRUE(g_pWaveManager->IsUnplayable(Name("music.ogg")));

    g_pWaveManager->Clear();
    EXPECT_TRUE(LoadWave(Name("bad.ogg"), 10)) << "cleared: looked at afresh";
}

TEST_F(WaveManagerTest, AWaveOutlivingTheCacheIsStillFreed) {
    folder_.WriteFile("a.wav", PcmWave(1, 8000, 8, "abcd"));
    SharedWave wave = LoadWave(Name("a.wav"), 10);
    ASSERT_TRUE(wave);
    g_pWaveManager->Clear();
    EXPECT_EQ(g_pWaveManager->UserCount(Name("a.wav")), 0);
    wave->PlayOnce();
    EXPECT_TRUE(wave->IsPlaying()) << "the duplicate keeps the samples it shares";
    wave.reset();
    EXPECT_EQ(sound_.Device().Mixer()->BufferCount(), 0u);
}

}  // namespace

namespace {

TEST(WaveManagerNoDeviceTest, CallersStillGetASilentWave) {
    ASSERT_EQ(g_pDirectSound, nullptr);
    ScopedTempFolder folder;
    folder.WriteFile("a.wav", PcmWave(1, 8000, 8, "abcd"));
    CWaveManager manager;
    g_pWaveManager = &manager;
    SharedWave wave = LoadWave(folder.EnginePath() + "\\a.wav", 10);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Buffer(), nullptr);
    wave->PlayOnce();
    EXPECT_FALSE(wave->IsPlaying()) << "so one-shot sounds end at once";
    EXPECT_FALSE(LoadWave(folder.EnginePath() + "\\none.wav", 10)) << "a missing file is still missing";
    wave.reset();
    EXPECT_EQ(manager.UserCount(folder.EnginePath() + "\\a.wav"), 0);
    g_pWaveManager = nullptr;
}

}  // namespace
