/*
 * Drives effects, loop voices and voices through their updates over a manual sound output, and
 * checks when they end, are waited for or change volume. Time has two separate sources: Frame
 * advances the output and then updates an object, while a bare Update moves only the object's own
 * ramps. Objects affect each other through global state such as the sound handles, the settings
 * and the skip level, so TearDown clears it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_globals.h"
#include "audio/audio_globals.h"
#include "audio/loop_voice.h"
#include "audio/se.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "audio_fixture.h"
#include "app/skip_level.h"
#include "core/user_settings.h"
#include "platform/sound_buffer.h"
#include "support/scoped_temp_folder.h"
#include "sysui/system_ui.h"
#include "sysui/sysui_globals.h"

namespace {

class SoundObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting 32 is a volume of 256, so at 100 percent LastVolume reads 256 unless something
        // lowers it.
        for (int id : {SettingId::SEVolume, SettingId::LoopVoiceVolume, SettingId::VoiceVolume}) g_settings[id] = 32;
        g_settings[SettingId::SEDucking] = 1;
        g_settings[SettingId::VoiceWait] = 0;
        // 0.1 s and 1 s at 44.1 kHz, as WAV files (no Ogg: the WAV is the
        // second try).
        folder_.WriteFile("short.wav", PcmWave(1, 44100, 16, Samples16(4410, [](size_t) { return 100; })));
        folder_.WriteFile("long.wav", PcmWave(1, 44100, 16, Samples16(44100, [](size_t i) { return i % 300; })));
    }
    void TearDown() override {
        for (int id : {SettingId::SEVolume, SettingId::LoopVoiceVolume, SettingId::VoiceVolume, SettingId::SEDucking,
                       SettingId::VoiceWait}) {
            g_settings[id] = 0;
        }
        // The test's own objects are already destroyed here, but folder_ and sound_ still exist.
        ResetAudioGlobals();
        ResetSysuiGlobals();
        ResetAppGlobals();
    }
    std::string Name(const char* file) const { return folder_.EnginePath() + "\\" + file; }
    // One frame of the game: 1/60 s of sound, then the object's update.
    void Frame(CObject& object) {
        // 735 is 44100 / 60. The output is shared, so calling this for two objects in one loop
        // would play two frames of sound per pass.
        sound_.Device().Advance(735);
        object.Update();
    }

    // Members are destroyed in reverse order, so the cache and the output close before the folder
    // with the wave files goes.
    ScopedTempFolder folder_;
    ScopedSound sound_;
};

TEST_F(SoundObjectsTest, OneShotEffectsAreWaitedForUntilTheyEnd) {
    CSE oneShot(-1, Name("short.xyz"), 0, 100, 0, 0, 100, true, false);
    ASSERT_FALSE(oneShot.IsDead()) << "the extension is replaced: the WAV file is found";
    EXPECT_TRUE(IsSeWaiting());
    // The wait flag is set as for the one-shot, but a channel number in place of -1 leaves it
    // without effect.
    CSE channel(5, Name("long"), 0, 100, 0, 0, 100, true, false);
    EXPECT_FALSE(channel.IsWaiting()) << "a channel effect waits only once marked";
    for (int i = 0; i < 5; ++i) Frame(oneShot);
    EXPECT_FALSE(oneShot.IsDead());
    // 4410 samples at 735 a frame run out on the sixth frame; a seventh is allowed for the end to
    // be noticed.
    for (int i = 0; i < 2 && !oneShot.IsDead(); ++i) Frame(oneShot);
    EXPECT_TRUE(oneShot.IsDead()) << "0.1 s is over after 6 frames";
    EXPECT_TRUE(IsSeWaiting()) << "until the object is gone";
}

TEST_F(SoundObjectsTest, AChannelEffectPlayedOnceStaysSilentOnItsChannel) {
    CSE once(2, Name("short"), 0, 100, 0, 0, 100, false, true);
    CSE looping(3, Name("short"), 0, 100, 0, 0, 100, false, false);
    // Twenty frames are 14700 samples, more than three lengths of the short file, so a sound that
    // still plays must be looping. Only one of the two updates goes through Frame, to advance the
    // output once per pass.
    for (int i = 0; i < 20; ++i) {
        Frame(once);
        looping.Update();
    }
    EXPECT_FALSE(once.IsDead());
    EXPECT_FALSE(once.Wave()->IsPlaying());
    EXPECT_TRUE(looping.Wave()->IsPlaying());
}

TEST_F(SoundObjectsTest, MarkedChannelEffectsStopBeingWaitedForAtTheirRampsEnd) {
    CSE ramping(1, Name("long"), 10, 100, 0, 0, 100, false, false);  // 6 frames
    CSE steady(2, Name("long"), 0, 100, 0, 0, 100, false, false);
    // -1 marks the effects of both channels; a channel number, as below, marks that one alone.
    SetSeWait(-1);
    EXPECT_TRUE(ramping.IsWaiting() && steady.IsWaiting());
    steady.Update();
    EXPECT_FALSE(steady.IsWaiting()) << "no ramp: at once";
    // The ramp of 10 is in hundredths of a second: 0.1 s is six updates, so the fifth still waits
    // and the sixth does not.
    for (int i = 0; i < 5; ++i) ramping.Update();
    EXPECT_TRUE(ramping.IsWaiting());
    ramping.Update();
    EXPECT_FALSE(ramping.IsWaiting());
    SetSeWait(2);
    EXPECT_FALSE(ramping.IsWaiting());
    // Without a ramp the mark lasts until the next update, and none has run since it was set.
    EXPECT_TRUE(steady.IsWaiting());
}

TEST_F(SoundObjectsTest, EffectsDuckToHalfOverThirtyTwoFramesWhileAVoiceSpeaks) {
    CObject speaking;
    for (int ducking : {1, 0}) {
        SCOPED_TRACE(ducking);
        g_settings[SettingId::SEDucking] = ducking;
        CSE se(0, Name("long"), 0, 100, 0, 0, 100, false, false);
        EXPECT_EQ(se.LastVolume(), 256);
        // A bare CObject in the voice handle is enough to count as speech; no sound has to play.
        g_soundHandles.voice = &speaking;
        int expected = 256;
        for (int frame = 1; frame <= 40; ++frame) {
            se.Update();
            // The volume falls by 4 a frame: 252 after the first, 192 after the 16th, 128 from the
            // 32nd on. The last eight frames check that it stays there. With ducking off, expected
            // keeps its 256.
            if (ducking) expected = 256 - 128 * std::min(frame, 32) / 32;
            ASSERT_EQ(se.LastVolume(), expected) << "frame " << frame;
        }
        g_soundHandles.voice.Reset();
        for (int frame = 0; frame < 32; ++frame) se.Update();
        EXPECT_EQ(se.LastVolume(), 256);
    }
}

TEST_F(SoundObjectsTest, ALoopVoiceFallsSilentWhileItsCharacterSpeaks) {
    CLoopVoice breathing(3, Name("long"), 0, 100, 0, 0, 100);
    ASSERT_FALSE(breathing.IsDead());
    EXPECT_TRUE(breathing.Wave()->IsPlaying());
    // The second argument is the character, matched against the first argument of the loop voice:
    // 4 leaves character 3 breathing, the voice below silences it.
    CVoice other(Name("long"), 4, 100, 0, 100);
    g_soundHandles.voice = &other;
    for (int i = 0; i < 32; ++i) breathing.Update();
    EXPECT_EQ(breathing.LastVolume(), 256) << "another character's voice";
    CVoice own(Name("long"), 3, 100, 0, 100);
    g_soundHandles.voice = &own;
    // Unlike the ducking of effects, this fade goes all the way to 0, but over the same 32
    // updates: the 31st must still leave some volume.
    for (int i = 0; i < 31; ++i) breathing.Update();
    EXPECT_GT(breathing.LastVolume(), 0);
    breathing.Update();
    EXPECT_EQ(breathing.LastVolume(), 0);
    g_soundHandles.voice.Reset();
    for (int i = 0; i < 32; ++i) breathing.Update();
    EXPECT_EQ(breathing.LastVolume(), 256);
    // The voice handle is empty again, so the open backlog alone causes this silence.
    g_systemUi.SystemMenuType = SystemMenu::Backlog;
    for (int i = 0; i < 32; ++i) breathing.Update();
    EXPECT_EQ(breathing.LastVolume(), 0) << "the backlog's voices have the floor";
}

TEST_F(SoundObjectsTest, AFasterVoiceKeepsItsRecordedLengthForWaits) {
    g_settings[SettingId::VoiceWait] = 10;
    CVoice voice(Name("long"), -1, 100, 0, 100);
    ASSERT_FALSE(voice.IsDead());
    // One second of 16-bit mono is 88200 bytes; half of that is left to play.
    EXPECT_EQ(voice.Wave()->DataBytes(), 44100) << "speed 20 halves the samples";
    EXPECT_EQ(voice.GetWaitLength(), 1000u);
    // 11025 samples are a quarter of a second, half of the shortened sound, and so count as 500 of
    // the recorded 1000 ms.
    sound_.Device().Advance(11025);
    EXPECT_EQ(voice.GetWaitPosition(), 500u);
    sound_.Device().Advance(11025);
    voice.Update();
    EXPECT_TRUE(voice.IsDead()) << "over in half a second";
}

TEST_F(SoundObjectsTest, TheTopSkipLevelFinishesRampsAndEndsOneShots) {
    CSE oneShot(-1, Name("long"), 0, 100, 0, 0, 100, false, false);
    CSE channel(1, Name("long"), 1000, 100, 0, -100, 100, false, false);
    channel.FadePan(1000, 100);
    channel.FadeFrequency(1000, 50);
    // Set only after the ramps have begun. Each would take 1000 hundredths, or 600 frames, yet one
    // update must finish them all. The output does not advance, so the one-shot cannot have ended
    // by running out of samples.
    SkipLevel = kMaxSkipLevel;
    oneShot.Update();
    channel.Update();
    EXPECT_TRUE(oneShot.IsDead());
    EXPECT_FALSE(channel.IsDead());
    EXPECT_EQ(channel.VolumePercent(), 100);
    EXPECT_EQ(channel.PanPercent(), 100);
    EXPECT_EQ(channel.Wave()->Buffer()->GetPan(), 10000);
    EXPECT_EQ(channel.Wave()->Buffer()->GetFrequency(), 22050u) << "half the base frequency";
}

TEST_F(SoundObjectsTest, FadeOutsEndTheObjectAndAMissingFileEndsItAtOnce) {
    CSE se(4, Name("long"), 0, 100, 0, 0, 100, false, false);
    g_soundHandles.se[4] = &se;
    CLoopVoice loop(5, Name("long"), 0, 100, 0, 0, 100);
    g_soundHandles.loopVoice[5] = &loop;
    // Both handles are emptied at once, whatever the fade time. The effect itself lives on for its
    // fade of six updates, while the loop voice, stopped with 0, is dead by its next update.
    StopAllSe(10);
    StopAllLoopVoices(0);
    EXPECT_FALSE(g_soundHandles.se[4]);
    EXPECT_FALSE(g_soundHandles.loopVoice[5]);
    EXPECT_TRUE(se.IsFadingOut());
    for (int i = 0; i < 5; ++i) se.Update();
    EXPECT_FALSE(se.IsDead());
    se.Update();
    EXPECT_TRUE(se.IsDead());
    loop.Update();
    EXPECT_TRUE(loop.IsDead());

    CSE missingSe(1, Name("none"), 0, 100, 0, 0, 100, false, false);
    CVoice missingVoice(Name("none"), 0, 100, 0, 100);
    CLoopVoice missingLoop(1, Name("none"), 0, 100, 0, 0, 100);
    // No update has run: the objects are dead as soon as they are constructed, so callers can test
    // IsDead right away.
    EXPECT_TRUE(missingSe.IsDead() && missingVoice.IsDead() && missingLoop.IsDead());
}

}  // namespace
